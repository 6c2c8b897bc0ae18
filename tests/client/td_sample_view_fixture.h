#pragma once
// Draws the shipped tower-defence level TD_Sample offscreen through the client, past its intro, in a
// window of a given shape (a 16:9 window, a phone held upright). DRAKEWARD_RENDER_TEST_OUT=DIR keeps
// each frame as DIR/<prefix><shape>.png to look at.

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
#include "register_all_types.h"
#include "support/engine_fixture.h"

namespace client_tests {

struct Shape {
  const char* name;
  int width, height;
};

inline std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) { return info.param.name; }

class TDSampleViewTest : public testing_support::EngineTest, public ::testing::WithParamInterface<Shape> {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      s_Window = std::make_unique<client::GlWindow>(
          client::WindowOptions{.width = 64, .height = 64, .visible = false, .vsync = false});
      s_View = std::make_unique<client::SceneView>(
          client::RendererOptions{.spriteDirectory = (host::Content::root() / "sprites").string()});
    } catch (const std::exception& error) {
      s_SetUpError = error.what();
    }
  }
  static void TearDownTestSuite() {
    s_View.reset();
    s_Window.reset();
  }
  void SetUp() override { ASSERT_TRUE(s_SetUpError.empty()) << s_SetUpError; }

  TDSampleViewTest() { drakeward::RegisterAllTypes(); }

  // Loads TD_Sample for a screen of the test's shape and steps it past its intro (4 s).
  void LoadPastTheIntro() {
    const Shape shape = GetParam();
    client::SceneView::SetScreenSize(shape.width, shape.height);
    host::Screen::SetSize(shape.width, shape.height);
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Sample");
    for (int i = 0; i < 240; ++i) Step();
  }
  // Steps one more frame, drawing it, and reads it back.
  client::Image DrawFrame(const std::string& pngPrefix) {
    const Shape shape = GetParam();
    engine->Step(k_Frame, [&] { s_View->Draw(*engine, shape.width, shape.height); });
    client::Image image = s_View->renderer().Capture();
    if (const char* dir = std::getenv("DRAKEWARD_RENDER_TEST_OUT"))
      (void)client::WritePng(image, (std::filesystem::path(dir) / (pngPrefix + shape.name + ".png")).string());
    return image;
  }

  static inline std::unique_ptr<client::GlWindow> s_Window;
  static inline std::string s_SetUpError;
  static inline std::unique_ptr<client::SceneView> s_View;
};

}  // namespace client_tests
