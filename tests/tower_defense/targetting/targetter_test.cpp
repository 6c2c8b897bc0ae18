// The targetter: which targets it lists and acquires, when it searches, what it tells its owner
// and how it turns its turret.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "core/health/simple_alignment.h"
#include "host/core/entity.h"
#include "host/core/random.h"
#include "host/physics/sphere_collider.h"
#include "support/engine_fixture.h"
#include "tower_defense/targetting/register_types.h"
#include "tower_defense/targetting/targetter.h"

using ActionGameFramework::Health::Targetable;
using TowerDefense::Targetting::Targetter;

namespace {

// Exposes the protected search for the turret and pruning tests.
struct OpenTargetter : Targetter {
  using Targetter::GetNearestTargetable;
};

class TargetterTest : public testing_support::EngineTest {
 protected:
  TargetterTest() {
    TowerDefense::Targetting::RegisterTargettingTypes(host::TypeRegistry::Global());
    host::Entity& entity = engine->CreateEntity("Sensor");
    collider = &entity.AddComponent<host::SphereCollider>();
    collider->set_isTrigger(true);
    collider->set_radius(5.0f);
    targetter = &entity.AddComponent<OpenTargetter>();
    targetter->attachedCollider = collider;
    Record();
  }

  // A target at `position` with one sphere collider; `side` its alignment (none by default).
  Targetable& Target(const std::string& name, glm::vec3 position, Core::Health::SimpleAlignment* side = nullptr) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position(position);
    entity.SetActive(false);
    entity.AddComponent<host::SphereCollider>();
    Targetable& target = entity.AddComponent<Targetable>();
    target.configuration.maxHealth = target.configuration.startingHealth = 10.0f;
    if (side) target.configuration.alignment.objectReference = side;
    entity.SetActive(true);
    return target;
  }
  host::Collider& ColliderOf(Targetable& target) { return *target.GetComponent<host::Collider>(); }
  void Enter(Targetable& target) { targetter->OnTriggerEnter(ColliderOf(target)); }
  void Exit(Targetable& target) { targetter->OnTriggerExit(ColliderOf(target)); }

  // Writes every event of the targetter to `events`.
  void Record() {
    targetter->targetEntersRange.Subscribe([this](Targetable* t) { events.push_back("enter " + t->entity().name()); });
    targetter->targetExitsRange.Subscribe([this](Targetable* t) { events.push_back("exit " + t->entity().name()); });
    targetter->acquiredTarget.Subscribe([this](Targetable* t) { events.push_back("acquire " + t->entity().name()); });
    targetter->lostTarget.Subscribe([this] { events.push_back("lost"); });
  }
  std::string Current() const { return targetter->GetTarget() ? targetter->GetTarget()->entity().name() : "none"; }

  host::SphereCollider* collider = nullptr;
  OpenTargetter* targetter = nullptr;
  std::vector<std::string> events;
};

TEST_F(TargetterTest, AcquiresTheNearestTheLaterOfEqualsAndKeepsItWhenANearerOneEnters) {
  Targetable& far = Target("Far", {4, 0, 0});
  Targetable& left = Target("Left", {-2, 0, 0});
  Targetable& right = Target("Right", {2, 0, 0});
  Enter(far);
  Enter(left);
  Enter(right);
  Step();
  EXPECT_EQ(Current(), "Right") << "equal distances: the one that entered last";

  Targetable& near = Target("Near", {0.5f, 0, 0});
  Enter(near);
  Step(3);
  EXPECT_EQ(Current(), "Right") << "a nearer newcomer never displaces the held target";

  Exit(right);
  Step();
  EXPECT_EQ(Current(), "Near");
  EXPECT_THAT(events, ::testing::ElementsAre("enter Far", "enter Left", "enter Right", "acquire Right", "enter Near",
                                             "exit Right", "lost", "acquire Near"));
}

TEST_F(TargetterTest, SearchesNoSoonerThanSearchRateAfterAnAcquisition) {
  constexpr float k_Dt = 0.125f;  // exact in binary, so the timer lands on 0
  targetter->searchRate = 0.5f;
  Step(1, k_Dt);  // Start: the search timer starts at searchRate
  Targetable& a = Target("A", {1, 0, 0});
  Targetable& b = Target("B", {2, 0, 0});
  Enter(a);
  Enter(b);
  Step(3, k_Dt);
  ASSERT_EQ(Current(), "A") << "acquired when the timer reached 0";

  // Lost 0.25 s after the acquisition: the next one comes 0.5 s after the acquisition.
  Step(2, k_Dt);
  Exit(a);
  Step(1, k_Dt);
  EXPECT_EQ(Current(), "none");
  Step(1, k_Dt);
  EXPECT_EQ(Current(), "B");

  // Lost long after its acquisition: the next search is at once.
  Targetable& c = Target("C", {3, 0, 0});
  Enter(c);
  Step(8, k_Dt);
  Exit(b);
  Step(1, k_Dt);
  EXPECT_EQ(Current(), "C");
}

TEST_F(TargetterTest, AHeldTargetThatDiesIsLostOnceAndDeadEntriesArePrunedBySearches) {
  Targetable& held = Target("Held", {1, 0, 0});
  Targetable& other = Target("Other", {3, 0, 0});
  Enter(held);
  Enter(other);
  Step();
  ASSERT_EQ(Current(), "Held");
  held.TakeDamage(100.0f, held.position(), nullptr);  // dies and is removed
  EXPECT_EQ(std::count(events.begin(), events.end(), "lost"), 1);
  EXPECT_EQ(targetter->GetAllTargets().size(), 1u);

  // Dead without being removed: pruned by the next search, and nothing is acquired.
  other.configuration.SetHealth(0.0f);
  Step();
  EXPECT_TRUE(targetter->GetAllTargets().empty());
  EXPECT_EQ(Current(), "none");
}

TEST_F(TargetterTest, AlignmentDecidesWhoIsListed) {
  auto player = std::make_unique<Core::Health::SimpleAlignment>();
  auto enemy = std::make_unique<Core::Health::SimpleAlignment>();
  player->opponents.emplace_back(enemy.get());
  Targetable& foe = Target("Foe", {1, 0, 0}, enemy.get());
  Targetable& friendly = Target("Friend", {1, 0, 0}, player.get());
  Targetable& neutral = Target("Neutral", {1, 0, 0});

  targetter->alignment = player.get();
  Enter(foe);
  Enter(friendly);
  Enter(neutral);
  EXPECT_THAT(events, ::testing::ElementsAre("enter Foe", "enter Neutral"));

  // An owner without alignment accepts everyone.
  targetter->ResetTargetter();
  targetter->alignment = nullptr;
  Record();
  events.clear();
  Enter(friendly);
  EXPECT_THAT(events, ::testing::ElementsAre("enter Friend"));
}

TEST_F(TargetterTest, ResetAndDestructionDropEverySubscriptionToTheListedTargets) {
  Targetable& a = Target("A", {1, 0, 0});
  Targetable& b = Target("B", {2, 0, 0});
  Enter(a);
  Enter(b);
  Step();
  ASSERT_EQ(a.removed.listenerCount(), 1u);

  targetter->ResetTargetter();
  EXPECT_EQ(a.removed.listenerCount(), 0u);
  EXPECT_EQ(b.removed.listenerCount(), 0u);
  EXPECT_EQ(Current(), "none");
  EXPECT_TRUE(targetter->GetAllTargets().empty());
  EXPECT_EQ(targetter->acquiredTarget.listenerCount(), 0u) << "the owner's subscribers are dropped too";

  Enter(a);
  host::DestroyImmediate(&targetter->entity());
  EXPECT_EQ(a.removed.listenerCount(), 0u);
  a.Remove();  // a sold tower or a dying agent: nothing calls into the destroyed sensor
}

TEST_F(TargetterTest, TheTurretPitchIsWrappedThenClampedAndEasesBackWhileIdle) {
  host::Entity& turret = engine->CreateEntity("Turret");
  turret.transform().set_position({0, 2, 0});
  targetter->turret = &turret.transform();
  targetter->turretXRotationRange = {0.0f, 359.0f};
  targetter->idleWaitTime = 0.5f;
  targetter->idleCorrectionTime = 0.1f;

  struct Case {
    const char* name;
    glm::vec3 target;
    float pitch;  // the turret's wrapped pitch afterwards
  };
  const Case cases[] = {
      {"BelowIsKept", {0, 0, 2}, 45.0f},          // looking down 45 degrees: Euler x 45
      {"AboveIsClampedToZero", {0, 4, 2}, 0.0f},  // looking up: Euler x 315, wrapped to -45
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    targetter->ResetTargetter();
    Targetable& target = Target(c.name, c.target);
    Enter(target);
    Step();
    EXPECT_NEAR(Targetter::Wrap180(turret.transform().eulerAngles().x), c.pitch, 0.01f);
    target.Remove();
  }
  EXPECT_FLOAT_EQ(Targetter::Wrap180(-190.0f), 170.0f);
  EXPECT_FLOAT_EQ(Targetter::Wrap180(540.0f), 180.0f);

  // With onlyYTurretRotation the turret stays level.
  targetter->onlyYTurretRotation = true;
  Targetable& low = Target("Low", {3, -5, 3});
  Enter(low);
  Step();
  EXPECT_NEAR(Targetter::Wrap180(turret.transform().eulerAngles().x), 0.0f, 0.01f);
  EXPECT_NEAR(turret.transform().eulerAngles().y, 45.0f, 0.01f);
  low.Remove();

  // Idle: after idleWaitTime it spins about the vertical axis and its pitch eases back to 0.
  turret.transform().set_eulerAngles({30, 0, 0});
  host::Random::InitState(3);
  Step(4, 0.125f);
  EXPECT_NEAR(turret.transform().eulerAngles().x, 30.0f, 0.01f) << "no move while waiting";
  const float yaw = turret.transform().eulerAngles().y;
  Step(2, 0.125f);
  EXPECT_NEAR(Targetter::Wrap180(turret.transform().eulerAngles().x), 0.0f, 0.01f);
  EXPECT_GT(std::abs(Targetter::Wrap180(turret.transform().eulerAngles().y - yaw)), 0.0f) << "it spins";
}

TEST_F(TargetterTest, EffectRadiusIsTheLocalRadiusOfASphereOrCapsule) {
  EXPECT_FLOAT_EQ(targetter->effectRadius(), 5.0f);
  targetter->entity().transform().set_localScale(glm::vec3(3.0f));
  EXPECT_FLOAT_EQ(targetter->effectRadius(), 5.0f) << "not scaled by the transform";
  targetter->attachedCollider = nullptr;
  host::DestroyImmediate(collider);
  EXPECT_FLOAT_EQ(targetter->effectRadius(), 0.0f);
}

}  // namespace
