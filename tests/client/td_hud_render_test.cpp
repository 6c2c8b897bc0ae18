// One frame of TD_Sample with its HUD, drawn offscreen in a 16:9 window and on a phone held
// upright, checked by sampling pixels where the interface says its widgets are.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/platform/gl_window.h"
#include "client/scene/scene_view.h"
#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/input/screen.h"
#include "host/platform/application.h"
#include "host/ui/widget_locator.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"
#include "tower_defense/level/level_manager.h"

namespace {

using namespace client;

struct Shape {
  const char* name;
  int width, height;
};

class TDHudRenderTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Shape> {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      s_Window = std::make_unique<GlWindow>(WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      s_View = std::make_unique<SceneView>(
          RendererOptions{.spriteDirectory = (host::Content::root() / "sprites").string()});
    } catch (const std::exception& error) {
      s_SetUpError = error.what();
    }
  }
  static void TearDownTestSuite() {
    s_View.reset();
    s_Window.reset();
  }
  void SetUp() override { ASSERT_TRUE(s_SetUpError.empty()) << s_SetUpError; }

  TDHudRenderTest() { drakeward::RegisterAllTypes(); }

  Image DrawLevel(int width, int height) {
    SceneView::SetScreenSize(width, height);
    host::Screen::SetSize(width, height);
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Sample");
    for (int i = 0; i < 240; ++i) Step();  // past the intro
    EXPECT_EQ(TowerDefense::Level::LevelManager::instance()->levelState(), TowerDefense::Level::LevelState::Building);
    engine->Step(k_Frame, [&] { s_View->Draw(*engine, width, height); });
    Image image = s_View->renderer().Capture();
    if (const char* dir = std::getenv("DRAKEWARD_RENDER_TEST_OUT"))
      (void)WritePng(image, (std::filesystem::path(dir) / (std::string("TDHud") + GetParam().name + ".png")).string());
    return image;
  }
  // The pixel at the centre of a widget, and where that is (bottom-left origin).
  glm::u8vec4 PixelOf(const Image& image, const std::string& path, glm::vec2* where = nullptr) {
    const auto point = host::FindWidgetScreenPoint(*engine, path);
    EXPECT_TRUE(point.has_value()) << path;
    if (!point) return {};
    if (where) *where = *point;
    return image.At(static_cast<int>(point->x), image.height - 1 - static_cast<int>(point->y));
  }

  static inline std::unique_ptr<GlWindow> s_Window;
  static inline std::string s_SetUpError;
  static inline std::unique_ptr<SceneView> s_View;
};

bool IsGold(glm::u8vec4 c) { return c.r > 200 && c.g > 150 && c.b < 110; }
bool IsOrange(glm::u8vec4 c) { return c.r > 170 && c.g > 70 && c.g < 160 && c.b < 80; }
bool IsRed(glm::u8vec4 c) { return c.r > 170 && c.g < 110 && c.b < 110; }
bool IsDark(glm::u8vec4 c) { return c.r < 80 && c.g < 80 && c.b < 100; }

TEST_P(TDHudRenderTest, ShowsTheHudAnchoredToTheScreensEdges) {
  const Shape shape = GetParam();
  const Image image = DrawLevel(shape.width, shape.height);
  ASSERT_EQ(image.width, shape.width);
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  glm::vec2 at;

  EXPECT_TRUE(IsGold(PixelOf(image, "Canvas/Currency/Coin", &at)));
  EXPECT_LT(at.x, w * 0.25f);
  EXPECT_GT(at.y, h * 0.85f) << "the money sits in the top-left corner";

  EXPECT_TRUE(IsRed(PixelOf(image, "Canvas/BaseHealth/Heart", &at)));
  EXPECT_GT(at.y, h * 0.85f);

  EXPECT_TRUE(IsDark(PixelOf(image, "Canvas/Pause", &at))) << "between the pause icon's bars";
  EXPECT_GT(at.x, w * 0.85f) << "pause in the top-right corner";

  EXPECT_TRUE(IsOrange(PixelOf(image, "Canvas/StartWave", &at))) << "the start-wave button shows in Building";
  EXPECT_NEAR(at.x, w * 0.5f, 2.0f);

  // Every tower of the library has a button along the bottom edge, each on screen.
  for (const char* tower : {"Mortar", "Missile", "Laser", "Frost", "Mine", "Dragonfire"}) {
    const std::string path = std::string("Canvas/Sidebar/") + tower;
    PixelOf(image, path + "/Icon", &at);
    EXPECT_GT(at.x, 0.0f) << path;
    EXPECT_LT(at.x, w) << path;
    EXPECT_LT(at.y, h * 0.2f) << path;
    EXPECT_TRUE(IsGold(PixelOf(image, path + "/Coin")) || std::string(tower) == "Dragonfire") << path;
  }
  EXPECT_FALSE(IsGold(PixelOf(image, "Canvas/Sidebar/Dragonfire/Coin"))) << "400 is more than the level has";
  PixelOf(image, "Canvas/Speed/FastForward", &at);
  EXPECT_GT(at.x, w * 0.75f) << "the speed controls on the right";
  EXPECT_LT(at.x, w);
}

INSTANTIATE_TEST_SUITE_P(Table, TDHudRenderTest,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"Portrait", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
