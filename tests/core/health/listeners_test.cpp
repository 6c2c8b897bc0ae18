/*
 * Checks that a DamageableListener passes on the events of the DamageableBehaviour on its own
 * entity, and does so only while enabled. The fixture attaches a listener whose handlers add one
 * text entry per event, and the test drives the target through healing, death and a disabled
 * spell. The entries are compared as a whole list, so a lost, repeated or reordered event fails.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "core/health/damageable_listener.h"
#include "core/health/register_types.h"
#include "health_journal.h"
#include "support/engine_fixture.h"

using Core::Health::DamageableBehaviour;
using Core::Health::DamageableListener;
using Core::Health::HealthChangeInfo;
using health_testing::Describe;
using health_testing::MakeDamageable;
using ::testing::ElementsAre;

namespace {

class ListenersTest : public testing_support::EngineTest {
 protected:
  ListenersTest() { Core::Health::RegisterCoreHealthTypes(host::TypeRegistry::Global()); }

  // The target must already exist, since the listener goes on its entity and finds it there. The
  // listener's died and reachedMaxHealth carry no values, so those entries are bare names.
  DamageableListener& Listen(DamageableBehaviour& target) {
    DamageableListener& listener = target.entity().AddComponent<DamageableListener>();
    listener.damaged.AddListener([this](HealthChangeInfo i) { entries.push_back(Describe("damaged", i)); });
    listener.healed.AddListener([this](HealthChangeInfo i) { entries.push_back(Describe("healed", i)); });
    listener.died.AddListener([this] { entries.push_back("died"); });
    listener.reachedMaxHealth.AddListener([this] { entries.push_back("reachedMaxHealth"); });
    listener.healthChanged.AddListener([this](HealthChangeInfo i) { entries.push_back(Describe("healthChanged", i)); });
    listener.hit.AddListener([this](Core::Health::HitInfo h) { entries.push_back(Describe("hit", h.healthChangeInfo())); });
    return listener;
  }

  std::vector<std::string> entries;
};

TEST_F(ListenersTest, AListenerForwardsEveryEventOfItsSiblingWhileEnabled) {
  DamageableBehaviour& target = MakeDamageable(*engine, 100, 90);
  DamageableListener& listener = Listen(target);
  EXPECT_EQ(listener.damageableBehaviour.Get(), &target);  // found on the same entity

  // 90 plus 10 reaches the maximum and the next 100 points of damage kill, so the two calls
  // between them raise each kind of event.
  target.configuration.IncreaseHealth(10);
  target.TakeDamage(100, {}, nullptr);
  // The behaviour subscribed in its creation step, before the listener: its removal runs first.
  EXPECT_THAT(entries, ElementsAre("healthChanged 90->100", "healed 90->100", "reachedMaxHealth",
                                   "healthChanged 100->0", "damaged 100->0", "healthChanged 0->0", "died",
                                   "hit 100->0"));

  entries.clear();
  listener.set_enabled(false);
  // The target keeps changing while nobody hears it: 0 plus 5 is 5, then 1 damage leaves 4.
  target.configuration.IncreaseHealth(5);
  target.TakeDamage(1, {}, nullptr);
  EXPECT_TRUE(entries.empty());
  listener.set_enabled(true);
  // The entry starts from 4, which proves the silent changes took place. A single entry also shows
  // that enabling again did not subscribe the listener twice.
  target.configuration.SetHealth(7);
  EXPECT_THAT(entries, ElementsAre("healthChanged 4->7"));
}

}  // namespace
