/*
 * Exercises toggles, buttons, sliders, layout groups and scroll views through simulated mouse
 * input and direct property changes. Tests build their widgets on a canvas at one pixel per unit,
 * feed the pointer or change a property, and then read back values, screen rectangles or the draw
 * list. Layout and drawing results are refreshed either by stepping a frame or by an explicit
 * Rebuild, so one of these has to come before the rectangles or colours are read. The expected
 * numbers follow from the sizes given in each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/layout/content_size_fitter.h"
#include "host/ui/layout/layout_element.h"
#include "host/ui/layout/layout_group.h"
#include "host/ui/rect_mask_2d.h"
#include "host/ui/scroll_rect.h"
#include "host/ui/slider.h"
#include "host/ui/toggle.h"
#include "host/ui/toggle_group.h"
#include "ui_fixture.h"

using ::testing::ElementsAre;
using ui_testing::UiTest;

namespace {

class WidgetTest : public UiTest {
 protected:
  // The base constructor has already made the engine, so the event system exists before a test
  // body adds its canvas.
  WidgetTest() { MakeEventSystem(); }
  // Presses, moves to the midpoint and releases, with a frame for each so that the press, the drag
  // and the release are handled separately. The release carries the end point itself, and widgets
  // follow the pointer that far although no move to it is fed.
  void Drag(glm::vec2 from, glm::vec2 to) {
    input().Feed(host::InputEvent::Button(host::MouseButton::Left, true, from));
    Step();
    input().Feed(host::InputEvent::Move((from + to) * 0.5f));
    Step();
    input().Feed(host::InputEvent::Button(host::MouseButton::Left, false, to));
    Step();
  }
  // The entity must have a RectTransform; the pointer is used unchecked.
  host::ScreenRect ScreenRectOf(host::Entity& e) { return e.GetComponent<host::RectTransform>()->screenRect(); }
};

TEST_F(WidgetTest, TogglesInAGroupAreOneOfManyAndTheOnOneCannotBeClickedOff) {
  host::Entity& canvas = MakeCanvas();
  host::ToggleGroup& group = canvas.AddComponent<host::ToggleGroup>();
  std::vector<host::Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    host::Entity& e = MakeWidget(canvas, "Toggle" + std::to_string(i), {100.0f + 100 * i, 100, 80, 80});
    e.AddComponent<host::Image>();
    host::Toggle& toggle = e.AddComponent<host::Toggle>();
    toggle.graphic = &MakeWidget(e, "Check", {0, 0, 80, 80}).AddComponent<host::Image>();
    // The check mark covers the whole toggle, so it is taken out of hit-testing and the toggle's
    // own image receives the click.
    toggle.graphic->raycastTarget = false;
    // The state is set before joining the group, so just one member is on as the group fills. The
    // listener is added last and records nothing from the setup.
    toggle.SetIsOnWithoutNotify(i == 0);
    toggle.set_group(&group);
    toggle.onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(&toggle);
  }
  // The centre of the second toggle, which spans x 200 to 280 and y 100 to 180.
  Click({240, 140});
  // The toggle that loses its place reports before the one that was clicked.
  EXPECT_THAT(changes, ElementsAre("0-", "1+"));
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  // The check mark of an off toggle is hidden through its alpha; its entity stays active.
  EXPECT_FLOAT_EQ(toggles[0]->graphic->tintAlpha(), 0.0f);
  Click({240, 140});  // clicking the one that is on leaves it on
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_EQ(changes.size(), 2u);

  // With this set, the same click that was ignored before turns the last toggle off.
  group.allowSwitchOff = true;
  Click({240, 140});
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(WidgetTest, TintsFadeOnUnscaledTimeWhileCodeChangesShowAtOnce) {
  host::Entity& canvas = MakeCanvas();
  host::Entity& e = MakeWidget(canvas, "Button", {100, 100, 200, 100});
  host::Image& image = e.AddComponent<host::Image>();
  host::Button& button = e.AddComponent<host::Button>();
  host::ColorBlock colors;
  // Black against the white normal colour makes the red channel a direct reading of the fade: 1 at
  // the start, 0 at the end.
  colors.highlightedColor = {0, 0, 0, 1};
  colors.fadeDuration = 0.2f;
  button.set_colors(colors);
  // Rebuilds the draw list without stepping time and returns the red actually drawn for the image.
  // The result is −1, which is no colour value, if the image is not in the list.
  const auto drawnRed = [&] {
    ui().Rebuild();
    for (const host::UiDrawEntry& entry : ui().drawList())
      if (entry.graphic == &image) return entry.color.r;
    return -1.0f;
  };
  engine->time().timeScale = 0.0f;  // a paused game: menus still fade

  MoveMouse({150, 150});
  // 0.1 of 0.2 seconds leaves red near 0.5. The tolerance covers the frame already stepped by
  // MoveMouse, which is 1/60 s or about 0.08 of the fade.
  StepSeconds(0.1f);
  EXPECT_NEAR(drawnRed(), 0.5f, 0.1f);  // half-way from white to black
  // About 0.25 seconds have now passed, more than the whole fade.
  StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(drawnRed(), 0.0f);
  EXPECT_FALSE(image.isFading());

  // No frame is stepped before the colour is read, so a fade would still show the old colour here.
  button.set_interactable(false);  // from code: at once
  EXPECT_FLOAT_EQ(drawnRed(), colors.disabledColor.r);
  button.set_interactable(true);
  colors.fadeDuration = 0.0f;
  button.set_colors(colors);
  MoveMouse({700, 500});  // leaving, with no fade set: at once
  EXPECT_FLOAT_EQ(drawnRed(), 1.0f);
}

TEST_F(WidgetTest, SliderFollowsThePointerAndDrivesItsFillAndHandle) {
  host::Entity& canvas = MakeCanvas();
  host::Entity& sliderEntity = MakeWidget(canvas, "Slider", {100, 100, 200, 20});
  sliderEntity.AddComponent<host::Image>();  // the track: what the pointer hits
  host::Slider& slider = sliderEntity.AddComponent<host::Slider>();
  host::Entity& fillArea = MakeWidget(sliderEntity, "FillArea", {0, 0, 200, 20});
  host::Entity& fill = MakeWidget(fillArea, "Fill", {0, 0, 0, 0});
  fill.AddComponent<host::Image>();
  host::Entity& handleArea = MakeWidget(sliderEntity, "HandleArea", {0, 0, 200, 20});
  host::Entity& handle = MakeWidget(handleArea, "Handle", {0, 0, 10, 20});
  handle.AddComponent<host::Image>();
  // With the pivot at mid-width, the handle's position is the point on the track that stands for
  // the value.
  handle.GetComponent<host::RectTransform>()->set_pivot({0.5f, 0});
  slider.fillRect = fill.GetComponent<host::RectTransform>();
  slider.handleRect = handle.GetComponent<host::RectTransform>();
  slider.set_minValue(0);
  slider.set_maxValue(10);
  slider.set_wholeNumbers(true);
  std::vector<float> values;
  slider.onValueChanged.AddListener([&values](float v) { values.push_back(v); });

  Drag({150, 110}, {251, 110});  // press at 2.5 → 3 (rounded), drag to 7.55 → 8
  EXPECT_FLOAT_EQ(slider.value(), 8.0f);
  // The press alone already changes the value, before any movement.
  EXPECT_EQ(values.front(), 3.0f);
  // 8 of 10 along a 200 wide track is 160, which puts the handle at 100 + 160 = 260.
  EXPECT_NEAR(ScreenRectOf(fill).width, 160.0f, 1e-3f);
  EXPECT_NEAR(handle.GetComponent<host::RectTransform>()->position().x, 260.0f, 1e-3f);

  Drag({150, 110}, {900, 110});  // past the end: clamped
  EXPECT_FLOAT_EQ(slider.value(), 10.0f);
  // Values set from code are clamped to the range as well, here up to the minimum of 0.
  slider.set_value(-4);
  EXPECT_FLOAT_EQ(slider.value(), 0.0f);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.0f);
}

struct LayoutCase {
  std::string name;
  std::string group;  // "horizontal", "vertical", "grid"
  // Switches both size control and forced expansion, on both axes; the grid does not use it.
  bool control;
  host::TextAnchor alignment;
  // The group sits at the screen's origin, so these can be compared with screen rectangles
  // directly.
  std::vector<host::ScreenRect> expected;  // children, relative to the group's bottom-left
};

class LayoutTable : public WidgetTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, GroupsPlaceTheirActiveChildren) {
  const LayoutCase& c = GetParam();
  host::Entity& canvas = MakeCanvas();
  host::Entity& groupEntity = MakeWidget(canvas, "Group", {0, 0, 300, 200});
  host::LayoutGroup* group = nullptr;
  if (c.group == "grid") {
    auto& grid = groupEntity.AddComponent<host::GridLayoutGroup>();
    grid.cellSize = {80, 50};
    grid.spacing = {10, 10};
    grid.constraint = host::GridConstraint::FixedColumnCount;
    grid.constraintCount = 2;
    group = &grid;
  } else {
    host::HorizontalOrVerticalLayoutGroup* line = nullptr;
    if (c.group == "horizontal") line = &groupEntity.AddComponent<host::HorizontalLayoutGroup>();
    else line = &groupEntity.AddComponent<host::VerticalLayoutGroup>();
    line->spacing = 10;
    line->childControlWidth = line->childControlHeight = c.control;
    line->childForceExpandWidth = line->childForceExpandHeight = c.control;
    group = line;
  }
  // The order is left, right, top, bottom, which leaves 300 − 10 = 290 by 200 − 20 = 180 for the
  // children.
  group->padding = {5, 5, 10, 10};
  group->childAlignment = c.alignment;
  std::vector<host::Entity*> children;
  for (int i = 0; i < 3; ++i) children.push_back(&MakeWidget(groupEntity, "Child" + std::to_string(i), {0, 0, 40, 30}));
  // Neither this child nor the ignored one may take up room. A fourth child in the centred row
  // would make it 4 × 40 + 3 × 10 = 190 wide and start it at x 55 instead of 80.
  MakeWidget(groupEntity, "Hidden", {0, 0, 40, 30}).SetActive(false);
  MakeWidget(groupEntity, "Ignored", {0, 0, 40, 30}).AddComponent<host::LayoutElement>().ignoreLayout = true;
  // Runs the layout without a frame; until then the children keep the rectangles they were made
  // with.
  ui().Rebuild();
  for (std::size_t i = 0; i < children.size(); ++i) {
    // Adds the child's name to a failure, as the checks are shared by the whole loop.
    SCOPED_TRACE(children[i]->name());
    const host::ScreenRect r = ScreenRectOf(*children[i]);
    EXPECT_NEAR(r.x, c.expected[i].x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected[i].y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected[i].width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected[i].height, 1e-3f);
  }
}

// Rows fill from the top while y counts upwards. In VerticalTopRight the first child is at 200 −
// 10 − 30 = 160 and the next at 160 − 10 − 30 = 120, with x at 300 − 5 − 40 = 255. The grid's
// second column starts at 5 + 80 + 10 = 95.
INSTANTIATE_TEST_SUITE_P(
    Table, LayoutTable,
    ::testing::Values(
        // Own sizes kept, the row centred in the padded area: 3 × 40 + 2 × 10 = 140 of 290.
        LayoutCase{"HorizontalCentred", "horizontal", false, host::TextAnchor::MiddleCenter,
                   {{80, 85, 40, 30}, {130, 85, 40, 30}, {180, 85, 40, 30}}},
        // Sizes controlled and expanded: (290 − 20) / 3 = 90 wide, 180 high.
        LayoutCase{"HorizontalExpanded", "horizontal", true, host::TextAnchor::UpperLeft,
                   {{5, 10, 90, 180}, {105, 10, 90, 180}, {205, 10, 90, 180}}},
        LayoutCase{"VerticalTopRight", "vertical", false, host::TextAnchor::UpperRight,
                   {{255, 160, 40, 30}, {255, 120, 40, 30}, {255, 80, 40, 30}}},
        // Two columns of 80 × 50 cells from the top-left.
        LayoutCase{"GridTwoColumns", "grid", false, host::TextAnchor::UpperLeft,
                   {{5, 140, 80, 50}, {95, 140, 80, 50}, {5, 80, 80, 50}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(WidgetTest, ContentSizeFitterGrowsAListAndTheScrollViewClampsItsContent) {
  host::Entity& canvas = MakeCanvas();
  host::Entity& view = MakeWidget(canvas, "View", {100, 100, 200, 100});
  view.AddComponent<host::Image>();
  view.AddComponent<host::RectMask2D>();
  host::ScrollRect& scroll = view.AddComponent<host::ScrollRect>();
  host::Entity& content = MakeWidget(view, "Content", {0, 0, 200, 0});
  host::RectTransform& contentRect = *content.GetComponent<host::RectTransform>();
  // Pinning the content's top-left corner to the view's makes the list grow downwards, and
  // anchoredPosition.y is then the distance scrolled.
  contentRect.set_anchorMin({0, 1});
  contentRect.set_anchorMax({0, 1});
  contentRect.set_pivot({0, 1});
  contentRect.set_anchoredPosition({0, 0});
  auto& list = content.AddComponent<host::VerticalLayoutGroup>();
  list.spacing = 10;
  list.childForceExpandHeight = false;
  // The content starts with height 0 and gets its real height from the fitter.
  content.AddComponent<host::ContentSizeFitter>().verticalFit = host::FitMode::PreferredSize;
  for (int i = 0; i < 5; ++i) MakeWidget(content, "Item" + std::to_string(i), {0, 0, 200, 50}).AddComponent<host::Image>();
  scroll.content = &contentRect;
  scroll.horizontal = false;
  // Clamping without inertia means the content neither overshoots nor glides on after the release,
  // so positions can be checked right after a drag.
  scroll.movementType = host::ScrollMovementType::Clamped;
  scroll.inertia = false;
  Step();
  EXPECT_NEAR(contentRect.rect().height, 290.0f, 1e-3f);  // 5 × 50 + 4 × 10
  // 1 is the top of the list and 0 the bottom.
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f, 1e-3f);

  // Items below the view are clipped away: not hit where the mask hides them.
  ui().Rebuild();
  // The view ends at y 100. The third item covers y 80 to 30, so the point is inside its rectangle
  // and misses only because of the mask.
  EXPECT_FALSE(ui().Raycast({150, 50}).isValid());
  // The last entry drawn is the last item, which lies wholly below the view.
  EXPECT_TRUE(ui().drawList().back().clipped);

  Drag({150, 120}, {150, 220});  // pull the list up by 100
  EXPECT_NEAR(contentRect.anchoredPosition().y, 100.0f, 1e-3f);
  // The drag asks for 400 more on top of 100, but the content can move only by what the view does
  // not show.
  Drag({150, 120}, {150, 520});  // far past the end: clamped at 290 − 100
  EXPECT_NEAR(contentRect.anchoredPosition().y, 190.0f, 1e-3f);
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-3f);
  scroll.set_verticalNormalizedPosition(1.0f);
  EXPECT_NEAR(contentRect.anchoredPosition().y, 0.0f, 1e-3f);
}

}  // namespace
