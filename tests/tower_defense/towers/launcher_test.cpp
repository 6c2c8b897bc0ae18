// Launchers: the order of firing points, pooled copies, where ballistic and homing shots aim, the
// super tower's launch direction and life span; hitscan attacks.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "action_game_framework/health/damager.h"
#include "action_game_framework/projectiles/ballistic_projectile.h"
#include "action_game_framework/projectiles/homing_linear_projectile.h"
#include "host/physics/box_collider.h"
#include "host/physics/physics.h"
#include "host/render/particle_system.h"
#include "tower_defense/affectors/attack_affector.h"
#include "tower_defense/targetting/targetter.h"
#include "tower_defense/towers/projectiles/hitscan_attack.h"
#include "tower_defense/towers/tower_launchers/ballistic_launcher.h"
#include "tower_defense/towers/tower_launchers/hitscan_launcher.h"
#include "tower_defense/towers/tower_launchers/homing_launcher.h"
#include "tower_defense/towers/tower_launchers/super_tower_launcher.h"
#include "tower_fixture.h"

using ActionGameFramework::Health::Targetable;
using tower_test::LevelManager;
using TowerDefense::Towers::TowerLaunchers::BallisticLauncher;
using TowerDefense::Towers::TowerLaunchers::FiringPoints;
using TowerDefense::Towers::TowerLaunchers::HitscanLauncher;
using TowerDefense::Towers::TowerLaunchers::Launcher;
using TowerDefense::Towers::TowerLaunchers::SuperTowerLauncher;
using TowerDefense::Towers::TowerLaunchers::Targets;

namespace {

// Records the single-point launches the shared steps ask for.
struct RecordingLauncher : Launcher {
  using Launcher::Launch;
  // Stores names instead of references, so the expectations compare plain strings. This override
  // would hide the base class's other Launch overloads, which the tests call; the
  // using-declaration above keeps them visible.
  void Launch(Targetable& enemy, host::Entity&, host::Transform& firingPoint) override {
    shots.emplace_back(enemy.entity().name(), firingPoint.entity().name());
  }
  // Enemy name first, firing point name second, in the order the shots were asked for.
  std::vector<std::pair<std::string, std::string>> shots;
};

// Poolable but without any projectile component: enough for the shared launch steps, yet refused
// by the ballistic and homing launchers, so it also serves their error cases.
constexpr const char* k_PooledAttack = R"({"name": "Attack", "components": [{"type": "Core.Utilities.Poolable"}]})";
// The non-zero start speed gives a launched copy a velocity that can be normalised to a direction,
// and with gravity off nothing bends it downward.
constexpr const char* k_HomingMissile = R"({"name": "Missile", "components": [
    {"type": "Core.Utilities.Poolable"}, {"type": "Rigidbody", "useGravity": false},
    {"type": "ActionGameFramework.Projectiles.HomingLinearProjectile", "startSpeed": 10}]})";

class LauncherTest : public tower_test::TowerTest {
 protected:
  // Points are one unit apart along +x, so Points(2) gives (0, 2, 0) and (1, 2, 0). Their names
  // carry the index, which is how a recorded shot is matched to its point.
  std::vector<host::Ref<host::Transform>> Points(int count, glm::vec3 first = {0, 2, 0}) {
    std::vector<host::Ref<host::Transform>> points;
    for (int i = 0; i < count; ++i) {
      host::Entity& point = engine->CreateEntity("Point" + std::to_string(i));
      point.transform().set_position(first + glm::vec3(static_cast<float>(i), 0, 0));
      points.emplace_back(&point.transform());
    }
    return points;
  }
  // Enemy i stands at (i, 0, 8), and its name carries the same index as its place in the list.
  Targets Enemies(int count) {
    Targets enemies;
    for (int i = 0; i < count; ++i) enemies.emplace_back(&Target("Enemy" + std::to_string(i), {static_cast<float>(i), 0, 8}));
    return enemies;
  }
};

TEST_F(LauncherTest, AListLaunchShootsEveryEnemyFromTheFiringPointsInTurn) {
  auto& launcher = engine->CreateEntity("Launcher").AddComponent<RecordingLauncher>();
  const auto points = Points(2);
  Targets enemies = Enemies(3);
  // Three enemies share two points, so the third shot has to wrap around: enemy 2 fires from point
  // 2 % 2 = 0.
  launcher.Launch(enemies, Stage(k_PooledAttack), points);
  EXPECT_THAT(launcher.shots, ::testing::ElementsAre(std::pair<std::string, std::string>{"Enemy0", "Point0"},
                                                     std::pair<std::string, std::string>{"Enemy1", "Point1"},
                                                     std::pair<std::string, std::string>{"Enemy2", "Point0"}));

  // A template that is not poolable is not fired at all, and no copy of it is made.
  launcher.shots.clear();
  // Counted before the plain template is staged and compared after it, so the check also relies on
  // staged templates not being counted as engine entities.
  const std::size_t entities = engine->entityCount();
  host::Entity& plain = Stage(R"({"name": "Plain"})");
  launcher.Launch(enemies, plain, points);
  launcher.Launch(*enemies[0], plain, points);
  EXPECT_TRUE(launcher.shots.empty());
  EXPECT_EQ(engine->entityCount(), entities);

  // The random-point launch picks one of the points; without points nothing is fired.
  launcher.Launch(*enemies[0], Stage(k_PooledAttack), points);
  // Asserted rather than expected, because the next line reads shots[0].
  ASSERT_EQ(launcher.shots.size(), 1u);
  EXPECT_THAT(launcher.shots[0].second, ::testing::AnyOf("Point0", "Point1"));
  // The list is not cleared before this call, so a size that is still 1 means the empty point list
  // added no shot.
  launcher.Launch(*enemies[0], Stage(k_PooledAttack), FiringPoints{});
  EXPECT_EQ(launcher.shots.size(), 1u);
}

TEST_F(LauncherTest, ABallisticShotOutOfReachAimsAtTheEnemyNotTheWorldOrigin) {
  host::Entity& entity = engine->CreateEntity("Mortar");
  auto& launcher = entity.AddComponent<BallisticLauncher>();
  host::Entity& muzzle = engine->CreateEntity("Muzzle");
  auto& particles = muzzle.AddComponent<host::ParticleSystem>();
  launcher.fireParticleSystem = &particles;
  host::Entity& shellTemplate = Stage(R"({"name": "Shell", "components": [
      {"type": "Core.Utilities.Poolable"}, {"type": "Rigidbody"},
      {"type": "ActionGameFramework.Projectiles.BallisticProjectile", "startSpeed": 2}]})");
  Targetable& enemy = Target("Far", {30, 0, 40});
  // The firing point is kept off the origin so the two aims differ clearly: from (10, 1, 10) the
  // enemy lies along (20, -1, 30) and the origin along (-10, -1, -10), nearly the opposite way.
  const auto points = Points(1, {10, 1, 10});
  launcher.Launch(enemy, shellTemplate, points);

  const glm::vec3 toEnemy = glm::normalize(enemy.position() - glm::vec3(10, 1, 10));
  // Both vectors have unit length, so a dot product above 0.999 means they are less than about 2.6
  // degrees apart.
  EXPECT_GT(glm::dot(particles.transform().forward(), toEnemy), 0.999f);
  EXPECT_EQ(particles.playCount(), 1);

  // An attack without a ballistic projectile is reported and not fired.
  launcher.Launch(enemy, Stage(k_PooledAttack), points);
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::Contains("No ballistic projectile attached to projectile"));
  // Still the one play from the first launch: a refused attack must not show a muzzle effect
  // either.
  EXPECT_EQ(particles.playCount(), 1);
}

TEST_F(LauncherTest, ABallisticShellPassesThroughTheLevelsSceneryForItsIgnoreTime) {
  LevelManager& levelManager = MakeLevelManager();
  // Both boxes get the same position and shape, so being listed in environmentColliders is the
  // only thing that can make the shell treat them differently.
  const auto box = [&](const std::string& name) -> host::Collider& {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position({0, 1, 5});
    return entity.AddComponent<host::BoxCollider>();
  };
  host::Collider& scenery = box("Wall");
  host::Collider& other = box("Crate");
  levelManager.environmentColliders = {&scenery};
  auto& launcher = engine->CreateEntity("Mortar").AddComponent<BallisticLauncher>();
  host::Entity& shellTemplate = Stage(R"({"name": "Shell", "components": [
      {"type": "Core.Utilities.Poolable"}, {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.2},
      {"type": "ActionGameFramework.Projectiles.BallisticProjectile", "startSpeed": 20}]})");
  launcher.Launch(Target("Enemy", {0, 0, 10}), shellTemplate, Points(1));

  // The template is inert, so the projectile found here is the launched copy, whose own collider
  // is the one the ignore pairs refer to.
  auto* shell = engine->FindObjectOfType<ActionGameFramework::Projectiles::BallisticProjectile>();
  ASSERT_NE(shell, nullptr);
  const host::Collider& own = *shell->GetComponent<host::Collider>();
  EXPECT_TRUE(host::Physics::GetIgnoreCollision(scenery, own));
  EXPECT_FALSE(host::Physics::GetIgnoreCollision(other, own)) << "only the level's environment colliders";
  // The small margin carries the clock past the end of the ignore time, so the result does not
  // hang on the exact frame in which it runs out.
  StepSeconds(shell->collisionIgnoreTime + 0.05f);
  EXPECT_FALSE(host::Physics::GetIgnoreCollision(scenery, own)) << "restored once the ignore time has passed";
}

TEST_F(LauncherTest, AHomingLauncherGivesItsMissileTheEnemy) {
  auto& launcher = engine->CreateEntity("Battery").AddComponent<TowerDefense::Towers::TowerLaunchers::HomingLauncher>();
  Targetable& enemy = Target("Enemy", {0, 0, 10});
  const auto points = Points(1);
  launcher.Launch(enemy, Stage(k_HomingMissile), points);
  auto* missile = engine->FindObjectOfType<ActionGameFramework::Projectiles::HomingLinearProjectile>();
  ASSERT_NE(missile, nullptr);
  EXPECT_EQ(missile->homingTarget(), &enemy);
  // The missile starts at the default point (0, 2, 0), so it must already fly along (0, -2, 10)
  // when launched, before any frame has run.
  EXPECT_GT(glm::dot(glm::normalize(missile->body()->velocity()), glm::normalize(enemy.position() - glm::vec3(0, 2, 0))), 0.999f);

  launcher.Launch(enemy, Stage(k_PooledAttack), points);
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::Contains("No HomingLinearProjectile attached to attack object"));
}

TEST_F(LauncherTest, TheSuperTowerLaunchesUpwardFromItsTurretOrItsFiringPoint) {
  host::Entity& tower = engine->CreateEntity("Super");
  auto& launcher = tower.AddComponent<SuperTowerLauncher>();
  auto& affector = tower.AddComponent<TowerDefense::Affectors::AttackAffector>();
  host::Entity& sensor = engine->CreateEntity("Sensor");
  // The targetter sits on an entity of its own and is reached through the affector, which is how
  // the launcher gets to the turret.
  affector.towerTargetter = &sensor.AddComponent<TowerDefense::Targetting::Targetter>();
  host::Entity& turret = engine->CreateEntity("Turret");
  const auto points = Points(1);
  points[0]->set_rotation(host::QuaternionFromEuler({0, 90, 0}));  // the firing point faces +x
  Targetable& enemy = Target("Enemy", {0, 0, 10});
  // Earlier missiles are still in play when a later case fires, so this relies on
  // FindObjectsOfType listing the newest one last.
  const auto launchDirection = [&] {
    launcher.Launch(enemy, Stage(k_HomingMissile), points);
    std::vector<ActionGameFramework::Projectiles::HomingLinearProjectile*> missiles;
    engine->FindObjectsOfType(missiles);
    return glm::normalize(missiles.back()->body()->velocity());
  };
  // About 0.707, the size of both non-zero components of a unit vector halfway between a
  // horizontal axis and straight up.
  const float k = std::sqrt(0.5f);

  struct Case {
    const char* name;
    bool withTurret;
    glm::vec3 turretEuler;
    glm::vec3 expected;
  };
  // A turret facing +z tilts up to (0, k, k). Without a turret the firing point's +x gives (k, k,
  // 0). A turret pitched by -90 already looks up, so the plain aim from (0, 2, 0) to (0, 0, 10) is
  // expected, about (0, -0.196, 0.981).
  const Case cases[] = {
      {"TurretForwardPitchedUp", true, {0, 0, 0}, {0, k, k}},
      {"FiringPointWithoutTurret", false, {}, {k, k, 0}},
      {"AlongTheAimWhenTheTurretLooksStraightUp", true, {-90, 0, 0}, glm::normalize(enemy.position() - glm::vec3(0, 2, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the pointer is what selects the firing point; the turret entity itself stays in the
    // scene.
    affector.towerTargetter->turret = c.withTurret ? &turret.transform() : nullptr;
    turret.transform().set_eulerAngles(c.turretEuler);
    const glm::vec3 direction = launchDirection();
    EXPECT_NEAR(direction.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(direction.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(direction.z, c.expected.z, 1e-3f);
  }
}

TEST_F(LauncherTest, TheSuperTowersLifeSpanStartsWithTheWavesAndRestartsWhenTheyHaveAllSpawned) {
  MakeLevelManager();
  host::Entity& tower = engine->CreateEntity("Super");
  // Kept inactive until the life span and the listener are set, so the launcher comes alive with
  // both in place.
  tower.SetActive(false);
  auto& launcher = tower.AddComponent<SuperTowerLauncher>();
  launcher.towerLifeSpan = 1.0f;
  int deaths = 0;
  launcher.death.AddListener([&] { ++deaths; });
  tower.SetActive(true);

  // Twice the life span passes here, so a span that started on placement would already have ended.
  StepSeconds(2.0f, 0.1f);
  EXPECT_EQ(launcher.lifeTimer(), nullptr) << "placed during Building: waiting for the waves";
  StartWaves();
  StepSeconds(0.6f, 0.1f);
  FinishWaves();  // the span starts again
  // By now 1.2 seconds have passed since the waves started but only 0.6 since the restart. Without
  // the restart the tower would have died; the next 0.5 seconds bring the new span to 1.1 and end
  // it.
  StepSeconds(0.6f, 0.1f);
  EXPECT_EQ(deaths, 0);
  StepSeconds(0.5f, 0.1f);
  EXPECT_GE(deaths, 1);
  const int afterEnd = deaths;
  Step(3, 0.1f);
  EXPECT_EQ(deaths, afterEnd + 3) << "raised on every frame past the end while it stays enabled";

  // Without a level manager the span never starts.
  host::Destroy(&level->entity());
  // Runs a frame so the level manager is really gone before the next tower is created.
  Step();
  host::Entity& lonely = engine->CreateEntity("Lonely");
  auto& lonelyLauncher = lonely.AddComponent<SuperTowerLauncher>();
  StepSeconds(12.0f, 0.5f);
  EXPECT_EQ(lonelyLauncher.lifeTimer(), nullptr);
}

TEST_F(LauncherTest, AHitscanAttackDamagesAfterItsDelayUnlessItsEnemyIsGone) {
  auto& launcher = engine->CreateEntity("Laser").AddComponent<HitscanLauncher>();
  host::Entity& pulse = Stage(R"({"name": "Pulse", "components": [
      {"type": "Core.Utilities.Poolable"}, {"type": "TowerDefense.Towers.Projectiles.HitscanAttack", "delay": 0.25},
      {"type": "ActionGameFramework.Health.Damager", "damage": 7}]})");
  // Set on the template, so that the launched copies carry the player's alignment, which counts
  // the enemy's side as an opponent.
  pulse.GetComponent<ActionGameFramework::Health::Damager>()->alignment.objectReference = player.get();
  const auto points = Points(1);
  Targetable& enemy = Target("Enemy", {0, 0, 5});
  Targetable& gone = Target("Gone", {0, 0, 6});

  launcher.Launch(enemy, pulse, points);
  launcher.Launch(gone, pulse, points);
  auto* attack = engine->FindObjectOfType<TowerDefense::Towers::Projectiles::HitscanAttack>();
  ASSERT_NE(attack, nullptr);
  // Both attacks start from the same point, so it does not matter which of the two was found.
  EXPECT_EQ(attack->transform().position(), points[0]->position());
  gone.Remove();  // it left play before the delay was up

  // At 0.2 seconds the 0.25 second delay is still running. The next step reaches 0.3, and the
  // damage of 7 takes the enemy from 100 to 93.
  Step(1, 0.2f);
  EXPECT_FLOAT_EQ(enemy.configuration.currentHealth(), 100.0f);
  Step(1, 0.1f);
  EXPECT_FLOAT_EQ(enemy.configuration.currentHealth(), 93.0f);
  EXPECT_FLOAT_EQ(gone.configuration.currentHealth(), 0.0f) << "removed, and not hit again";
  // Gives both attacks time to finish, including the one whose enemy left, which must not linger
  // waiting for a target.
  Step(2, 0.1f);
  EXPECT_EQ(engine->FindObjectOfType<TowerDefense::Towers::Projectiles::HitscanAttack>(), nullptr)
      << "both attacks are done with (not pooled here: destroyed)";
}

}  // namespace
