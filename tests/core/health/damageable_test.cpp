/*
 * Follows damage, healing and death through a DamageableBehaviour and the health record in its
 * configuration. A hit on the behaviour passes to the record, which asks the alignments, changes
 * the health and raises its events; on death the behaviour raises its own died and removed, and
 * its hit event comes at the end. A journal writes the events down as text, and the tests compare
 * the whole list, so order and absence are checked along with the values. Handlers run in the
 * order they subscribed, so the moment a journal starts watching affects what is expected.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <memory>

#include "core/health/damageable_behaviour.h"
#include "host/content/content_store.h"
#include "core/health/register_types.h"
#include "core/health/simple_alignment.h"
#include "health_journal.h"
#include "support/engine_fixture.h"

using Core::Health::DamageableBehaviour;
using Core::Health::HealthChangeInfo;
using Core::Health::IAlignmentProvider;
using Core::Health::SimpleAlignment;
using health_testing::HealthJournal;
using health_testing::MakeDamageable;
using ::testing::ElementsAre;

namespace {

class DamageableTest : public testing_support::EngineTest {
 protected:
  DamageableTest() { Core::Health::RegisterCoreHealthTypes(host::TypeRegistry::Global()); }
  // Watch subscribes handlers that hold this journal's address, so the journal must stay in place
  // once it is watching.
  HealthJournal journal;
};

// Exposes the protected Kill.
struct Killable : DamageableBehaviour {
  using DamageableBehaviour::Kill;
};

TEST_F(DamageableTest, LethalDamageRunsTheDeathSequenceInOrder) {
  DamageableBehaviour& target = MakeDamageable(*engine, 100, 20);
  journal.Watch(target);
  HealthChangeInfo info;
  // Damage of 30 on a health of 20 stops at 0, and the info reports the real change, 20 to 0. The
  // later "healthChanged 0->0" belongs to the behaviour's answer to the record's died event, which
  // is why the journal's own "died" entry comes after "removed".
  const bool accepted = target.configuration.TakeDamage(30, nullptr, info);
  EXPECT_TRUE(accepted);
  EXPECT_EQ(info.oldHealth, 20);
  EXPECT_EQ(info.newHealth, 0);
  // The behaviour subscribed to `died` in its creation step, before this journal: its block runs first.
  EXPECT_THAT(journal.entries, ElementsAre("healthChanged 20->0", "damaged 20->0", "behaviour.died",
                                           "healthChanged 0->0", "removed", "died 20->0"));

  // Through the behaviour the hit comes last, carrying the real change.
  DamageableBehaviour& second = MakeDamageable(*engine, 100, 20, nullptr, "Second");
  HealthJournal secondJournal;
  secondJournal.Watch(second);
  second.TakeDamage(30, {1, 2, 3}, nullptr);
  EXPECT_THAT(secondJournal.entries, ElementsAre("healthChanged 20->0", "damaged 20->0", "behaviour.died",
                                                 "healthChanged 0->0", "removed", "died 20->0", "hit 20->0"));
  EXPECT_TRUE(second.isDead());
}

TEST_F(DamageableTest, ADeadRecordRefusesDamageButTheBehaviourStillReportsTheHit) {
  DamageableBehaviour& target = MakeDamageable(*engine, 100, 0);
  journal.Watch(target);
  // Starts away from the expected point, so the last check also proves that the handler ran.
  glm::vec3 point{0.0f};
  target.hit.Subscribe([&](Core::Health::HitInfo hit) { point = hit.damagePoint(); });
  // The call on the record is refused and raises nothing; the single "hit 0->0" expected below
  // comes from the call on the behaviour.
  EXPECT_FALSE(target.configuration.TakeDamage(5, nullptr));
  target.TakeDamage(5, {4, 5, 6}, nullptr);
  EXPECT_THAT(journal.entries, ElementsAre("hit 0->0"));
  EXPECT_EQ(point, glm::vec3(4, 5, 6));
}

TEST_F(DamageableTest, NegativeDamageHealsUpToTheMaximumAndStillCountsAsDamage) {
  DamageableBehaviour& target = MakeDamageable(*engine, 100, 95);
  journal.Watch(target);
  // Taking -10 from 95 would give 105, which is held at the maximum of 100. The event is damaged
  // and not healed, so listeners cannot assume that damaged means a loss.
  EXPECT_TRUE(target.configuration.TakeDamage(-10, nullptr));
  EXPECT_EQ(target.configuration.currentHealth(), 100);
  EXPECT_THAT(journal.entries, ElementsAre("healthChanged 95->100", "damaged 95->100"));
}

TEST_F(DamageableTest, HealingRaisesReachedMaxHealthOnlyWhenItEndsAtTheMaximum) {
  DamageableBehaviour& target = MakeDamageable(*engine, 100, 50);
  journal.Watch(target);
  // 50 plus 30 is 80, short of the maximum, so reachedMaxHealth must not follow this heal.
  const HealthChangeInfo shortOf = target.configuration.IncreaseHealth(30);
  EXPECT_EQ(shortOf.oldHealth, 50);
  EXPECT_EQ(shortOf.newHealth, 80);
  target.configuration.IncreaseHealth(19.99999f);  // within the approximate comparison of 100
  EXPECT_THAT(journal.entries, ElementsAre("healthChanged 50->80", "healed 50->80", "healthChanged 80->99.99999",
                                           "healed 80->99.99999", "reachedMaxHealth"));
}

TEST_F(DamageableTest, ARawSetStoresAnyValueAndRaisesOnlyHealthChanged) {
  DamageableBehaviour& target = MakeDamageable(*engine, 100, 50);
  journal.Watch(target);
  // The raw set neither clamps nor checks for death: -5 is stored as it is and no died event
  // follows.
  target.configuration.SetHealth(-5);
  EXPECT_EQ(target.configuration.currentHealth(), -5);
  EXPECT_THAT(journal.entries, ElementsAre("healthChanged 50->-5"));
  // A dead record comes back through healing (there is no dead gate on heals).
  target.configuration.IncreaseHealth(10);
  EXPECT_EQ(target.configuration.currentHealth(), 5);
}

TEST_F(DamageableTest, MaximumHealthIgnoresValuesOfZeroOrLessAndAZeroMaximumReadsAsOne) {
  DamageableBehaviour& target = MakeDamageable(*engine, 0, 3);
  // The zero maximum was written straight into the field by the helper; the setter refuses both
  // calls, so the field still reads 0 afterwards.
  target.configuration.SetMaxHealth(0);
  target.configuration.SetMaxHealth(-4, 2);
  EXPECT_EQ(target.configuration.maxHealth, 0);
  // Reading the ratio has a side effect: a maximum of 0 is logged as an error and replaced by 1,
  // so the result is 3 / 1 = 3. The check for 0 must therefore come before this call and the check
  // for 1 after it.
  EXPECT_EQ(target.configuration.normalisedHealth(), 3);
  EXPECT_THAT(log.texts(host::LogLevel::Error), ElementsAre("Max Health is 0"));
  EXPECT_EQ(target.configuration.maxHealth, 1);

  // With one argument the starting health follows the maximum, 200 for both; with two, each gets
  // its own value, 50 and 10.
  target.configuration.SetMaxHealth(200);
  EXPECT_EQ(target.configuration.startingHealth, 200);
  EXPECT_EQ(target.configuration.currentHealth(), 3);  // current health is not touched
  target.configuration.SetMaxHealth(50, 10);
  EXPECT_EQ(target.configuration.maxHealth, 50);
  EXPECT_EQ(target.configuration.startingHealth, 10);
}

// The alignment gate: the attacker's alignment is asked about the target's.
struct GateCase {
  const char* name;
  int attacker;  // index into the alignments, -1 for none
  int target;
  bool accepted;
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class AlignmentGate : public DamageableTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AlignmentGate, DecidesWhetherDamageCounts) {
  // 0 = player (harms enemies), 1 = enemy (harms the player), 2 = neutral (harms no one).
  std::unique_ptr<SimpleAlignment> alignments[3] = {std::make_unique<SimpleAlignment>(),
                                                    std::make_unique<SimpleAlignment>(),
                                                    std::make_unique<SimpleAlignment>()};
  alignments[0]->opponents = {alignments[1].get()};
  alignments[1]->opponents = {alignments[0].get()};
  const GateCase& c = GetParam();
  // An index of -1 becomes a null pointer, which is how either side says it has no alignment.
  auto pick = [&](int i) -> IAlignmentProvider* { return i < 0 ? nullptr : alignments[i].get(); };

  DamageableBehaviour& target = MakeDamageable(*engine, 100, 100, pick(c.target));
  journal.Watch(target);
  target.TakeDamage(10, {}, pick(c.attacker));
  // Accepted damage takes 10 from 100. Refused damage leaves 100, yet the behaviour still raises
  // hit, with the unchanged values 100->100.
  EXPECT_EQ(target.configuration.currentHealth(), c.accepted ? 90 : 100);
  if (c.accepted) EXPECT_THAT(journal.entries, ElementsAre("healthChanged 100->90", "damaged 100->90", "hit 100->90"));
  else EXPECT_THAT(journal.entries, ElementsAre("hit 100->100"));
}

// A refusal needs an alignment on both sides: 2 against 1 and 1 against 1 fail because the
// attacker does not list the target. With -1 on either side there is nothing to ask, and the
// damage counts, even from the neutral attacker in the last row.
INSTANTIATE_TEST_SUITE_P(Table, AlignmentGate,
                         ::testing::Values(GateCase{"HostileAttacker", 0, 1, true},
                                           GateCase{"AttackerNotListingTarget", 2, 1, false},
                                           GateCase{"OwnKindNotListed", 1, 1, false},
                                           GateCase{"AttackerWithoutAlignment", -1, 1, true},
                                           GateCase{"TargetWithoutAlignment", 2, -1, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(DamageableTest, ASimpleAlignmentCannotHarmAnotherKindOfProvider) {
  struct Stranger : host::Object, IAlignmentProvider {
    bool CanHarm(IAlignmentProvider*) override { return true; }
  } stranger;
  SimpleAlignment alignment;
  // No target alignment counts as harmable even though this alignment lists no opponents. A
  // provider of another type is refused, and the stranger's own willingness to harm plays no part.
  EXPECT_TRUE(alignment.CanHarm(nullptr));
  EXPECT_FALSE(alignment.CanHarm(&stranger));
}

TEST_F(DamageableTest, KillIgnoresAlignmentAndRunsTheWholeDeathSequence) {
  SimpleAlignment pacifist;  // harms no one, not even through Kill's empty alignment
  // The component is created as a Killable, so the test can call the method that the base class
  // keeps protected.
  Killable& target = MakeDamageable<Killable>(*engine, 100, 40, &pacifist);
  journal.Watch(target);
  // The list below has no hit entry: Kill sets off the death events without reporting a hit.
  target.Kill();
  EXPECT_THAT(journal.entries, ElementsAre("healthChanged 40->0", "damaged 40->0", "behaviour.died",
                                           "healthChanged 0->0", "removed", "died 40->0"));
  // Emptied so that the last check covers the second Kill alone.
  journal.entries.clear();
  target.Kill();  // already dead: nothing
  EXPECT_TRUE(journal.entries.empty());
}

TEST_F(DamageableTest, ConfigurationLoadsFromDataWithItsAlignment) {
  auto& store = host::ContentStore::Current();
  host::StagedEntities staged = store.StageEntities(host::Json::parse(R"([
      {"name": "Base", "components": [{"type": "Core.Health.DamageableBehaviour",
        "configuration": {"maxHealth": 50, "startingHealth": 40}}]}])"),
                                                    "level.json");
  // The root is picked out before Adopt, because the staged entities are moved into the engine
  // there.
  host::Entity* root = staged.roots[0];
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  auto* base = root->GetComponent<DamageableBehaviour>();
  // A missing component ends the test here, before the pointer is used.
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->configuration.maxHealth, 50);
  EXPECT_EQ(base->configuration.currentHealth(), 40);  // Init ran on creation
  // The data names no alignment, so the provider must read as null and not as some default.
  EXPECT_EQ(base->configuration.alignmentProvider(), nullptr);
}

}  // namespace
