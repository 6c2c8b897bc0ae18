// Level1 in flight, drawn through the client's SceneView offscreen in a 16:9 window and on a phone
// held upright, and checked by sampling: the red dragon where the camera puts it, and the
// HUD's health and mana gauges and count panel in their corners.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/platform/gl_window.h"
#include "client/render/image.h"
#include "client/scene/scene_view.h"
#include "game/creature/dragon_autopilot.h"
#include "host/content/scene_manager.h"
#include "host/core/entity.h"
#include "host/creature/creature_controller.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "host/render/camera.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"
#include "temp_directory.h"

namespace {

using namespace client;

// Loads Level1, lets an autopilot fly the dragon for two seconds of stepped game time, then
// captures one frame and samples a few pixels of it. Each Screen is one parameter of the single
// test. The window and the SceneView are static and shared by the suite, while the engine and the
// data directory belong to each test. Positions and pixels are compared only after the capture,
// since capturing also steps the game.
struct Screen {
  std::string_view name;
  int width, height;
};

class DragonLevelRender : public testing_support::EngineTest, public ::testing::WithParamInterface<Screen> {
 protected:
  static void SetUpTestSuite() {
    // Set before the window is made, because SDL looks at this variable when it picks its video
    // driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      s_Window = std::make_unique<GlWindow>(WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      s_View = std::make_unique<SceneView>(RendererOptions{});
    } catch (const std::exception& error) {
      s_SetUpError = error.what();
    }
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the view goes while the window it draws into still exists.
    s_View.reset();
    s_Window.reset();
  }
  // A fatal failure here keeps the test body from running, so it never reaches a null s_View.
  void SetUp() override { ASSERT_TRUE(s_SetUpError.empty()) << s_SetUpError; }

  DragonLevelRender() {
    drakeward::RegisterAllTypes();
    host::Application::SetDataDirectory(m_Directory.path());
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
  }

  Image DrawAndCapture(int width, int height) {
    SceneView::SetScreenSize(width, height);
    // The drawing is a callback of the step, so a capture advances the game by k_Frame; read the
    // camera and the dragon after this call, not before.
    engine->Step(k_Frame, [&] { s_View->Draw(*engine, width, height); });
    Image image = s_View->renderer().Capture();
    if (const char* dir = std::getenv("DRAKEWARD_RENDER_TEST_OUT"))
      (void)WritePng(image, (std::filesystem::path(dir) / ("Level1" + std::string(GetParam().name) + ".png")).string());
    return image;
  }
  // The pixel (top-left origin) at a share of the picture's width and height from its top-left.
  static glm::u8vec4 At(const Image& image, float x, float y) {
    return image.At(static_cast<int>(x * static_cast<float>(image.width - 1)),
                    static_cast<int>(y * static_cast<float>(image.height - 1)));
  }

  Core::Data::Testing::TempDirectory m_Directory;
  static inline std::unique_ptr<GlWindow> s_Window;
  static inline std::unique_ptr<SceneView> s_View;
  static inline std::string s_SetUpError;
};

// The channels are promoted to int, so doubling one cannot wrap at 255. Grey and white fail
// however bright they are: (200, 90, 60) passes, (200, 110, 60) does not.
bool IsRed(glm::u8vec4 c) { return c.r > 110 && c.r > 2 * c.g && c.r > 2 * c.b; }
bool IsBlue(glm::u8vec4 c) { return c.b > 150 && c.b > c.r + 60; }
bool IsDark(glm::u8vec4 c) { return c.r < 90 && c.g < 90 && c.b < 100; }

TEST_P(DragonLevelRender, ShowsTheDragonInFlightWithItsHud) {
  const Screen& screen = GetParam();
  SceneView::SetScreenSize(screen.width, screen.height);
  engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("Level1");
  DragonAutopilot pilot;
  ASSERT_TRUE(pilot.Attach(*engine));
  StepSeconds(2.0f);
  host::CreatureController* dragon = pilot.dragon();
  ASSERT_TRUE(dragon->isFlying());
  ASSERT_GT(dragon->transform().position().y, 2.0f);

  const Image image = DrawAndCapture(screen.width, screen.height);
  ASSERT_EQ(image.width, screen.width);
  const host::Camera* camera = host::Camera::main();
  ASSERT_NE(camera, nullptr);
  const glm::vec3 body = camera->WorldToScreenPoint(dragon->bodyCenter());
  // Screen points count y up from the bottom and image rows count down from the top: in a 360 px
  // high picture, y 200 is row 159.
  const glm::u8vec4 dragonPixel = image.At(static_cast<int>(body.x), screen.height - 1 - static_cast<int>(body.y));
  EXPECT_TRUE(IsRed(dragonPixel)) << "the dragon's body: " << int(dragonPixel.r) << "," << int(dragonPixel.g) << ","
                                  << int(dragonPixel.b);
  pilot.Detach();

  // The HUD is laid out on a 1280 × 720 reference scaled to the screen: gauges top left, the counts
  // panel top right, both 20 reference pixels in.
  const float scale = std::pow(screen.width / 1280.0f, 0.5f) * std::pow(screen.height / 720.0f, 0.5f);
  // Both screens have the same area, so the scale is about 0.5 for each and hud(120, 33) reads
  // near pixel (60, 16).
  const auto hud = [&](float x, float y) {
    return image.At(static_cast<int>(x * scale), static_cast<int>(y * scale));
  };
  EXPECT_TRUE(IsRed(hud(120, 33))) << "the health gauge";
  EXPECT_TRUE(IsBlue(hud(150, 67))) << "the mana gauge";
  // Measured from the right edge, where the panel is anchored: about 90 px in, and 66 px down.
  const glm::u8vec4 panel = image.At(screen.width - 1 - static_cast<int>(180 * scale), static_cast<int>(132 * scale));
  EXPECT_TRUE(IsDark(panel)) << "the counts panel";
}

INSTANTIATE_TEST_SUITE_P(Screens, DragonLevelRender,
                         ::testing::Values(Screen{"Landscape", 640, 360}, Screen{"Portrait", 360, 640}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
