// Effects: a pooled effect's systems switched with its use, a projectile's trail that follows it
// and outlives it by its timer, the mobile particle selection.

#include <gtest/gtest.h>

#include "action_game_framework/projectiles/linear_projectile.h"
#include "core/utilities/pool_manager.h"
#include "core/utilities/poolable.h"
#include "host/render/particle_system.h"
#include "host/render/trail_renderer.h"
#include "tower_defense/effects/mobile_particle_selector.h"
#include "tower_defense/effects/poolable_effect.h"
#include "tower_defense/effects/projectile_effect.h"
#include "tower_defense/towers/self_destroy_timer.h"
#include "tower_defense/towers/tower_fixture.h"

using TowerDefense::Effects::PoolableEffect;
using TowerDefense::Effects::ProjectileEffect;

namespace {

// The root holds one trail and one particle system that emit. The two children are
// counterexamples, one inactive and one with its emission off, which the effect must not count or
// switch on. The timer of 1 s decides how long a released trail stays.
constexpr const char* k_Trail = R"({"name": "Trail", "components": [
    {"type": "TowerDefense.Effects.PoolableEffect"}, {"type": "TrailRenderer"},
    {"type": "ParticleSystem", "main": {"playOnAwake": false}},
    {"type": "TowerDefense.Towers.SelfDestroyTimer", "time": 1}],
  "children": [{"name": "Off", "active": false, "components": [{"type": "ParticleSystem"}]},
               {"name": "Quiet", "components": [{"type": "ParticleSystem", "emission": {"enabled": false}}]}]})";

// Adds a pool manager, so that returned effects are deactivated and kept instead of destroyed.
class EffectsTest : public tower_test::TowerTest {
 protected:
  EffectsTest() { engine->CreateEntity("Pools").AddComponent<Core::Utilities::PoolManager>(); }
};

// The effect notes its working systems when it is made, and from then on switches just those.
// Taking it from the pool does not turn it on; that needs TurnOnAllSystems, while its return to
// the pool turns it off.
TEST_F(EffectsTest, APooledEffectSwitchesOnlyTheSystemsAndTrailsThatWereOnWhenItWasMade) {
  host::Entity& effect = Core::Utilities::Poolable::TryGetPoolable(Stage(k_Trail));
  auto* resetter = effect.GetComponent<PoolableEffect>();
  EXPECT_EQ(resetter->systemCount(), 1u) << "the inactive and the non-emitting systems are left alone";
  EXPECT_EQ(resetter->trailCount(), 1u);
  EXPECT_FALSE(resetter->effectsEnabled()) << "made switched off";
  EXPECT_FALSE(effect.GetComponent<host::TrailRenderer>()->enabled());
  // The template leaves emission on, so it is the effect that switched it off.
  EXPECT_FALSE(effect.GetComponent<host::ParticleSystem>()->emission.enabled);

  resetter->TurnOnAllSystems();
  EXPECT_TRUE(effect.GetComponent<host::TrailRenderer>()->enabled());
  EXPECT_TRUE(effect.GetComponent<host::ParticleSystem>()->emission.enabled);
  Core::Utilities::Poolable::TryPool(effect);
  EXPECT_FALSE(effect.activeSelf());
  EXPECT_FALSE(resetter->effectsEnabled()) << "switched off on its way back to the pool";
}

// Follows a trail through its whole life: spawned when the bolt is fired, moved along with it,
// released when the bolt returns to its pool, and returned itself once its timer ends.
TEST_F(EffectsTest, AProjectilesTrailFollowsItAndOutlivesItByItsTimer) {
  host::Entity& trailTemplate = Stage(k_Trail);
  host::Entity& boltTemplate = Stage(R"({"name": "Bolt", "components": [
      {"type": "Core.Utilities.Poolable"}, {"type": "Rigidbody", "useGravity": false},
      {"type": "ActionGameFramework.Projectiles.LinearProjectile", "startSpeed": 10},
      {"type": "TowerDefense.Effects.ProjectileEffect"}]})");
  // Set on the template before a bolt is taken from it, so that the bolt comes with its effect.
  boltTemplate.GetComponent<ProjectileEffect>()->effectPrefab = &trailTemplate;
  host::Entity& bolt = Core::Utilities::Poolable::TryGetPoolable(boltTemplate);
  auto* effect = bolt.GetComponent<ProjectileEffect>();
  bolt.GetComponent<ActionGameFramework::Projectiles::LinearProjectile>()->FireInDirection({0, 1, 0}, {1, 0, 0});
  // Kept in a local because the projectile forgets its effect on release, while the test goes on
  // watching it.
  host::Entity* trail = effect->spawnedEffect();
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->transform().parent(), nullptr) << "detached from the pool";
  EXPECT_TRUE(trail->GetComponent<PoolableEffect>()->effectsEnabled());
  EXPECT_FALSE(trail->GetComponent<TowerDefense::Towers::SelfDestroyTimer>()->enabled()) << "no countdown while attached";

  // A running timer would have returned the trail after 1 s, so its being active after 2 s shows
  // that the countdown has not begun.
  StepSeconds(2.0f, 0.1f);  // longer than the trail's own time: it is still attached
  EXPECT_TRUE(trail->activeSelf());
  EXPECT_NEAR(trail->transform().position().x, bolt.transform().position().x, 1e-3f);

  // Returning the bolt releases the trail: it stops emitting and its timer starts, but it stays
  // active so that what was already emitted can fade.
  Core::Utilities::Poolable::TryPool(bolt);  // the bolt hit something
  EXPECT_EQ(effect->spawnedEffect(), nullptr);
  EXPECT_TRUE(trail->activeSelf()) << "its particles fade where they are";
  EXPECT_FALSE(trail->GetComponent<host::ParticleSystem>()->isEmitting());
  // Just over the timer's 1 s, counted from the release and not from the shot.
  StepSeconds(1.1f, 0.1f);
  EXPECT_FALSE(trail->activeSelf()) << "returned after its timer";
}

// Starts with the desktop child on and the mobile child off, the reverse of the expected result,
// so both checks depend on the selector having switched them.
TEST_F(EffectsTest, TheMobileParticlesAreSelected) {
  host::Entity& root = engine->CreateEntity("Effect");
  // The selector must not wake before both of its particle systems are assigned; activating the
  // root at the end makes it choose.
  root.SetActive(false);
  host::Entity& desktop = engine->CreateEntity("Desktop", &root.transform());
  host::Entity& mobile = engine->CreateEntity("Mobile", &root.transform());
  mobile.SetActive(false);
  auto& selector = root.AddComponent<TowerDefense::Effects::MobileParticleSelector>();
  selector.defaultParticles = &desktop.AddComponent<host::ParticleSystem>();
  selector.mobileParticles = &mobile.AddComponent<host::ParticleSystem>();
  root.SetActive(true);
  EXPECT_FALSE(desktop.activeSelf());
  EXPECT_TRUE(mobile.activeSelf());
}

}  // namespace
