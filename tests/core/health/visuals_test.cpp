/*
 * Checks what the player sees of health: particles spawned at a death, and a bar that scales,
 * hides and turns towards the camera. The particle and scaling tests act on a damageable target
 * and let its events drive the visuals, without stepping the engine. The camera test needs no
 * target but does need one engine step, because the bar is turned during the update.
 */
#include <gtest/gtest.h>

#include "core/health/death_effect.h"
#include "core/health/health_visualizer.h"
#include "core/health/register_types.h"
#include "health_journal.h"
#include "host/core/entity.h"
#include "host/render/camera.h"
#include "host/render/particle_system.h"
#include "support/engine_fixture.h"

using Core::Health::DamageableBehaviour;
using Core::Health::DeathEffect;
using Core::Health::HealthVisualizer;
using health_testing::MakeDamageable;

namespace {

class HealthVisualsTest : public testing_support::EngineTest {
 protected:
  HealthVisualsTest() { Core::Health::RegisterCoreHealthTypes(host::TypeRegistry::Global()); }
};

TEST_F(HealthVisualsTest, ADeathEffectPlaysItsPooledParticlesAtTheOffsetPosition) {
  host::Entity& templateEntity = engine->CreateEntity("Explosion");
  // Switched off so that the one play counted at the end comes from the effect and not from a
  // system starting by itself.
  templateEntity.AddComponent<host::ParticleSystem>().main.playOnAwake = false;
  // The search finds the template as well, so it is taken out and only spawned systems remain.
  // Each call searches afresh, which lets the test look before and after the death.
  auto spawnedSystems = [&] {
    std::vector<host::ParticleSystem*> systems;
    engine->FindObjectsOfType(systems);
    std::erase(systems, templateEntity.GetComponent<host::ParticleSystem>());
    return systems;
  };

  DamageableBehaviour& target = MakeDamageable(*engine, 10, 10);
  // The target's position plus the offset gives the expected place: (1, 0, 2) + (0, 3, 0) = (1, 3,
  // 2).
  target.transform().set_position({1, 0, 2});
  DeathEffect& effect = target.entity().AddComponent<DeathEffect>();
  effect.deathParticleSystemPrefab = templateEntity.GetComponent<host::ParticleSystem>();
  effect.deathEffectOffset = {0, 3, 0};
  effect.AssignDamageable(&target.configuration, &target);

  target.TakeDamage(4, {}, nullptr);  // hurt, not dead
  EXPECT_TRUE(spawnedSystems().empty());

  // The first hit left 6 of 10, so this one brings the health to exactly 0.
  target.TakeDamage(6, {}, nullptr);
  const std::vector<host::ParticleSystem*> systems = spawnedSystems();
  // Checked with ASSERT because the next lines read the first element.
  ASSERT_EQ(systems.size(), 1u);
  EXPECT_EQ(systems[0]->playCount(), 1);
  EXPECT_EQ(systems[0]->transform().position(), glm::vec3(1, 3, 2));
}

TEST_F(HealthVisualsTest, AHealthBarScalesItsBarsAndHidesAtFullHealthUnlessAskedNotTo) {
  DamageableBehaviour& target = MakeDamageable(*engine, 100, 100);
  host::Entity& barEntity = engine->CreateEntity("HealthBar", &target.transform());
  host::Entity& fill = engine->CreateEntity("Fill", &barEntity.transform());
  host::Entity& background = engine->CreateEntity("Background", &barEntity.transform());
  // The bar stays inactive until its target and both bar transforms are set, so the component does
  // not wake with empty fields.
  barEntity.SetActive(false);
  HealthVisualizer& visualizer = barEntity.AddComponent<HealthVisualizer>();
  visualizer.damageableBehaviour = &target;
  visualizer.healthBar = &fill.transform();
  visualizer.backgroundBar = &background.transform();
  barEntity.SetActive(true);

  // 75 of 100 left gives the fill a width of 0.75, and the background takes the other 0.25. Only x
  // is scaled.
  target.TakeDamage(25, {}, nullptr);
  EXPECT_TRUE(barEntity.activeSelf());
  EXPECT_EQ(fill.transform().localScale(), glm::vec3(0.75f, 1, 1));
  EXPECT_EQ(background.transform().localScale(), glm::vec3(0.25f, 1, 1));

  target.configuration.IncreaseHealth(25);  // exactly full: hidden
  EXPECT_FALSE(barEntity.activeSelf());
  // The bar's entity is inactive at this point, so the visualizer has to keep its subscription
  // while hidden or it could never show itself again.
  target.TakeDamage(0.5f, {}, nullptr);  // any lower value: shown again
  EXPECT_TRUE(barEntity.activeSelf());

  visualizer.showWhenFull = true;
  // Healing 99.5 by 1 reaches the maximum, where the bar would hide if the flag were not set.
  target.configuration.IncreaseHealth(1);
  EXPECT_TRUE(barEntity.activeSelf());
}

TEST_F(HealthVisualsTest, AHealthBarFacesTheMainCamera) {
  host::Entity& cameraEntity = engine->CreateEntity("Camera");
  // The visualizer is given no camera; the tag is what makes this one the main camera.
  cameraEntity.set_tag(host::Camera::k_MainCameraTag);
  cameraEntity.AddComponent<host::Camera>();
  // Pitch and yaw are both turned, so a bar left in its default direction cannot pass.
  cameraEntity.transform().set_eulerAngles({30, 45, 0});
  HealthVisualizer& visualizer = engine->CreateEntity("Bar").AddComponent<HealthVisualizer>();
  Step();
  const glm::vec3 facing = visualizer.transform().forward();
  // The bar looks against the camera's viewing direction, so the two forward vectors are opposite.
  // The rotation goes through float arithmetic, hence the small tolerance.
  const glm::vec3 expected = -cameraEntity.transform().forward();
  EXPECT_NEAR(facing.x, expected.x, 1e-5f);
  EXPECT_NEAR(facing.y, expected.y, 1e-5f);
  EXPECT_NEAR(facing.z, expected.z, 1e-5f);
}

}  // namespace
