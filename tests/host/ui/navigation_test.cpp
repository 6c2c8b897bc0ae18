// Moving the selection with the arrow keys and submitting it with Return, as desktop menus do.

#include <gtest/gtest.h>

#include <map>

#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/slider.h"
#include "ui_fixture.h"

using host::KeyCode;

namespace {

class NavigationTest : public ui_testing::UiTest {
 protected:
  NavigationTest() : events(*MakeEventSystem().GetComponent<host::EventSystem>()), canvas(MakeCanvas()) {}

  host::Button& MakeButton(host::Entity& parent, const std::string& name, glm::vec2 at) {
    host::Entity& e = MakeWidget(parent, name, {at.x, at.y, 80, 40});
    e.AddComponent<host::Image>();
    host::Button& button = e.AddComponent<host::Button>();
    button.onClick.AddListener([this, name] { ++clicks[name]; });
    buttons[name] = &button;
    return button;
  }
  void Tap(KeyCode key) {
    input().Feed(host::InputEvent::Key(key, true));
    Step();
    input().Feed(host::InputEvent::Key(key, false));
    Step();
  }
  std::string Selected() const {
    const host::Entity* selected = events.currentSelectedGameObject();
    return selected ? selected->name() : "nothing";
  }
  // Selects `from`, presses the key once and answers where the selection went.
  std::string Move(const std::string& from, KeyCode key) {
    buttons.at(from)->Select();
    Tap(key);
    return Selected();
  }

  host::EventSystem& events;
  host::Entity& canvas;
  std::map<std::string, host::Button*> buttons;
  std::map<std::string, int> clicks;
};

// A  B  C        rows at y 400, 250 and 50 (a hidden canvas holds G at y 150)
// D  E  F(locked)
//    H
TEST_F(NavigationTest, ArrowKeysMoveToTheNearestDrawnInteractableSelectableThatWay) {
  MakeButton(canvas, "A", {100, 400});
  MakeButton(canvas, "B", {250, 400});
  MakeButton(canvas, "C", {400, 400});
  MakeButton(canvas, "D", {100, 250});
  MakeButton(canvas, "E", {250, 250});
  MakeButton(canvas, "F", {400, 250}).set_interactable(false);
  host::Entity& hidden = MakeWidget(canvas, "Hidden", {0, 0, 800, 600});
  hidden.AddComponent<host::Canvas>().set_enabled(false);
  MakeButton(hidden, "G", {250, 150});
  MakeButton(canvas, "H", {250, 50});
  Step();

  struct Case {
    const char* from;
    KeyCode key;
    const char* to;
  };
  const Case cases[] = {
      {"A", KeyCode::RightArrow, "B"}, {"B", KeyCode::RightArrow, "C"}, {"C", KeyCode::RightArrow, "C"},
      {"A", KeyCode::DownArrow, "D"},  {"D", KeyCode::UpArrow, "A"},    {"E", KeyCode::LeftArrow, "D"},
      {"E", KeyCode::RightArrow, "C"},  // F is locked: the nearest one that way is up there
      {"E", KeyCode::DownArrow, "H"},   // G is nearer but not drawn
      {"H", KeyCode::UpArrow, "E"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Move(c.from, c.key), c.to) << c.from << " " << host::KeyName(c.key);
}

TEST_F(NavigationTest, ExplicitHorizontalAndWrappingNavigationFollowTheirSettings) {
  host::Button& a = MakeButton(canvas, "A", {100, 400});
  host::Button& b = MakeButton(canvas, "B", {250, 400});
  host::Button& c = MakeButton(canvas, "C", {400, 400});
  MakeButton(canvas, "D", {100, 250});
  Step();
  b.navigation.mode = host::NavigationMode::Explicit;  // as level select wires its buttons
  b.navigation.selectOnLeft = &a;
  b.navigation.selectOnRight = buttons["D"];
  EXPECT_EQ(Move("B", KeyCode::RightArrow), "D");
  EXPECT_EQ(Move("B", KeyCode::DownArrow), "B");  // no explicit neighbour below
  a.navigation.mode = host::NavigationMode::Horizontal;
  EXPECT_EQ(Move("A", KeyCode::DownArrow), "A");
  EXPECT_EQ(Move("A", KeyCode::RightArrow), "B");
  c.navigation.mode = host::NavigationMode::Horizontal;
  c.navigation.wrapAround = true;
  EXPECT_EQ(Move("C", KeyCode::RightArrow), "A");  // the far end of its own row
  buttons["D"]->navigation.mode = host::NavigationMode::None;
  EXPECT_EQ(Move("A", KeyCode::DownArrow), "A");
}

TEST_F(NavigationTest, AHeldArrowRepeatsAndReturnSubmitsTheSelection) {
  for (int i = 0; i < 6; ++i) MakeButton(canvas, "Item" + std::to_string(i), {20.0f + 100.0f * i, 300});
  events.firstSelectedGameObject = &buttons["Item0"]->entity();
  Tap(KeyCode::RightArrow);  // nothing selected yet: the first one is
  EXPECT_EQ(Selected(), "Item0");

  engine->time().timeScale = 0.0f;  // repeats run on unscaled time
  input().Feed(host::InputEvent::Key(KeyCode::RightArrow, true));
  StepSeconds(0.65f);  // moves at once, after 0.4 s, then every 0.1 s
  input().Feed(host::InputEvent::Key(KeyCode::RightArrow, false));
  Step();
  EXPECT_EQ(Selected(), "Item4");

  Tap(KeyCode::Return);
  EXPECT_EQ(clicks["Item4"], 1);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(NavigationTest, ASelectedSliderStepsAlongItsDirectionAndNavigatesAcrossIt) {
  host::Entity& sliderEntity = MakeWidget(canvas, "Volume", {100, 400, 200, 20});
  sliderEntity.AddComponent<host::Image>();
  host::Slider& slider = sliderEntity.AddComponent<host::Slider>();
  MakeButton(canvas, "Back", {100, 300});
  Step();
  slider.Select();
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::RightArrow);
  EXPECT_NEAR(slider.value(), 0.2f, 1e-5f);
  Tap(KeyCode::LeftArrow);
  EXPECT_NEAR(slider.value(), 0.1f, 1e-5f);
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Selected(), "Back");
}

}  // namespace
