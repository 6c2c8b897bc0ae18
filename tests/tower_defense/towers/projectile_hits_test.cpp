// What a fired projectile does when it arrives: the direct hit through the target's damage
// collider, the splash (at most 64 colliders), the return to its pool on contact or below the world.

#include <gtest/gtest.h>

#include <string>

#include "action_game_framework/health/damage_collider.h"
#include "action_game_framework/health/damager.h"
#include "action_game_framework/projectiles/linear_projectile.h"
#include "core/utilities/pool_manager.h"
#include "core/utilities/poolable.h"
#include "tower_defense/towers/projectiles/splash_damager.h"
#include "tower_fixture.h"

using ActionGameFramework::Health::Targetable;
using TowerDefense::Towers::Projectiles::SplashDamager;

namespace {

// Sets off splashes and pooled projectiles in a stepped world and reads the outcome from the
// targets' health, which starts at 100. The splash tests build a bare damager with Splash and call
// Explode themselves, so no flight or contact is involved. The pool tests stage a template, take a
// copy through Poolable and step the engine until contact or height ends it. A returned copy is
// inactive but still alive, which is how they tell pooling from destruction.
class ProjectileHitsTest : public tower_test::TowerTest {
 protected:
  // The manager is in place before a test body runs, because the bolt and the drop both go back to
  // a pool.
  ProjectileHitsTest() { engine->CreateEntity("Pools").AddComponent<Core::Utilities::PoolManager>(); }

  // The shell is not moved after creation, so the targets' coordinates can be read as distances
  // from it. The caller sets it off with Explode.
  SplashDamager& Splash(float range, float damage) {
    host::Entity& shell = engine->CreateEntity("Shell");
    auto& splash = shell.AddComponent<SplashDamager>();
    splash.attackRange = range;
    splash.damageAmount = damage;
    splash.alignment.objectReference = player.get();
    return splash;
  }
};

TEST_F(ProjectileHitsTest, ASplashHitsEveryTargetableColliderInRangeButNoMoreThan64) {
  std::vector<Targetable*> targets;
  // The centres run from x = 0 to 0.69, all inside the range of 1, so only the cap can leave 70 -
  // 64 = 6 targets unhurt.
  for (int i = 0; i < 70; ++i) targets.push_back(&Target("Crowd" + std::to_string(i), {0.01f * static_cast<float>(i), 0, 0}));
  EXPECT_EQ(Splash(1.0f, 5.0f).Explode(), SplashDamager::k_BufferSize);
  int hurt = 0;
  // Counts the hurt targets without asking which ones they are, so the test does not depend on the
  // order in which colliders are found.
  for (const Targetable* target : targets) hurt += target->configuration.currentHealth() < 100.0f ? 1 : 0;
  EXPECT_EQ(hurt, 64);
}

TEST_F(ProjectileHitsTest, ASplashReachesItsRangeAndLeavesTheFilteringToTheAlignment) {
  Targetable& near = Target("Near", {0.9f, 0, 0});   // its sphere (radius 0.5) reaches into 0.6
  // Its sphere begins at 1.2 - 0.5 = 0.7, just outside the range of 0.6, while the near one begins
  // at 0.9 - 0.5 = 0.4.
  Targetable& far = Target("Far", {1.2f, 0, 0});
  Targetable& friendly = Target("Friend", {0, 0, 0.5f});
  // Target puts everything on the enemy side; this one changes to the splash's own side, and the
  // player's opponents list holds only the enemy.
  friendly.configuration.alignment.objectReference = player.get();
  Splash(0.6f, 5.0f).Explode();
  EXPECT_FLOAT_EQ(near.configuration.currentHealth(), 95.0f);
  EXPECT_FLOAT_EQ(far.configuration.currentHealth(), 100.0f);
  EXPECT_FLOAT_EQ(friendly.configuration.currentHealth(), 100.0f) << "in range, but the player cannot harm its own";
}

TEST_F(ProjectileHitsTest, AProjectileHitsThroughTheTargetsDamageColliderAndGoesBackToItsPool) {
  host::Entity& boltTemplate = Stage(R"({"name": "Bolt", "components": [
      {"type": "Core.Utilities.Poolable"}, {"type": "Rigidbody", "useGravity": false},
      {"type": "SphereCollider", "radius": 0.1},
      {"type": "ActionGameFramework.Projectiles.LinearProjectile", "startSpeed": 20},
      {"type": "ActionGameFramework.Health.Damager", "damage": 12},
      {"type": "TowerDefense.Towers.Projectiles.SplashDamager", "attackRange": 2, "damageAmount": 3},
      {"type": "TowerDefense.Towers.Projectiles.ContactDestroyer"}]})");
  // The alignments are objects of the fixture, which the JSON cannot name, so both damage sources
  // get theirs here, before a copy is taken from the template.
  boltTemplate.GetComponent<ActionGameFramework::Health::Damager>()->alignment.objectReference = player.get();
  boltTemplate.GetComponent<SplashDamager>()->alignment.objectReference = player.get();

  // The bolt joins the physics world first, so its side of the contact is heard first: its return
  // to the pool must not rob the target of the hit.
  host::Entity& bolt = Core::Utilities::Poolable::TryGetPoolable(boltTemplate);
  Targetable& target = Target("Target", {0, 1, 4});
  target.entity().AddComponent<ActionGameFramework::Health::DamageCollider>();
  // At speed 20 the 4 units to the target take about 0.2 s, well within the 0.5 s stepped below.
  bolt.GetComponent<ActionGameFramework::Projectiles::LinearProjectile>()->FireAtPoint({0, 1, 0}, target.position());
  StepSeconds(0.5f, 0.02f);
  EXPECT_FALSE(bolt.activeSelf()) << "back in its pool";
  EXPECT_FLOAT_EQ(target.configuration.currentHealth(), 85.0f) << "12 from the hit and 3 from the splash";
}

TEST_F(ProjectileHitsTest, AProjectileFallingOutOfTheWorldGoesBackToItsPool) {
  host::Entity& dropTemplate = Stage(R"({"name": "Drop", "components": [
      {"type": "Core.Utilities.Poolable"}, {"type": "TowerDefense.Towers.Projectiles.ContactDestroyer"}]})");
  host::Entity& drop = Core::Utilities::Poolable::TryGetPoolable(dropTemplate);
  // The two heights bracket the limit: 49.9 below zero keeps the drop active and 50.1 below sends
  // it back.
  drop.transform().set_position({0, -49.9f, 0});
  Step();
  EXPECT_TRUE(drop.activeSelf());
  drop.transform().set_position({0, -50.1f, 0});
  Step();
  EXPECT_FALSE(drop.activeSelf());
  EXPECT_TRUE(drop.IsAlive()) << "pooled, not destroyed";
}

}  // namespace
