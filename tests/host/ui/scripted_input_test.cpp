/*
 * Plays JSON input scripts against small interfaces and checks what reaches the widgets. A script
 * is parsed into a player, which feeds the input system before each engine step, and the pointer
 * events then run handlers or the events configured in the scene data. Script targets are either
 * screen points or widget paths resolved against the live engine. The last test checks the error
 * raised for a path with no active widget.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/input/input_script.h"
#include "host/ui/image.h"
#include "host/ui/slider.h"
#include "host/ui/text.h"
#include "host/ui/widget_locator.h"
#include "ui_fixture.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ui_testing::PointerRecorder;
using ui_testing::UiTest;

namespace {

// A menu as scene data wires it: the button writes the label and fills the gauge through its
// configured click event; the slider's value drives the same gauge.
constexpr const char* k_Menu = R"([
  {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "PointerInputModule"}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [300, 40]},
      {"type": "Text", "id": "label", "text": "Waiting"}]},
    {"name": "Gauge", "components": [
      {"type": "RectTransform", "anchoredPosition": [250, 0], "sizeDelta": [100, 100]},
      {"type": "Image", "id": "gauge", "imageType": "Filled", "fillAmount": 0.0, "raycastTarget": false}]},
    {"name": "Start", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [160, 60]},
      {"type": "Image"},
      {"type": "Button", "onClick": [
        {"target": {"ref": "label"}, "method": "set_text", "argument": "Clicked!"},
        {"target": {"ref": "gauge"}, "method": "set_fillAmount", "argument": 0.25}]}]},
    {"name": "Volume", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, -150], "sizeDelta": [200, 20]},
      {"type": "Image"},
      {"type": "Slider", "onValueChanged": [{"target": {"ref": "gauge"}, "method": "set_fillAmount"}]}]}]}
])";

class ScriptedInputTest : public UiTest {
 protected:
  // Runs the script for the given stretch of unscaled time, counted from now, so one test can play
  // several scripts in a row. The stretch must outlast the script, or the finished() check at the
  // end fails.
  void Play(const std::string& script, float seconds) {
    host::InputScriptPlayer player(host::InputScript::Parse(host::Json::parse(script), "clicks.json"),
                                   host::MakeWidgetResolver(*engine));
    const double end = engine->time().unscaledTime + seconds;
    while (engine->time().unscaledTime < end) {
      // Fed before the step, so input that is due is seen by the frame about to run.
      player.Feed(input(), engine->time().unscaledTime);
      Step();
    }
    EXPECT_TRUE(player.finished());
  }
};

TEST_F(ScriptedInputTest, AScriptedClickOnAButtonRunsItsConfiguredEvent) {
  Load(k_Menu);
  const host::Text& label = *engine->Find("Canvas/Label")->GetComponent<host::Text>();
  const host::Image& gauge = *engine->Find("Canvas/Gauge")->GetComponent<host::Image>();
  // The button is 160 × 60 around (400, 300), so its lower edge is at y 270 and this point is 20
  // below it.
  Play(R"([{"at": 0.05, "click": [400, 250]}])", 0.2f);  // just beside the button
  EXPECT_EQ(label.text, "Waiting");
  Play(R"([{"at": 0.0, "click": "Canvas/Start"}])", 0.2f);
  EXPECT_EQ(label.text, "Clicked!");
  EXPECT_FLOAT_EQ(gauge.fillAmount(), 0.25f);
}

TEST_F(ScriptedInputTest, AScriptedDragMovesTheSliderAndItsEventReachesTheGauge) {
  Load(k_Menu);
  const host::Slider& slider = *engine->Find("Canvas/Volume")->GetComponent<host::Slider>();
  const host::Image& gauge = *engine->Find("Canvas/Gauge")->GetComponent<host::Image>();
  // The slider spans x 300 … 500 at y 150.
  Play(R"([{"at": 0.0, "drag": {"from": [320, 150], "to": [450, 150], "seconds": 0.25}}])", 0.5f);
  // (450 − 300) / 200 = 0.75 of the track.
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
  // The slider's configured event has no argument of its own, so the gauge receives the slider's
  // value.
  EXPECT_NEAR(gauge.fillAmount(), 0.75f, 1e-4f);
}

TEST_F(ScriptedInputTest, ScriptedDragAndClickArriveAsPointerEvents) {
  // This interface is built in code and needs its own event system; the menu scene brings one in
  // its data.
  MakeEventSystem();
  host::Entity& canvas = MakeCanvas();
  host::Entity& target = MakeWidget(canvas, "Target", {100, 100, 200, 100});
  target.AddComponent<host::Image>();
  PointerRecorder& recorder = target.AddComponent<PointerRecorder>();
  Play(R"([{"at": 0.0, "drag": {"from": "Canvas/Target", "to": [600, 500], "seconds": 0.2}},
           {"at": 0.5, "click": "Canvas/Target"}])", 0.7f);
  // The recorder folds consecutive drags into one entry, so the count does not depend on the
  // number of frames. Exit splits the run in two as the pointer leaves the target. The drag ends
  // outside the target, so its release gives no Click, and the later click has to enter again.
  EXPECT_THAT(recorder.journal, ElementsAre("Enter", "Down", "PotentialDrag", "BeginDrag", "Drag", "Exit", "Drag",
                                            "Up", "EndDrag", "Enter", "Down", "PotentialDrag", "Up", "Click"));
  EXPECT_EQ(recorder.lastDragPosition, glm::vec2(600, 500));
}

TEST_F(ScriptedInputTest, AWidgetPathThatDoesNotResolveNamesTheFileAndTheEntry) {
  Load(k_Menu);
  // The entity still exists, but an inactive one does not count as a match.
  engine->Find("Canvas/Start")->SetActive(false);
  try {
    // The valid first entry makes the failing one index 1, showing that entries are counted from
    // zero.
    Play(R"([{"at": 0.0, "move": [1, 1]}, {"at": 0.05, "click": "Canvas/Start"}])", 0.1f);
    // Reached only if nothing was thrown; an exception of another type is not caught here and
    // fails the test too.
    FAIL() << "expected an InputScriptError";
  } catch (const host::InputScriptError& error) {
    EXPECT_THAT(error.what(), HasSubstr("clicks.json: entry [1] (click at 0.05 s): no active widget at \"Canvas/Start\""));
  }
}

}  // namespace
