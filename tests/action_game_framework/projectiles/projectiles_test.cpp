// The projectile movers: ballistic solutions and scenery ignoring, linear speed and acceleration,
// homing with and without a target, a pooled homing projectile's forgotten target, wobble phases.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "action_game_framework/projectiles/ballistic_projectile.h"
#include "action_game_framework/projectiles/homing_linear_projectile.h"
#include "action_game_framework/projectiles/linear_projectile.h"
#include "action_game_framework/projectiles/register_types.h"
#include "action_game_framework/projectiles/wobbling_homing_projectile.h"
#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/physics/box_collider.h"
#include "host/physics/physics.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "support/engine_fixture.h"

using namespace ActionGameFramework::Projectiles;
using ActionGameFramework::Health::Targetable;

namespace {

class ProjectileTest : public testing_support::EngineTest {
 protected:
  static constexpr float k_Step = 0.02f;  // one frame is one fixed step

  // gtest builds a new fixture for each test, so this registration runs again before each one, on
  // the same global registry.
  ProjectileTest() { RegisterProjectilesTypes(host::TypeRegistry::Global()); }

  // A projectile of kind T on a dynamic body with a small sphere.
  template <typename T>
  T& Projectile(bool gravity, const std::string& name = "Projectile") {
    host::Entity& entity = engine->CreateEntity(name);
    // The entity stays inactive while it is put together, so it wakes only when body, collider and
    // projectile are all present and gravity and radius are set.
    entity.SetActive(false);
    entity.AddComponent<host::Rigidbody>().set_useGravity(gravity);
    entity.AddComponent<host::SphereCollider>().set_radius(0.1f);
    T& projectile = entity.AddComponent<T>();
    entity.SetActive(true);
    return projectile;
  }
  Targetable& Target(const std::string& name, glm::vec3 position) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position(position);
    Targetable& target = entity.AddComponent<Targetable>();
    target.configuration.maxHealth = target.configuration.startingHealth = 10.0f;
    // Init comes after both health values are written, so that it works from 10 and not from the
    // defaults.
    target.configuration.Init();
    return target;
  }
  // The projectile's entity must carry a Rigidbody, as those made by Projectile do: the lookup's
  // result is dereferenced at once.
  static glm::vec3 Velocity(const host::Behaviour& projectile) {
    return projectile.GetComponent<host::Rigidbody>()->velocity();
  }
};

TEST_F(ProjectileTest, ABallisticShellSolvesItsLaunchAndDropsWhenItCannotReach) {
  host::Physics::set_gravity({0, -10, 0});
  auto& shell = Projectile<BallisticProjectile>(true);
  int fired = 0;
  shell.fired().Subscribe([&] { ++fired; });

  shell.startSpeed = 10.0f;  // v = 10, g = 10, 10 away on level ground: 45 degrees
  // On level ground the range is v² · sin(2a) / g, at most 100 / 10 = 10, reached at 45 degrees.
  // The target sits right at that limit, where the low and the high arc meet, so only one angle
  // can be the answer.
  shell.FireAtPoint({0, 0, 0}, {10, 0, 0});
  EXPECT_NEAR(shell.firingAngle, 45.0f, 1e-3f);
  EXPECT_NEAR(Velocity(shell).x, 10.0f * std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(Velocity(shell).y, 10.0f * std::sqrt(0.5f), 1e-3f);

  shell.fireMode = BallisticFireMode::UseLaunchAngle;
  shell.firingAngle = 45.0f;
  // The reverse problem, angle given and speed solved: v² = 10 · 10 / sin 90° = 100. This shot
  // goes along z, so the solution has to come from the distance and not from one axis.
  shell.FireAtPoint({0, 0, 0}, {0, 0, 10});
  EXPECT_NEAR(shell.startSpeed, 10.0f, 1e-3f) << "the solved speed";

  shell.fireMode = BallisticFireMode::UseLaunchSpeed;
  // From 5 up, speed 10 carries at most (v / g) · √(v² + 2gh) = √200, about 14, so no angle
  // reaches 100.
  shell.FireAtPoint({0, 5, 0}, {100, 0, 0});  // far out of reach at speed 10
  EXPECT_EQ(Velocity(shell), glm::vec3(0.0f));
  EXPECT_NEAR(shell.firingAngle, 45.0f, 1e-3f) << "no angle to solve: the last one stays";
  // Ten steps make 0.2 s, in which gravity alone pulls the shell down by about ½ · 10 · 0.04 =
  // 0.2, while x must stay put.
  Step(10, k_Step);
  EXPECT_NEAR(shell.transform().position().x, 0.0f, 1e-4f);
  EXPECT_LT(shell.transform().position().y, 5.0f) << "it falls from its start point";
  // The shot without a solution counts too: the event is raised for each of the three calls so
  // far.
  EXPECT_EQ(fired, 3);

  shell.fireMode = static_cast<BallisticFireMode>(7);
  EXPECT_THROW(shell.FireAtPoint({0, 0, 0}, {1, 0, 0}), host::ArgumentOutOfRangeError);
}

TEST_F(ProjectileTest, ABallisticShellPassesThroughSceneryForItsIgnoreTimeOnly) {
  host::Entity& wall = engine->CreateEntity("Wall");
  host::BoxCollider& wallCollider = wall.AddComponent<host::BoxCollider>();
  auto& shell = Projectile<BallisticProjectile>(false);
  host::Collider& own = *shell.GetComponent<host::Collider>();
  // At speed 1 the shell covers only 0.36 along z in the 18 steps below, so the ignoring ends by
  // the clock and not by reaching the wall.
  shell.FireAtVelocity({0, 0, -5}, {0, 0, 1});
  shell.IgnoreCollision({&wallCollider, &wallCollider});
  EXPECT_EQ(shell.ignoredColliderCount(), 1u) << "each collider once";
  EXPECT_TRUE(host::Physics::GetIgnoreCollision(wallCollider, own));
  // collisionIgnoreTime keeps its default here; the two checks bracket its end between 0.34 s and
  // 0.36 s.
  Step(17, k_Step);  // 0.34 s
  EXPECT_TRUE(host::Physics::GetIgnoreCollision(wallCollider, own));
  Step(1, k_Step);
  EXPECT_FALSE(host::Physics::GetIgnoreCollision(wallCollider, own));
  EXPECT_FALSE(shell.isIgnoringCollisions());

  shell.collisionIgnoreTime = 0.0f;
  shell.FireAtVelocity({0, 0, -5}, {0, 0, 1});
  shell.IgnoreCollision({&wallCollider});
  EXPECT_FALSE(host::Physics::GetIgnoreCollision(wallCollider, own)) << "0 never ignores";
}

TEST_F(ProjectileTest, ALinearProjectileNeverFliesAtZeroSpeedAndAcceleratesAlongItsHeading) {
  auto& bolt = Projectile<LinearProjectile>(false);
  // The direction's length of 3 does not count as speed. startSpeed is left at its default, and
  // the shot writes the minimum of 0.001 back into it.
  bolt.FireInDirection({0, 0, 0}, {0, 0, 3});
  EXPECT_FLOAT_EQ(bolt.startSpeed, 0.001f);
  EXPECT_NEAR(glm::length(Velocity(bolt)), 0.001f, 1e-7f);

  bolt.startSpeed = 4.0f;
  bolt.acceleration = 10.0f;
  bolt.FireAtPoint({0, 0, 0}, {8, 0, 0});
  EXPECT_NEAR(Velocity(bolt).x, 4.0f, 1e-4f);
  // One step of 0.1 s at acceleration 10 adds 1 to the speed of 4.
  Step(1, 0.1f);
  EXPECT_NEAR(Velocity(bolt).x, 5.0f, 1e-3f);
}

TEST_F(ProjectileTest, AHomingMissileSteersToItsTargetAndFliesStraightOnceTheTargetIsGone) {
  auto& missile = Projectile<HomingLinearProjectile>(false);
  missile.FireAtPoint({0, 0, 0}, {0, 0, 10});
  // ElementsAre wants exactly this one error, so nothing before the shot may have logged another.
  // Firing without a target neither throws nor moves the missile.
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::ElementsAre("Homing target has not been specified. Aborting fire."));
  EXPECT_EQ(Velocity(missile), glm::vec3(0.0f));

  Targetable& target = Target("Target", {10, 0, 0});
  missile.startSpeed = 5.0f;
  missile.acceleration = 2.0f;
  missile.SetHomingTarget(&target);
  missile.FireAtPoint({0, 0, 0}, {0, 0, 10});  // launched away from the target
  // The launch heading is 90 degrees off the target; a dot product above 0.99 means that one step
  // brought it within about 8 degrees.
  Step(1, k_Step);
  EXPECT_GT(glm::dot(glm::normalize(Velocity(missile)), glm::vec3(1, 0, 0)), 0.99f) << "turned onto the target";

  target.Remove();
  EXPECT_EQ(missile.homingTarget(), nullptr);
  // Taken after the target is gone. An acceleration of 2 still at work would add 0.2 over the five
  // steps, far beyond the tolerance.
  const glm::vec3 last = Velocity(missile);
  Step(5, k_Step);
  EXPECT_NEAR(glm::length(Velocity(missile) - last), 0.0f, 1e-4f) << "straight on, no more acceleration";
}

TEST_F(ProjectileTest, APooledHomingMissileForgetsItsTargetAndAnOldTargetsDeathLeavesTheNewOneAlone) {
  auto& missile = Projectile<HomingLinearProjectile>(false);
  missile.startSpeed = 5.0f;
  Targetable& first = Target("First", {10, 0, 0});
  Targetable& second = Target("Second", {-10, 0, 0});
  missile.SetHomingTarget(&first);
  missile.FireAtPoint({0, 0, 0}, first.position());
  // Setting the target and firing together leave one subscription, not one each.
  EXPECT_EQ(first.removed.listenerCount(), 1u);

  // Deactivation is the cue to unsubscribe and forget the target, which has to happen before the
  // entity is used again.
  missile.entity().SetActive(false);  // back to its pool
  EXPECT_EQ(first.removed.listenerCount(), 0u);
  EXPECT_EQ(missile.homingTarget(), nullptr);

  missile.entity().SetActive(true);  // reused for a new shot
  missile.SetHomingTarget(&second);
  missile.FireAtPoint({0, 0, 0}, second.position());
  // A subscription left over from the first shot would clear the second target here.
  first.Remove();  // a survivor of the earlier shot dies later
  EXPECT_EQ(missile.homingTarget(), &second);
  second.Remove();
  EXPECT_EQ(missile.homingTarget(), nullptr);
  EXPECT_EQ(second.removed.listenerCount(), 0u);
}

TEST_F(ProjectileTest, AWobblingMissileWobblesThenTurnsThenHomes) {
  auto& missile = Projectile<WobblingHomingProjectile>(false);
  missile.startSpeed = 5.0f;
  // Equal ends pin the random duration to 0.2 s, so the phase changes fall on known steps.
  missile.wobbleTimeRange = {0.2f, 0.2f};
  missile.turningTime = 0.1f;
  Targetable& target = Target("Target", {0, 0, 20});
  missile.SetHomingTarget(&target);
  missile.FireAtPoint({0, 0, 0}, target.position());
  EXPECT_FLOAT_EQ(missile.wobbleDuration(), 0.2f);
  EXPECT_EQ(missile.targetWobbleVector().z, 0.0f);
  EXPECT_LE(std::abs(missile.targetWobbleVector().x), missile.wobbleMagnitude);

  constexpr float k_Dt = 0.0625f;  // exact in binary
  // Three steps make 0.1875 s, just short of the 0.2 s of wobbling.
  Step(3, k_Dt);
  EXPECT_EQ(missile.state(), WobblingHomingProjectile::State::Wobbling);
  Step(1, k_Dt);  // 0.25 s: the wobble time is up
  EXPECT_EQ(missile.state(), WobblingHomingProjectile::State::Turning);
  // Turning is timed from zero at the change of state: 0.0625 s is short of 0.1 s and 0.125 s is
  // past it. Carrying over the 0.05 s by which the wobble overran would end it one step sooner.
  Step(1, k_Dt);
  EXPECT_EQ(missile.state(), WobblingHomingProjectile::State::Turning);
  Step(1, k_Dt);
  EXPECT_EQ(missile.state(), WobblingHomingProjectile::State::Targeting);
  EXPECT_NEAR(glm::length(Velocity(missile)), 5.0f, 1e-3f) << "wobbling and turning keep the speed";
  Step(2, k_Dt);
  EXPECT_GT(glm::dot(glm::normalize(Velocity(missile)), glm::normalize(target.position() - missile.transform().position())),
            0.999f);
}

}  // namespace
