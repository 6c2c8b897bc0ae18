/*
 * Feeds made-up mouse and touch input to small interfaces and checks which widget is hit, which
 * handlers run and what is drawn afterwards. The fixture supplies the event system, and a test
 * adds its own canvases and widgets before it sends input and steps frames. Results come back by
 * several routes: direct raycasts, click counters, a journal of pointer events, and the draw list,
 * whose last entry is the topmost graphic. Click counters are locals of the test that the button
 * listeners hold by reference. A changed widget takes effect only once a frame or an explicit
 * rebuild has run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/ui/button.h"
#include "host/ui/canvas_group.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "ui_fixture.h"

using ::testing::ElementsAre;
using ui_testing::PointerRecorder;
using ui_testing::UiTest;

namespace {

class EventSystemTest : public UiTest {
 protected:
  // Runs before the test body, so EventSystem::current() is there when the first click is fed.
  EventSystemTest() { MakeEventSystem(); }

  // A button with an image, counting its clicks.
  host::Button& MakeButton(host::Entity& parent, const std::string& name, host::ScreenRect r, int& clicks) {
    host::Entity& e = MakeWidget(parent, name, r);
    e.AddComponent<host::Image>();
    host::Button& button = e.AddComponent<host::Button>();
    // The listener keeps a reference, so the counter must outlive any click on the button. Several
    // buttons may share one counter.
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }
  std::string TopmostAt(glm::vec2 p) {
    // Widgets made or changed since the last frame are not placed yet. Rebuilding first lets a
    // test probe without stepping a frame.
    ui().Rebuild();
    const host::RaycastResult hit = ui().Raycast(p);
    return hit.isValid() ? hit.entity->name() : "nothing";
  }
};

TEST_F(EventSystemTest, OverlappingWidgetsAreHitInDrawOrderAndCanvasesBySortingOrder) {
  host::Entity& front = MakeCanvas("Front", 5);  // created first, drawn last
  host::Entity& back = MakeCanvas("Back", 0);
  int clicks = 0;
  MakeButton(back, "Lower", {100, 100, 200, 100}, clicks);
  MakeButton(back, "Upper", {150, 120, 200, 100}, clicks);  // later sibling: on top of Lower
  MakeButton(front, "Overlay", {280, 150, 100, 100}, clicks);

  // Lower covers x 100 to 300 and y 100 to 200, Upper x 150 to 350 and y 120 to 220, Overlay x 280
  // to 380 and y 150 to 250. The probes thus lie in one, two, three and none of them.
  EXPECT_EQ(TopmostAt({120, 110}), "Lower");
  EXPECT_EQ(TopmostAt({200, 150}), "Upper");
  EXPECT_EQ(TopmostAt({300, 190}), "Overlay");
  EXPECT_EQ(TopmostAt({700, 500}), "nothing");

  std::vector<host::RaycastResult> hits;
  ASSERT_EQ(ui().RaycastAll({290, 190}, hits), 3);
  EXPECT_EQ(hits[0].entity->name(), "Overlay");
  EXPECT_EQ(hits[1].entity->name(), "Upper");
  EXPECT_EQ(hits[2].entity->name(), "Lower");
  // The depth counts from the front of the hits: Lower is drawn first of the three, yet gets 2.
  EXPECT_EQ(hits[2].depth, 2);
}

TEST_F(EventSystemTest, ANestedCanvasThatOverridesSortingIsDrawnAndHitAmongTheRootCanvases) {
  host::Entity& back = MakeCanvas("Back", 0);
  host::Entity& front = MakeCanvas("Front", 5);
  host::Entity& panel = MakeWidget(back, "Panel", {100, 100, 300, 300});
  panel.AddComponent<host::CanvasGroup>().alpha = 0.5f;
  host::Entity& popup = MakeWidget(panel, "Popup", {50, 50, 100, 100});
  host::Canvas& popupCanvas = popup.AddComponent<host::Canvas>();
  popupCanvas.overrideSorting = true;
  popupCanvas.sortingOrder = 10;
  popup.AddComponent<host::Image>();
  MakeWidget(front, "Cover", {0, 0, 800, 600}).AddComponent<host::Image>();

  // Popup covers 150 to 250 both ways, inside Panel. Its order 10 beats the 5 of Front, though its
  // parent canvas has only 0.
  EXPECT_EQ(TopmostAt({200, 200}), "Popup");
  const host::UiDrawEntry& top = ui().drawList().back();
  EXPECT_EQ(top.graphic->entity().name(), "Popup");
  EXPECT_EQ(top.sortingOrder, 10);
  EXPECT_FLOAT_EQ(top.color.a, 0.5f);  // still faded by the panel it sits in
  std::vector<std::string> batches;
  for (const host::UiCanvasBatch& batch : ui().canvasBatches())
    batches.push_back(batch.canvas->entity().name() + " " + std::to_string(batch.entryCount));
  // Back has no entries, because Panel carries no graphic and the image of Popup is counted in the
  // batch of its own canvas.
  EXPECT_THAT(batches, ElementsAre("Back 0", "Front 1", "Popup 1"));

  // Popup now covers x 350 to 450. The probe at x 400 was outside its old place, so a stale
  // position would answer "Cover".
  panel.GetComponent<host::RectTransform>()->set_anchoredPosition({300, 100});  // it moves with its panel
  EXPECT_EQ(TopmostAt({400, 200}), "Popup");
  popupCanvas.overrideSorting = false;  // back in its place: under the cover
  EXPECT_EQ(TopmostAt({400, 200}), "Cover");
}

TEST_F(EventSystemTest, AGraphicOnTopBlocksTheClickUnlessItIsNoRaycastTarget) {
  host::Entity& canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas, "Button", {100, 100, 200, 100}, clicks);
  // Cover handles no clicks, but it comes later than Button and its graphic takes the hit. The
  // search for a handler goes up from Cover, not down to the sibling below it.
  host::Image& cover = MakeWidget(canvas, "Cover", {100, 100, 100, 100}).AddComponent<host::Image>();

  Click({150, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(host::EventSystem::current()->IsPointerOverGameObject());
  Click({250, 150});  // beside the cover
  EXPECT_EQ(clicks, 1);

  // Cover is still drawn; only the raycast skips it now.
  cover.raycastTarget = false;
  Click({150, 150});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AClickOnAChildGraphicGoesToTheNearestHandlerAbove) {
  host::Entity& canvas = MakeCanvas();
  int clicks = 0;
  host::Button& button = MakeButton(canvas, "Button", {100, 100, 200, 100}, clicks);
  MakeWidget(button.entity(), "Label", {10, 10, 50, 20}).AddComponent<host::Text>().text = "Buy";
  // The point is inside Label, which spans 110 to 160 by 110 to 130. The text is hit first and has
  // no click handler, so the click climbs to its parent.
  Click({120, 120});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NonInteractableButtonCatchesTheClickAndDoesNothing) {
  host::Entity& canvas = MakeCanvas();
  int lowerClicks = 0, upperClicks = 0;
  MakeButton(canvas, "Lower", {100, 100, 200, 100}, lowerClicks);
  host::Button& upper = MakeButton(canvas, "Upper", {100, 100, 200, 100}, upperClicks);
  upper.set_interactable(false);

  Click({150, 150});
  EXPECT_EQ(upperClicks, 0);
  EXPECT_EQ(lowerClicks, 0);
  EXPECT_EQ(upper.currentSelectionState(), host::SelectionState::Disabled);
  // Upper is the last sibling, so its image is the last entry drawn.
  const host::UiDrawEntry& drawn = ui().drawList().back();
  EXPECT_EQ(drawn.graphic, upper.targetGraphic.Get());
  EXPECT_EQ(drawn.color, upper.colors().disabledColor);

  upper.set_interactable(true);
  Click({150, 150});
  EXPECT_EQ(upperClicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupThatBlocksNothingLetsThePointerThrough) {
  host::Entity& canvas = MakeCanvas();
  int clicks = 0, panelClicks = 0;
  MakeButton(canvas, "Button", {100, 100, 200, 100}, clicks);
  host::Entity& panel = MakeWidget(canvas, "Panel", {0, 0, 400, 300});
  panel.AddComponent<host::Image>();
  host::CanvasGroup& group = panel.AddComponent<host::CanvasGroup>();
  // The setting reaches the whole subtree: PanelButton lies exactly over Button, and yet Button
  // gets the click.
  group.blocksRaycasts = false;
  group.alpha = 0.5f;
  MakeButton(panel, "PanelButton", {100, 100, 200, 100}, panelClicks);

  Click({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panelClicks, 0);
  MoveMouse({350, 250});  // over the panel only
  EXPECT_FALSE(host::EventSystem::current()->IsPointerOverGameObject());
  EXPECT_FLOAT_EQ(ui().drawList().back().color.a, 0.5f);

  // Blocking and reacting are separate settings. PanelButton takes the hit again but may not act
  // on it, so neither counter moves.
  group.blocksRaycasts = true;
  group.interactable = false;
  Click({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panelClicks, 0);
  EXPECT_TRUE(host::EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, HiddenCanvasDestroyedAndDeactivatedWidgetsAreNotHit) {
  host::Entity& canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas, "Button", {100, 100, 200, 100}, clicks);
  host::Entity& panel = MakeWidget(canvas, "Panel", {100, 100, 200, 100});
  host::Canvas& panelCanvas = panel.AddComponent<host::Canvas>();
  host::Entity& cover = MakeWidget(panel, "Cover", {0, 0, 200, 100});
  cover.AddComponent<host::Image>();

  Click({150, 150});
  EXPECT_EQ(clicks, 0);
  panelCanvas.set_enabled(false);  // a nested canvas hides its part of the tree
  Click({150, 150});
  EXPECT_EQ(clicks, 1);
  // The canvas is shown again first, so that the next click gets through only because Cover is
  // inactive.
  panelCanvas.set_enabled(true);
  cover.SetActive(false);
  Click({150, 150});
  EXPECT_EQ(clicks, 2);
  cover.SetActive(true);
  host::Destroy(cover);
  // Destruction waits for the end of the frame; without this step Cover could still take the
  // click.
  Step();
  Click({150, 150});
  EXPECT_EQ(clicks, 3);
}

TEST_F(EventSystemTest, PointerEventsArriveInOrderForAClickAndForADrag) {
  host::Entity& canvas = MakeCanvas();
  host::Entity& target = MakeWidget(canvas, "Target", {100, 100, 200, 100});
  target.AddComponent<host::Image>();
  PointerRecorder& recorder = target.AddComponent<PointerRecorder>();

  Click({150, 150});
  EXPECT_THAT(recorder.journal, ElementsAre("Enter", "Down", "PotentialDrag", "Up", "Click"));

  // The pointer still rests on the widget after the click, so the second journal starts with
  // "Down" and has no new "Enter".
  recorder.journal.clear();
  input().Feed(host::InputEvent::Button(host::MouseButton::Left, true, {150, 150}));
  Step();
  input().Feed(host::InputEvent::Move({155, 150}));  // inside the drag threshold
  Step();
  input().Feed(host::InputEvent::Move({400, 400}));  // out past the widget
  Step();
  input().Feed(host::InputEvent::Button(host::MouseButton::Left, false, {420, 400}));
  Step();
  // The 5 pixel move leaves no trace. The drag ends without a "Click", and "Up" comes before
  // "EndDrag".
  EXPECT_THAT(recorder.journal, ElementsAre("Down", "PotentialDrag", "Exit", "BeginDrag", "Drag", "Up", "EndDrag"));
  EXPECT_EQ(recorder.lastDragPosition, glm::vec2(420, 400));
  EXPECT_FALSE(host::EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TouchesAreSeparatePointersAndTheMouseIsIgnoredWhileFingersTouch) {
  host::Entity& canvas = MakeCanvas();
  int leftClicks = 0, rightClicks = 0;
  MakeButton(canvas, "Left", {0, 0, 100, 100}, leftClicks);
  MakeButton(canvas, "Right", {500, 0, 100, 100}, rightClicks);
  // Keeps the fingers from also acting as a mouse, which would add a pointer of its own.
  input().simulateMouseWithTouches = false;
  input().Feed(host::InputEvent::Finger(host::InputEvent::Kind::TouchDown, 3, {50, 50}));
  input().Feed(host::InputEvent::Finger(host::InputEvent::Kind::TouchDown, 7, {700, 500}));
  Step();
  host::EventSystem& events = *host::EventSystem::current();
  EXPECT_TRUE(events.IsPointerOverGameObject(3));
  EXPECT_FALSE(events.IsPointerOverGameObject(7));
  input().Feed(host::InputEvent::Finger(host::InputEvent::Kind::TouchUp, 3, {50, 50}));
  input().Feed(host::InputEvent::Finger(host::InputEvent::Kind::TouchUp, 7, {550, 50}));  // did not start on Right
  Step(2);
  EXPECT_EQ(leftClicks, 1);
  EXPECT_EQ(rightClicks, 0);
  // (50, 50) is still on Left, but a lifted finger is no longer a pointer.
  EXPECT_FALSE(events.IsPointerOverGameObject(3));
}

TEST_F(EventSystemTest, HoverAndPressShowInTheButtonTint) {
  host::Entity& canvas = MakeCanvas();
  int clicks = 0;
  host::Button& button = MakeButton(canvas, "Button", {100, 100, 200, 100}, clicks);
  host::ColorBlock colors;
  colors.highlightedColor = {1, 1, 0, 1};
  colors.pressedColor = {1, 0, 0, 1};
  button.set_colors(colors);
  // The tint multiplies the graphic's own colour. With blue at 1 and the others at 0.5,
  // highlighting gives (0.5, 0.5, 0) and pressing gives (0.5, 0, 0).
  button.targetGraphic->color = {0.5f, 0.5f, 1, 1};

  MoveMouse({150, 150});
  StepSeconds(colors.fadeDuration);  // the tints fade in
  EXPECT_EQ(ui().drawList().back().color, host::Color(0.5f, 0.5f, 0, 1));
  input().Feed(host::InputEvent::Button(host::MouseButton::Left, true, {150, 150}));
  // The press has to be handled before its fade can start, so this frame comes on top of the fade
  // time.
  Step();
  StepSeconds(colors.fadeDuration);
  EXPECT_EQ(ui().drawList().back().color, host::Color(0.5f, 0, 0, 1));
  input().Feed(host::InputEvent::Button(host::MouseButton::Left, false, {150, 150}));
  MoveMouse({700, 500});
  EXPECT_EQ(button.currentSelectionState(), host::SelectionState::Selected);  // clicked: selected
}

}  // namespace
