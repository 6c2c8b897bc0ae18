// Renderers: shared and own materials, what the render world lists, trails and lines.
#include <gtest/gtest.h>

#include "host/content/content_store.h"
#include "host/content/instantiate.h"
#include "host/render/line_renderer.h"
#include "host/render/mesh_renderer.h"
#include "host/render/register_render_types.h"
#include "host/render/render_settings.h"
#include "host/render/render_world.h"
#include "host/render/trail_renderer.h"
#include "support/engine_fixture.h"

namespace {

// Checks what renderers hand to the drawing code: the material in effect, the render world's list,
// the points of trails and lines, and the scene-wide settings. Tests create entities in the
// fixture's engine, change components or entity state, and read the result back, with Step used
// where time matters, as for trails. Materials come in two kinds: a shared one that renderers
// point to, and an own copy that material() makes and that then takes the shared one's place in
// drawnColor.
class RendererTest : public testing_support::EngineTest {
 protected:
  // Registered first, as the test that loads from JSON finds "MeshRenderer" by its type name.
  RendererTest() { host::RegisterRenderTypes(host::TypeRegistry::Global()); }

  host::MeshRenderer& MakeBox() { return engine->CreateEntity("Box").AddComponent<host::MeshRenderer>(); }
};

TEST_F(RendererTest, SharedMaterialsChangeEveryUserAndOwnMaterialsOnlyTheirRenderer) {
  host::Material stone;
  stone.set_color({0.5f, 0.5f, 0.5f});
  host::MeshRenderer& a = MakeBox();
  host::MeshRenderer& b = MakeBox();
  a.set_sharedMaterial(&stone);
  b.set_sharedMaterial(&stone);

  stone.set_color(host::Color::red());  // a shared asset: both renderers follow
  EXPECT_EQ(a.drawnColor(), host::Color::red());
  EXPECT_EQ(b.drawnColor(), host::Color::red());

  // Calling material() is what makes the copy, so even a read through it parts the renderer from
  // the shared asset; sharedMaterial() does not.
  a.material().SetColor("_Color", host::Color::blue());  // a's own copy, made on first use
  a.material().SetVector("_OffSetV", {1, 2, 0, 0});
  EXPECT_TRUE(a.hasInstanceMaterial());
  EXPECT_EQ(a.drawnColor(), host::Color::blue());
  EXPECT_EQ(b.drawnColor(), host::Color::red());
  // The shared asset must be untouched, or b would have turned blue along with a.
  EXPECT_EQ(stone.color(), host::Color::red());
  EXPECT_EQ(a.material().GetVector("_OffSetV"), glm::vec4(1, 2, 0, 0));
  EXPECT_EQ(stone.GetVector("_OffSetV"), glm::vec4(0.0f)) << "absent properties read as zero";

  host::Material grass;
  a.set_sharedMaterial(&grass);  // swapping the shared material drops the own copy
  EXPECT_FALSE(a.hasInstanceMaterial());
  EXPECT_EQ(a.sharedMaterial(), &grass);
  // Stone and grass make two; making the own copy in between does not count as setting the shared
  // material.
  EXPECT_EQ(a.sharedMaterialSetCount(), 2);
}

TEST_F(RendererTest, AColourInDataGivesTheRendererItsOwnMaterialWhichCopiesCarry) {
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(R"([
      {"name": "Ball", "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
       "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": "#ff000080", "castShadows": false}]}])"),
                                                                            "level.json");
  engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
  auto* ball = staged.roots[0]->GetComponent<host::MeshRenderer>();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->mesh, host::BuiltinMesh::Sphere);
  EXPECT_FALSE(ball->castShadows);
  // The last two hex digits are alpha: 80 is 128, hence 128 / 255.
  EXPECT_EQ(ball->drawnColor(), host::Color(1, 0, 0, 128.0f / 255.0f));
  EXPECT_EQ(ball->bounds().center, glm::vec3(1, 2, 3));
  // The built-in sphere has a diameter of 1, so a scale of 2 gives bounds 2 wide, centred on the
  // entity.
  EXPECT_EQ(ball->bounds().size(), glm::vec3(2, 2, 2));

  host::Entity& copy = host::Instantiate(*staged.roots[0]);
  auto* copied = copy.GetComponent<host::MeshRenderer>();
  // Checked before material() is called below, since that call would make an own material and hide
  // a copy that came without one.
  ASSERT_TRUE(copied->hasInstanceMaterial());
  copied->material().set_color(host::Color::green());
  // Green has no red in it, so a material shared with the copy would show here as 0.
  EXPECT_EQ(ball->drawnColor().r, 1.0f) << "the copy has a material of its own";
}

TEST_F(RendererTest, TheRenderWorldListsWhatIsEnabledOnActiveEntities) {
  host::RenderWorld& world = *host::RenderWorld::Current();
  host::MeshRenderer& a = MakeBox();
  host::MeshRenderer& b = MakeBox();
  host::MeshRenderer& c = MakeBox();
  EXPECT_EQ(world.meshRenderers().size(), 3u);
  // Two different ways out of the list: a through its component, b through its entity. Both take
  // effect without a step.
  a.set_enabled(false);
  b.entity().SetActive(false);
  ASSERT_EQ(world.meshRenderers().size(), 1u);
  EXPECT_EQ(world.meshRenderers()[0], &c);
  // The renderer is destroyed with its entity, so c must not be used after this line.
  host::DestroyImmediate(&c.entity());
  EXPECT_TRUE(world.meshRenderers().empty());
  b.entity().SetActive(true);
  // Only b comes back; a is still disabled, and its entity being active is not enough.
  EXPECT_EQ(world.meshRenderers().size(), 1u);
}

TEST_F(RendererTest, TrailsRecordWhereTheEntityWentAndForgetPointsOlderThanTheirTime) {
  auto& trail = engine->CreateEntity("Missile").AddComponent<host::TrailRenderer>();
  // 0.55 lies between two multiples of the 0.1 step, so rounding does not decide when a point
  // expires.
  trail.time = 0.55f;
  trail.minVertexDistance = 0.5f;
  trail.maxPoints = 4;
  for (int i = 0; i < 3; ++i) {
    trail.transform().set_position({static_cast<float>(i), 0, 0});
    Step(1, 0.1f);
  }
  ASSERT_EQ(trail.positionCount(), 3);
  EXPECT_EQ(trail.GetPosition(0), glm::vec3(0, 0, 0));
  EXPECT_EQ(trail.GetPosition(2), glm::vec3(2, 0, 0));
  Step(1, 0.1f);  // not moved: no new point
  EXPECT_EQ(trail.positionCount(), 3);
  // After this loop the point at x = 1 is 0.5 s old and still within its time, so age alone would
  // leave five points, x = 1 to 5. The limit of 4 drops the oldest, which leaves x = 5 at index 3.
  for (int i = 3; i < 6; ++i) {
    trail.transform().set_position({static_cast<float>(i), 0, 0});
    Step(1, 0.1f);
  }
  EXPECT_EQ(trail.positionCount(), 4) << "the ring holds maxPoints";
  EXPECT_EQ(trail.GetPosition(3), glm::vec3(5, 0, 0));
  // Six steps outlast the newest point. The entity stands still meanwhile, and even an empty trail
  // gets no new point from that.
  Step(6, 0.1f);
  EXPECT_EQ(trail.positionCount(), 0);

  trail.transform().set_position({9, 0, 0});
  Step(1, 0.1f);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
  EXPECT_EQ(trail.clearCount(), 1);
  trail.emitting = false;
  trail.transform().set_position({20, 0, 0});
  // The move of 11 units is far beyond minVertexDistance, so only the emitting flag can keep the
  // point out.
  Step(1, 0.1f);
  EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(RendererTest, ALineCircleIsARingOfDiameterOneThatScalesWithItsEntity) {
  host::Entity& ring = engine->CreateEntity("Ring");
  // Kept inactive until circleSegments is set, so the ring can be built when the component wakes.
  ring.SetActive(false);
  auto& line = ring.AddComponent<host::LineRenderer>();
  line.circleSegments = 32;
  ring.transform().set_localScale(glm::vec3(10.0f));  // a range of 5
  ring.transform().set_position({1, 0, 1});
  ring.SetActive(true);
  // 32 points for 32 segments: the first is not repeated at the end, because loop closes the ring.
  ASSERT_EQ(line.positionCount(), 32);
  EXPECT_TRUE(line.loop);
  for (int i = 0; i < line.positionCount(); ++i)
    EXPECT_NEAR(glm::distance(line.GetWorldPosition(i), glm::vec3(1, 0, 1)), 5.0f, 1e-4f);

  line.set_positionCount(2);  // a beam
  // The entity still has its scale of 10 and its offset. In local space point 1 would come out at
  // (1, 10, 81); in world space it stays as given.
  line.useWorldSpace = true;
  line.SetPosition(0, {0, 1, 0});
  line.SetPosition(1, {0, 1, 8});
  // With two positions the valid indices are 0 and 1, so this call is reported in the log and the
  // test goes on.
  line.SetPosition(2, {0, 0, 0});
  EXPECT_EQ(line.GetWorldPosition(1), glm::vec3(0, 1, 8));
  EXPECT_EQ(log.lines().size(), 1u) << "the out-of-range index is reported";
}

TEST_F(RendererTest, SceneSettingsApplyWhenEnabledAndQualityLevelsStayInRange) {
  auto& settings = engine->CreateEntity("Environment").AddComponent<host::SceneRenderSettings>();
  EXPECT_TRUE(host::RenderSettings::fog());
  settings.fog = false;
  settings.fogColor = host::Color::red();
  // The component's values reach the global settings when it is enabled, so it is switched off and
  // on to apply the fields just changed.
  settings.set_enabled(false);
  settings.set_enabled(true);
  EXPECT_FALSE(host::RenderSettings::fog());
  host::RenderSettings::set_fogColor(host::Color::blue());  // game code may change it at run time
  EXPECT_EQ(host::RenderSettings::fogColor(), host::Color::blue());

  host::QualitySettings::SetQualityLevel(99, true);
  // 99 is beyond the last level and is clamped to it, just as -3 below is clamped to 0.
  EXPECT_EQ(host::QualitySettings::GetQualityLevel(), static_cast<int>(host::QualitySettings::names().size()) - 1);
  host::QualitySettings::SetQualityLevel(-3, false);
  EXPECT_EQ(host::QualitySettings::GetQualityLevel(), 0);
  EXPECT_FALSE(host::QualitySettings::lastApplyExpensiveChanges());
  // Out-of-range requests count as calls too, and lastApplyExpensiveChanges holds the flag of the
  // latest one.
  EXPECT_EQ(host::QualitySettings::setCount(), 2);
}

}  // namespace
