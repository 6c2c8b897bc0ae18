// What a player sees of a tower-defence level: drawn offscreen in a 16:9 window and on a phone
// held upright, the level camera frames the spawn gate and the home base, and faces turned from the
// sun stay readable.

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
#include "host/render/camera.h"
#include "host/render/render_settings.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"

namespace {

using namespace client;

struct Shape {
  const char* name;
  int width, height;
};

class TDLevelViewTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Shape> {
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

  TDLevelViewTest() { drakeward::RegisterAllTypes(); }

  Image DrawLevel(int width, int height) {
    SceneView::SetScreenSize(width, height);
    host::Screen::SetSize(width, height);
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Sample");
    for (int i = 0; i < 240; ++i) Step();  // past the intro banner; the camera has settled on its start view
    // At the host's default quality: a fresh save's level 0 draws the world at half size, where the
    // spawn's marker and the road beside it (2 mm apart) speckle into each other.
    host::QualitySettings::SetQualityLevel(host::QualityLevel::k_DefaultLevel);
    engine->Step(k_Frame, [&] { s_View->Draw(*engine, width, height); });
    Image image = s_View->renderer().Capture();
    if (const char* dir = std::getenv("DRAKEWARD_RENDER_TEST_OUT"))
      (void)WritePng(image, (std::filesystem::path(dir) / (std::string("TDView") + GetParam().name + ".png")).string());
    return image;
  }
  // The pixel showing a world point, which must lie on the screen.
  glm::u8vec4 PixelAt(const Image& image, const glm::vec3& world) {
    const host::Camera* camera = host::Camera::main();
    EXPECT_NE(camera, nullptr);
    if (!camera) return {};
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    const bool onScreen = screen.z > 0.0f && screen.x >= 0.0f && screen.x < static_cast<float>(image.width) &&
                          screen.y >= 0.0f && screen.y < static_cast<float>(image.height);
    EXPECT_TRUE(onScreen) << world.x << ", " << world.z << " shows at " << screen.x << ", " << screen.y;
    if (!onScreen) return {};
    return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
  }

  static inline std::unique_ptr<GlWindow> s_Window;
  static inline std::string s_SetUpError;
  static inline std::unique_ptr<SceneView> s_View;
};

TEST_P(TDLevelViewTest, TheStartViewShowsTheSpawnGateAndTheHomeBase) {
  const Image image = DrawLevel(GetParam().width, GetParam().height);
  // The spawn's red floor between the gate's pillars.
  const glm::u8vec4 spawn = PixelAt(image, {-25.0f, 0.0f, 0.0f});
  EXPECT_GT(spawn.r, spawn.g * 1.6f) << "spawn " << +spawn.r << " " << +spawn.g << " " << +spawn.b;
  // The blue ring in front of the home base's keep.
  const glm::u8vec4 base = PixelAt(image, {27.0f, 0.0f, -3.0f});
  EXPECT_GT(base.b, base.r + 40) << "base " << +base.r << " " << +base.g << " " << +base.b;
  // The east ridge's face turned from the sun reads as stone, not as a hole.
  const glm::u8vec4 shaded = PixelAt(image, {11.95f, 1.5f, -1.0f});
  EXPECT_GT(shaded.r + shaded.g + shaded.b, 3 * 60) << "shaded " << +shaded.r << " " << +shaded.g << " " << +shaded.b;
}

INSTANTIATE_TEST_SUITE_P(Table, TDLevelViewTest,
                         ::testing::Values(Shape{"Landscape", 1280, 720}, Shape{"PhoneUpright", 720, 1280}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
