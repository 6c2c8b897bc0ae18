// What a damageable's hits and death look like: the hit flash that fades back, the destroyed look,
// and a health bar that grows to stay readable from far away.

#include <gtest/gtest.h>

#include "core/health/health_visualizer.h"
#include "core/health/hit_flash.h"
#include "core/health/register_types.h"
#include "health_journal.h"
#include "host/core/entity.h"
#include "host/input/screen.h"
#include "host/render/camera.h"
#include "host/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using Core::Health::DamageableBehaviour;
using Core::Health::HitFlash;
using health_testing::MakeDamageable;

class HitVisualsTest : public testing_support::EngineTest {
 protected:
  // Runs before each test body, so the health types are in the global registry before a test adds
  // components.
  HitVisualsTest() { Core::Health::RegisterCoreHealthTypes(host::TypeRegistry::Global()); }
};

// The first hit leaves 90 of 100 health and gives a flash that fades. The second takes the
// remaining 90, and its death look stays on through a further hit.
TEST_F(HitVisualsTest, AHitFlashesAndFadesBackAndDeathLeavesTheDestroyedLook) {
  DamageableBehaviour& base = MakeDamageable(*engine, 100, 100);
  host::Entity& keep = engine->CreateEntity("Keep", &base.transform());
  auto& renderer = keep.AddComponent<host::MeshRenderer>();
  renderer.material().set_color({0.7f, 0.7f, 0.7f, 1.0f});
  host::Entity& roof = engine->CreateEntity("Roof", &base.transform());
  host::Entity& ruins = engine->CreateEntity("Ruins", &base.transform());
  HitFlash& flash = base.entity().AddComponent<HitFlash>();
  flash.damageableBehaviour = &base;
  flash.renderers = {&renderer};
  flash.hideWhenDestroyed = {&roof};
  flash.showWhenDestroyed = {&ruins};
  // The flash's fields were filled in after AddComponent, so one frame passes before the first
  // check. By then the ruins are hidden although nothing has been hit.
  Step();
  EXPECT_FALSE(ruins.activeSelf());

  base.TakeDamage(10, {}, nullptr);
  // No step separates the hit from these checks: TakeDamage itself must raise the flash to 1 and
  // push the drawn red above the material's own 0.7.
  EXPECT_FLOAT_EQ(flash.flashAmount(), 1.0f);
  EXPECT_GT(renderer.drawnColor().r, 0.85f);
  Step(30);  // half a second: faded
  EXPECT_FLOAT_EQ(flash.flashAmount(), 0.0f);
  EXPECT_FLOAT_EQ(renderer.drawnColor().r, 0.7f);

  base.TakeDamage(90, {}, nullptr);
  EXPECT_TRUE(flash.isDestroyedLook());
  // The dark look is also in place before a step, with red under 0.3 where the undamaged material
  // draws 0.7.
  EXPECT_LT(renderer.drawnColor().r, 0.3f);
  EXPECT_FALSE(roof.activeSelf());
  EXPECT_TRUE(ruins.activeSelf());
  base.TakeDamage(5, {}, nullptr);  // the ruins do not flash
  EXPECT_FLOAT_EQ(flash.flashAmount(), 0.0f);
}

TEST_F(HitVisualsTest, AHealthBarFarFromTheCameraGrowsToItsMinimumWidthOnScreen) {
  host::Screen::SetSize(1280, 720);
  host::Entity& cameraEntity = engine->CreateEntity("Main Camera");
  cameraEntity.set_tag("MainCamera");
  host::Camera& camera = cameraEntity.AddComponent<host::Camera>();
  DamageableBehaviour& agent = MakeDamageable(*engine, 10, 10);
  host::Entity& bar = engine->CreateEntity("HealthBar", &agent.transform());
  bar.SetActive(false);
  auto& visualizer = bar.AddComponent<Core::Health::HealthVisualizer>();
  visualizer.damageableBehaviour = &agent;
  // The agent stays at 10 of 10 health throughout, so the bar has to be asked to show when full.
  visualizer.showWhenFull = true;
  visualizer.minimumScreenWidth = 40.0f;
  bar.SetActive(true);
  // Projects both ends of the bar's one-unit local width to the screen and measures the pixels
  // between them. TransformPoint includes the bar's scale, so any growth by the visualizer shows
  // in the result.
  const auto shownWidth = [&] {
    const glm::vec3 left = camera.WorldToScreenPoint(bar.transform().TransformPoint({-0.5f, 0, 0}));
    const glm::vec3 right = camera.WorldToScreenPoint(bar.transform().TransformPoint({0.5f, 0, 0}));
    return glm::distance(glm::vec2(left), glm::vec2(right));
  };
  // At a depth of 200 the unscaled bar would be narrower than 40 pixels, so the visualizer has to
  // enlarge it.
  agent.transform().set_position({0, 0, 200});
  Step();
  EXPECT_NEAR(shownWidth(), 40.0f, 0.5f);
  agent.transform().set_position({0, 0, 5});  // close: its own metre is wider than the minimum
  Step();
  // Brought close again, the bar must drop the earlier enlargement and return to a scale of
  // exactly 1.
  EXPECT_FLOAT_EQ(bar.transform().localScale().x, 1.0f);
  EXPECT_GT(shownWidth(), 40.0f);
}

}  // namespace
