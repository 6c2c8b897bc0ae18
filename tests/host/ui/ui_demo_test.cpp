// The shipped UI_Demo scene, played with its example script: what `drakeward run --scene UI_Demo
// --script tests/host/ui/ui_demo_script.json` shows, checked.

#include <gtest/gtest.h>

#include "host/content/scene_manager.h"
#include "host/render/register_render_types.h"
#include "host/input/input_script.h"
#include "host/ui/image.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"
#include "host/ui/widget_locator.h"
#include "ui_fixture.h"

namespace {

class UiDemoTest : public ui_testing::UiTest {
 protected:
  UiDemoTest() { host::RegisterRenderTypes(host::TypeRegistry::Global()); }  // the scene's camera
  template <typename T>
  T& Widget(std::string_view path) {
    host::Entity* entity = engine->Find(path);
    EXPECT_NE(entity, nullptr) << path;
    return *entity->GetComponent<T>();
  }
};

TEST_F(UiDemoTest, TheExampleScriptDrivesEveryKindOfWidget) {
  host::Screen::SetSize(1280, 720);
  engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("UI_Demo");
  host::InputScriptPlayer player(host::InputScript::Load("tests/host/ui/ui_demo_script.json"),
                                 host::MakeWidgetResolver(*engine));
  while (engine->time().unscaledTime < 4.5) {
    player.Feed(input(), engine->time().unscaledTime);
    Step();
  }
  EXPECT_TRUE(player.finished());
  // The arrows went from the toggle up past the locked button to Drain, which Return pressed, back
  // down to the slider, and stepped the slider from the 0.25 it was dragged to.
  EXPECT_EQ(Widget<host::Text>("Canvas/Panel/Status").text, "Drained.");
  EXPECT_EQ(host::EventSystem::current()->currentSelectedGameObject()->name(), "Slider");
  EXPECT_NEAR(Widget<host::Slider>("Canvas/Panel/Slider").value(), 0.35f, 1e-3f);
  EXPECT_NEAR(Widget<host::Image>("Canvas/Panel/Gauge/Fill").fillAmount(), 0.35f, 1e-3f);
  EXPECT_FALSE(Widget<host::Toggle>("Canvas/Panel/Sound").isOn());
  EXPECT_FLOAT_EQ(Widget<host::Image>("Canvas/Panel/Sound/Box/Checkmark").tintAlpha(), 0.0f);
}

}  // namespace
