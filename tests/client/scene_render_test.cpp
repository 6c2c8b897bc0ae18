// A small scene of host models drawn through the client's SceneView offscreen (SDL's offscreen
// driver on Mesa's software GL), checked by sampling pixels where the camera says things are: a red
// box left of a blue sphere on a green floor, a text label and a half-filled radial image on top.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/platform/gl_window.h"
#include "client/scene/scene_view.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/line_renderer.h"
#include "host/render/mesh_renderer.h"
#include "host/render/register_render_types.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/rect_transform.h"
#include "host/ui/register_ui_types.h"
#include "host/ui/text.h"
#include "support/engine_fixture.h"
#include "client/pixel_colours.h"

namespace {

using namespace client;

constexpr int k_Width = 320, k_Height = 180;

class SceneRenderTest : public testing_support::EngineTest {
 protected:
  // A window or renderer that cannot be made (no GL, a missing font) fails every test of the suite:
  // an exception here would only have them skipped.
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      s_Window = std::make_unique<GlWindow>(WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      s_View = std::make_unique<SceneView>(RendererOptions{});
    } catch (const std::exception& error) {
      s_SetUpError = error.what();
    }
  }
  void SetUp() override { ASSERT_TRUE(s_SetUpError.empty()) << s_SetUpError; }
  static void TearDownTestSuite() {
    s_View.reset();
    s_Window.reset();
  }

  SceneRenderTest() {
    host::RegisterRenderTypes(host::TypeRegistry::Global());
    host::RegisterUiTypes(host::TypeRegistry::Global());
    SceneView::SetScreenSize(k_Width, k_Height);
  }

  host::MeshRenderer& Mesh(const char* name, host::BuiltinMesh mesh, glm::vec3 position, glm::vec3 scale,
                           host::Color color) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position(position);
    entity.transform().set_localScale(scale);
    host::MeshRenderer& renderer = entity.AddComponent<host::MeshRenderer>();
    renderer.mesh = mesh;
    renderer.material().set_color(color);
    return renderer;
  }

  // Camera at z = −7 looking along +z (the host's forward) and a little down; +x is to its right.
  void BuildWorld() {
    host::Entity& eye = engine->CreateEntity("Main Camera");
    eye.set_tag(host::Camera::k_MainCameraTag);
    eye.transform().set_position({0.0f, 3.0f, -7.0f});
    eye.transform().LookAt({0.0f, 0.5f, 0.0f});
    m_Camera = &eye.AddComponent<host::Camera>();
    m_Camera->fieldOfView = 50.0f;
    host::Entity& sun = engine->CreateEntity("Sun");
    sun.transform().set_eulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<host::Light>();
    Mesh("Floor", host::BuiltinMesh::Plane, {0, 0, 0}, {0.6f, 1, 0.6f}, {0.45f, 0.62f, 0.38f, 1});
    m_Box = &Mesh("Box", host::BuiltinMesh::Box, {-1.6f, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.15f, 0.12f, 1});
    Mesh("Ball", host::BuiltinMesh::Sphere, {1.6f, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, {0.15f, 0.3f, 0.92f, 1});
    // A beam across the front of the floor, drawn as a ribbon.
    host::LineRenderer& beam = engine->CreateEntity("Beam").AddComponent<host::LineRenderer>();
    const glm::vec3 ends[2] = {{-2.0f, 0.1f, -2.0f}, {2.0f, 0.1f, -2.0f}};
    beam.SetPositions(ends);
    beam.startWidth = beam.endWidth = 0.3f;
    beam.startColor = beam.endColor = {1.0f, 0.1f, 0.9f, 1.0f};
  }

  // A pixel-unit canvas with a label at the top-left and a radial gauge at the top-right.
  void BuildCanvas() {
    host::Entity& canvasEntity = engine->CreateEntity("Canvas");
    canvasEntity.AddComponent<host::Canvas>();
    const auto widget = [&](const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) -> host::Entity& {
      host::Entity& entity = engine->CreateEntity(name, &canvasEntity.transform());
      host::RectTransform& rect = entity.AddComponent<host::RectTransform>();
      rect.set_anchorMin(anchor);
      rect.set_anchorMax(anchor);
      rect.set_pivot(anchor);
      rect.set_anchoredPosition(position);
      rect.set_sizeDelta(size);
      return entity;
    };
    host::Image& panel = widget("Panel", {0, 1}, {8, -8}, {150, 34}).AddComponent<host::Image>();
    panel.color = {0.08f, 0.1f, 0.16f, 0.9f};
    host::Text& label = widget("Label", {0, 1}, {8, -8}, {150, 34}).AddComponent<host::Text>();
    label.text = "Wave 3/10";
    label.fontSize = 20;
    label.fontStyle = host::FontStyle::Bold;
    label.alignment = host::TextAnchor::MiddleCenter;
    label.color = {1.0f, 0.95f, 0.7f, 1.0f};
    // Radial 360 from the top, clockwise, half full: the right half shows.
    host::Image& gauge = widget("Gauge", {1, 1}, {-10, -10}, {60, 60}).AddComponent<host::Image>();
    gauge.sprite = "Circle";
    gauge.type = host::ImageType::Filled;
    gauge.fillMethod = host::FillMethod::Radial360;
    gauge.fillOrigin = 2;
    gauge.set_fillAmount(0.5f);
    gauge.color = {1.0f, 0.8f, 0.1f, 1.0f};
  }

  // A widget of `size` centred on the screen, turned and scaled by its transform.
  host::Entity& CentredWidget(const char* name, glm::vec2 size, float degrees, float scale, glm::vec2 offset = {}) {
    if (m_Canvas == nullptr) {
      m_Canvas = &engine->CreateEntity("Canvas");
      m_Canvas->AddComponent<host::Canvas>();
    }
    host::Entity& entity = engine->CreateEntity(name, &m_Canvas->transform());
    host::RectTransform& rect = entity.AddComponent<host::RectTransform>();
    rect.set_anchorMin({0.5f, 0.5f});
    rect.set_anchorMax({0.5f, 0.5f});
    rect.set_sizeDelta(size);
    rect.set_anchoredPosition(offset);
    entity.transform().set_localEulerAngles({0.0f, 0.0f, degrees});
    entity.transform().set_localScale({scale, scale, 1.0f});
    return entity;
  }

  Image DrawAndCapture() {
    engine->Step(k_Frame, [&] { s_View->Draw(*engine, k_Width, k_Height); });
    Image image = s_View->renderer().Capture();
    if (const char* dir = std::getenv("DRAKEWARD_RENDER_TEST_OUT")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      (void)WritePng(image, (std::filesystem::path(dir) / (std::string("Scene") + info->name() + ".png")).string());
    }
    return image;
  }

  // The pixel (top-left origin) the main camera puts a world point on.
  glm::u8vec4 PixelAt(const Image& image, glm::vec3 world) const {
    const glm::vec3 screen = m_Camera->WorldToScreenPoint(world);
    return image.At(static_cast<int>(screen.x), k_Height - 1 - static_cast<int>(screen.y));
  }

  static inline std::unique_ptr<GlWindow> s_Window;
  static inline std::string s_SetUpError;
  static inline std::unique_ptr<SceneView> s_View;
  host::Camera* m_Camera = nullptr;
  host::MeshRenderer* m_Box = nullptr;
  host::Entity* m_Canvas = nullptr;
};

using client_tests::IsBlue;
using client_tests::IsRed;
bool IsGreen(glm::u8vec4 c) { return c.g > c.r && c.g > c.b; }

TEST_F(SceneRenderTest, DrawsTheMeshesThroughTheMainCamera) {
  BuildWorld();
  const Image image = DrawAndCapture();
  ASSERT_EQ(image.width, k_Width);
  ASSERT_EQ(image.height, k_Height);
  const glm::vec3 box = m_Camera->WorldToScreenPoint({-1.6f, 0.5f, 0.0f});
  const glm::vec3 ball = m_Camera->WorldToScreenPoint({1.6f, 0.6f, 0.0f});
  ASSERT_LT(box.x, ball.x) << "the box is left of the sphere on screen";
  EXPECT_TRUE(IsRed(PixelAt(image, {-1.6f, 0.5f, 0.0f})));
  EXPECT_TRUE(IsBlue(PixelAt(image, {1.6f, 0.6f, 0.0f})));
  EXPECT_TRUE(IsGreen(PixelAt(image, {0.0f, 0.0f, -1.0f}))) << "the floor between and in front of them";
  const glm::u8vec4 beam = PixelAt(image, {0.0f, 0.1f, -2.0f});
  EXPECT_TRUE(beam.r > 200 && beam.b > 180 && beam.g < 90) << "the line renderer's ribbon";
  const glm::u8vec4 sky = image.At(k_Width / 2, 2);
  EXPECT_GT(sky.b, sky.r);

  // What is switched off does not show: the box's place shows what lies behind it.
  m_Box->entity().SetActive(false);
  EXPECT_FALSE(IsRed(PixelAt(DrawAndCapture(), {-1.6f, 0.5f, 0.0f})));
}

TEST_F(SceneRenderTest, DrawsTheCanvasOnTop) {
  BuildWorld();
  BuildCanvas();
  const Image image = DrawAndCapture();

  int bright = 0, dark = 0;
  for (int y = 12; y < 38; ++y)
    for (int x = 12; x < 154; ++x) {
      const glm::u8vec4 c = image.At(x, y);
      if (c.r > 200 && c.g > 190) ++bright;
      if (c.r < 70 && c.g < 70 && c.b < 90) ++dark;
    }
  EXPECT_GT(bright, 60) << "the label's glyphs";
  EXPECT_GT(dark, 1500) << "the panel behind them";

  // The gauge spans x 250..310, y 10..70 from the top-left.
  const glm::u8vec4 rightHalf = image.At(295, 40), leftHalf = image.At(265, 40);
  EXPECT_GT(rightHalf.r, 220);
  EXPECT_GT(rightHalf.g, 170);
  EXPECT_LT(rightHalf.b, 60);
  EXPECT_GT(leftHalf.b, 100) << "the sky shows through the unfilled half";
}

TEST_F(SceneRenderTest, DrawsTurnedAndScaledWidgetsAsTheirTransformSays) {
  // A bar 100 × 12 right of the centre, turned 30° counter-clockwise and scaled 1.5: 150 × 18.
  host::Image& bar = CentredWidget("Bar", {100, 12}, 30.0f, 1.5f, {70, 0}).AddComponent<host::Image>();
  bar.color = {1.0f, 0.5f, 0.0f, 1.0f};
  // A label left of the centre, turned the same way: it rises to the right.
  host::Text& label = CentredWidget("Label", {140, 24}, 30.0f, 1.0f, {-80, 0}).AddComponent<host::Text>();
  label.text = "Turned label";
  label.fontSize = 18;
  label.alignment = host::TextAnchor::MiddleCenter;
  label.color = {1.0f, 1.0f, 0.0f, 1.0f};
  const Image image = DrawAndCapture();

  const auto isBar = [](glm::u8vec4 c) { return c.r > 220 && c.g > 100 && c.g < 160 && c.b < 60; };
  const glm::vec2 centre(k_Width / 2 + 70, k_Height / 2);
  const glm::vec2 along(0.866f, -0.5f), across(0.5f, 0.866f);  // screen y runs down
  const auto at = [&](glm::vec2 p) { return image.At(static_cast<int>(p.x), static_cast<int>(p.y)); };
  for (const float t : {-68.0f, -35.0f, 35.0f, 68.0f}) EXPECT_TRUE(isBar(at(centre + along * t))) << "along, " << t;
  for (const float t : {-7.0f, 7.0f}) EXPECT_TRUE(isBar(at(centre + across * t))) << "across, " << t;
  // Inside the bar's upright bounds, but off the turned bar.
  for (const glm::vec2 off : {glm::vec2(-50, -35), glm::vec2(50, 35)})
    EXPECT_FALSE(isBar(at(centre + off))) << off.x << ", " << off.y;

  // The label's yellow glyphs: those left of its centre sit lower on screen than those right of it.
  const int labelX = k_Width / 2 - 80;
  double leftY = 0, rightY = 0;
  int leftCount = 0, rightCount = 0;
  for (int y = 0; y < k_Height; ++y)
    for (int x = 0; x < k_Width / 2; ++x)
      if (const glm::u8vec4 c = image.At(x, y); c.r > 200 && c.g > 200 && c.b < 90)
        (x < labelX ? (leftY += y, ++leftCount) : (rightY += y, ++rightCount));
  ASSERT_GT(leftCount, 20);
  ASSERT_GT(rightCount, 20);
  EXPECT_GT(leftY / leftCount - rightY / rightCount, 15.0);
}

// A second camera draws into its own viewport, in depth order, cleared by its clear flags: an inset
// at the top-right looks straight down on the red box over a magenta background.
TEST_F(SceneRenderTest, DrawsEveryCameraInItsViewportInDepthOrder) {
  struct Case {
    float insetDepth;
    host::CameraClearFlags insetClear;
    bool backgroundShows, boxShows;
  };
  const Case cases[] = {{1.0f, host::CameraClearFlags::SolidColor, true, true},
                        {-1.0f, host::CameraClearFlags::SolidColor, false, false},  // the main view covers it
                        {1.0f, host::CameraClearFlags::Depth, false, true}};      // drawn over the main view
  BuildWorld();
  host::Entity& above = engine->CreateEntity("Inset Camera");
  above.transform().set_position({-1.6f, 8.0f, 0.0f});
  above.transform().set_eulerAngles({90.0f, 0.0f, 0.0f});
  host::Camera& inset = above.AddComponent<host::Camera>();
  inset.fieldOfView = 30.0f;
  inset.rect = {0.6f, 0.6f, 0.4f, 0.4f};  // x 192..320, y 0..72 from the top-left
  inset.backgroundColor = {1.0f, 0.0f, 1.0f, 1.0f};
  const auto isMagenta = [](glm::u8vec4 c) { return c.r > 200 && c.b > 200 && c.g < 60; };
  for (const Case& c : cases) {
    inset.depth = c.insetDepth;
    inset.clearFlags = c.insetClear;
    const Image image = DrawAndCapture();
    const std::string what = "depth " + std::to_string(c.insetDepth) + ", clear " +
                             std::to_string(static_cast<int>(c.insetClear));
    EXPECT_EQ(isMagenta(image.At(195, 3)), c.backgroundShows) << what;
    EXPECT_EQ(IsRed(image.At(256, 36)), c.boxShows) << what;
    EXPECT_FALSE(isMagenta(image.At(185, 3))) << "left of the inset: " << what;
    EXPECT_TRUE(IsBlue(PixelAt(image, {1.6f, 0.6f, 0.0f}))) << "the main view: " << what;
  }
}

}  // namespace
