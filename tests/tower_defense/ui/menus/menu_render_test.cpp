// Every page of the main menu drawn by the client (SDL's offscreen driver, Mesa's software GL) in
// 16:9 and in a phone held upright, checked by sampling: the page's key widget shows its own colour
// at the centre of its screen rectangle, so a page that is hidden, off screen or covered fails.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "client/platform/gl_window.h"
#include "client/render/image.h"
#include "client/scene/scene_view.h"
#include "menu_fixture.h"
#include "tower_defense/ui/menus/tower_defense_main_menu.h"

namespace {

using TowerDefense::UI::HUD::TowerDefenseMainMenu;

struct PageCase {
  const char* name;
  // Called on the menu itself, so a case needs no clicks through other pages and fails only for
  // its own.
  void (TowerDefenseMainMenu::*open)();
  const char* widget;  // drawn in `color` at its centre
  glm::vec3 color;
};

struct Screen {
  const char* name;
  int width, height;
};

// Channels run from 0 to 1, like the sampled pixel once its bytes are divided by 255.
const glm::vec3 k_Accent{0.86f, 0.36f, 0.14f};
const glm::vec3 k_Button{0.22f, 0.27f, 0.42f};

// Each case is a page paired with a screen: 12 rows by 2 screens make 24 cases.
class MenuRender : public menu_testing::MenuTest,
                   public ::testing::WithParamInterface<std::tuple<PageCase, Screen>> {
 protected:
  static void SetUpTestSuite() {
    // This has to come before the window is made, as SDL reads the variable when its video starts;
    // the last argument replaces a driver already set outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // An exception is kept as text for SetUp, whose failed assertion skips the test body. Each
    // case then reports the reason instead of drawing through a null view.
    try {
      s_Window = std::make_unique<client::GlWindow>(
          client::WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      s_View = std::make_unique<client::SceneView>(client::RendererOptions{});
    } catch (const std::exception& error) {
      s_SetUpError = error.what();
    }
  }
  static void TearDownTestSuite() {
    // The view goes before the window, because its GL objects need the window's context while they
    // are released.
    s_View.reset();
    s_Window.reset();
  }
  void SetUp() override { ASSERT_TRUE(s_SetUpError.empty()) << s_SetUpError; }

  client::Image Draw(int width, int height) {
    // The drawing runs as a callback inside the engine's step, and the capture reads the finished
    // frame afterwards.
    engine->Step(k_Frame, [&] { s_View->Draw(*engine, width, height); });
    client::Image image = s_View->renderer().Capture();
    if (const char* dir = std::getenv("DRAKEWARD_RENDER_TEST_OUT")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = std::string("Menu") + info->name();
      // The name of a parameterised test holds a slash, which a path would take for a directory:
      // ThePageShowsItsKeyWidget/StartLandscape is written as
      // MenuThePageShowsItsKeyWidget_StartLandscape.png.
      for (char& c : name)
        if (c == '/') c = '_';
      (void)client::WritePng(image, (std::filesystem::path(dir) / (name + ".png")).string());
    }
    return image;
  }

  // Shared by the suite, so the window and the renderer are made once and not for each case.
  static inline std::unique_ptr<client::GlWindow> s_Window;
  static inline std::unique_ptr<client::SceneView> s_View;
  static inline std::string s_SetUpError;
};

TEST_P(MenuRender, ThePageShowsItsKeyWidget) {
  const auto& [page, screen] = GetParam();
  // Both sizes must be set before the scene opens, in place of the fixture's 1280x720, so that the
  // layout, the widget positions and the picture agree.
  host::Screen::SetSize(screen.width, screen.height);
  client::SceneView::SetScreenSize(screen.width, screen.height);
  Open("MainMenu");
  (engine->Find("Menu")->GetComponent<TowerDefenseMainMenu>()->*page.open)();
  Draw(screen.width, screen.height);  // the layout settles in the first frame
  const client::Image image = Draw(screen.width, screen.height);
  const std::optional<glm::vec2> at = host::MakeWidgetResolver(*engine)(page.widget);
  ASSERT_TRUE(at) << page.widget << " is not on screen";
  // These bounds also keep the pixel read below inside the image.
  ASSERT_GE(at->x, 0.0f);
  ASSERT_LT(at->x, static_cast<float>(screen.width));
  ASSERT_GE(at->y, 0.0f);
  ASSERT_LT(at->y, static_cast<float>(screen.height));
  // Widget positions count y upwards from the bottom, image rows downwards from the top. At a
  // height of 360, y = 100 reads row 360 - 1 - 100 = 259.
  const glm::u8vec4 pixel = image.At(static_cast<int>(at->x), screen.height - 1 - static_cast<int>(at->y));
  const glm::vec3 drawn = glm::vec3(pixel) / 255.0f;
  // The tolerance is about 30 of 255 steps, which allows for blending and rounding: an accent red
  // of 0.86 passes from 0.74 to 0.98, far from the 0.22 of a plain button.
  for (int channel = 0; channel < 3; ++channel)
    EXPECT_NEAR(drawn[channel], page.color[channel], 0.12f)
        << page.widget << " channel " << channel << " at (" << at->x << ", " << at->y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MenuRender,
    ::testing::Combine(
        ::testing::Values(
            PageCase{"Start", &TowerDefenseMainMenu::ShowStartMenuScreen, "Menu/StartMenu/Start", k_Accent},
            PageCase{"Main", &TowerDefenseMainMenu::ShowMainMenuScreen, "Menu/MainMenu/Buttons/Play", k_Accent},
            PageCase{"Mode", &TowerDefenseMainMenu::ShowModeMenu, "Menu/ModeSelect/Buttons/Hunting", k_Button},
            PageCase{"LevelSelect", &TowerDefenseMainMenu::ShowLevelSelectMenu, "Menu/LevelSelect/List/Level1", k_Button},
            PageCase{"Hunting", &TowerDefenseMainMenu::ShowHuntingLevels, "Menu/Hunting/List/Level1", k_Button},
            PageCase{"Options", &TowerDefenseMainMenu::ShowOptionsMenu, "Menu/Options/Master/Slider/FillArea/Fill", k_Accent},
            PageCase{"Dragons", &TowerDefenseMainMenu::ShowPlayerSelection, "Menu/Dragons/Back", k_Button},
            PageCase{"DragonsPlay", &TowerDefenseMainMenu::ShowPlayerSelection, "Menu/Dragons/Details/Play", k_Accent},
            PageCase{"SpinWheel", &TowerDefenseMainMenu::ShowSpinWheelMenu, "Menu/SpinWheel/Back", k_Button},
            PageCase{"Shop", &TowerDefenseMainMenu::ShowShopMenu, "Menu/Shop/Gold/Coin", {1.0f, 0.8f, 0.25f}},
            PageCase{"Loading", &TowerDefenseMainMenu::ShowLoadingMenu, "Menu/Loading/Bar", {0.2f, 0.23f, 0.33f}},
            PageCase{"Modal", &TowerDefenseMainMenu::OpenModelWindow, "ModalWindow/Window/Body", {0.13f, 0.15f, 0.24f}}),
        ::testing::Values(Screen{"Landscape", 640, 360}, Screen{"Portrait", 360, 640})),
    [](const auto& info) {
      // Page and screen names are joined, as in StartLandscape; the names must differ between
      // cases, which is why the dragon page's second row is called DragonsPlay.
      return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

}  // namespace
