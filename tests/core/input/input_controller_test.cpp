// The InputController's gestures from real host input: taps, holds and drags of mouse buttons and
// fingers with their thresholds and timing, and pinches.

#include "core/input/input_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/input/input_system.h"
#include "host/input/screen.h"
#include "support/engine_fixture.h"

namespace {

using Core::Input::InputController;
using Core::Input::PointerActionInfo;
using host::InputEvent;

// Each test feeds raw host events, steps frames so the controller can poll them, then compares the
// journal of raised events with the expected order.
class InputControllerTest : public testing_support::EngineTest {
 protected:
  InputControllerTest() {
    host::Screen::SetSize(800, 600);
    input().set_mousePresent(true);
    host::Entity& entity = engine->CreateEntity("Camera");
    controller = &entity.AddComponent<InputController>();
    // Fixed here because the mouse drag test moves by 4 and by 6 pixels to land on the threshold
    // and beyond it.
    controller->dragThresholdMouse = 4.0f;
    // Builds one subscriber per event. It journals the event's name and copies the pointer into
    // last, so a test can still read its flags after the step. The name is kept as a bare pointer,
    // which is fine for the string literals passed below.
    const auto record = [this](const char* name) {
      return [this, name](PointerActionInfo& pointer) {
        journal.push_back(name);
        last = pointer;
      };
    };
    controller->pressed.Subscribe(record("pressed"));
    controller->released.Subscribe(record("released"));
    controller->tapped.Subscribe(record("tapped"));
    controller->startedDrag.Subscribe(record("startedDrag"));
    controller->startedHold.Subscribe(record("startedHold"));
    // Drags and pinches can be raised frame after frame, so they are counted instead of journaled.
    // They leave last untouched.
    controller->dragged.Subscribe([this](PointerActionInfo&) { ++drags; });
    controller->pinched.Subscribe([this](Core::Input::PinchInfo) { ++pinches; });
    // One frame passes before any input, so a test's first event doesn't share a frame with the
    // controller's start.
    Step();
  }

  host::InputSystem& input() { return host::InputSystem::Of(*engine); }
  void Feed(const InputEvent& event) { input().Feed(event); }
  void Finger(InputEvent::Kind kind, int finger, glm::vec2 at) { Feed(InputEvent::Finger(kind, finger, at)); }

  InputController* controller = nullptr;
  std::vector<std::string> journal;
  PointerActionInfo last;
  int drags = 0;
  int pinches = 0;
};

// Press and release get a frame each. The tap is raised on the release, ahead of released itself.
TEST_F(InputControllerTest, AQuickClickIsATapBeforeItsRelease) {
  Feed(InputEvent::Button(host::MouseButton::Left, true, {100, 100}));
  Step();
  Feed(InputEvent::Button(host::MouseButton::Left, false, {100, 100}));
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"pressed", "tapped", "released"}));
}

// The pointer never moves, so the long press becomes a hold, and the later release brings released
// without tapped.
TEST_F(InputControllerTest, AStillPressHeldPastHoldTimeIsAHoldAndNoTap) {
  Feed(InputEvent::Button(host::MouseButton::Left, true, {100, 100}));
  Step(50);  // 0.83 s
  Feed(InputEvent::Button(host::MouseButton::Left, false, {100, 100}));
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"pressed", "startedHold", "released"}));
}

// 13 frames fall between the two limits: too long for a tap and too short for a hold. Such a press
// raises nothing but its press and release.
TEST_F(InputControllerTest, APressLongerThanTapTimeIsNoTap) {
  Feed(InputEvent::Button(host::MouseButton::Left, true, {100, 100}));
  Step(13);  // 0.217 s
  Feed(InputEvent::Button(host::MouseButton::Left, false, {100, 100}));
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"pressed", "released"}));
}

// A mouse button is a drag only once it has moved more than its threshold (4 here).
TEST_F(InputControllerTest, MouseDragStartsAboveItsThresholdAndEndsAHold) {
  Feed(InputEvent::Button(host::MouseButton::Left, true, {100, 100}));
  Step(50);
  Feed(InputEvent::Move({104, 100}));
  Step();
  EXPECT_EQ(drags, 0) << "4 px is the threshold itself";
  // Now 6 pixels from the press at x = 100, which is more than 4, so the drag starts. The same
  // frame already raises dragged, which is why this move and the one to 120 give a count of 2.
  Feed(InputEvent::Move({106, 100}));
  Step();
  Feed(InputEvent::Move({120, 100}));
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"pressed", "startedHold", "startedDrag"}));
  EXPECT_EQ(drags, 2);
  // These flags come from startedDrag, the last journaled event. The drag ended the hold, so
  // isHold is off while wasHold remembers it.
  EXPECT_TRUE(last.isDrag);
  EXPECT_FALSE(last.isHold);
  EXPECT_TRUE(last.wasHold);
  Feed(InputEvent::Button(host::MouseButton::Left, false, {120, 100}));
  Step();
  EXPECT_EQ(journal.back(), "released") << "a drag is no tap";
}

// A finger is a drag at exactly its threshold (5).
TEST_F(InputControllerTest, FingerDragStartsAtItsThresholdAndAQuickTouchIsATap) {
  Finger(InputEvent::Kind::TouchDown, 1, {200, 200});
  Step();
  // From 200 to 205 is exactly 5 pixels. An equal distance is enough for a finger, whereas the
  // mouse has to exceed its threshold.
  Finger(InputEvent::Kind::TouchMove, 1, {205, 200});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"pressed", "startedDrag"}));
  Finger(InputEvent::Kind::TouchUp, 1, {205, 200});
  Step();
  EXPECT_EQ(journal.back(), "released");
  // A lifted finger must no longer count as active once the frame that handles its release is
  // over.
  EXPECT_EQ(controller->activeTouchCount(), 0);

  // Cleared so that the second touch is judged alone: finger 2 goes down and up on one spot and
  // must give a tap.
  journal.clear();
  Finger(InputEvent::Kind::TouchDown, 2, {300, 300});
  Step();
  Finger(InputEvent::Kind::TouchUp, 2, {300, 300});
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"pressed", "tapped", "released"}));
}

// Two resting fingers raise no pinch in either of the first two frames. Moving only finger 2 by 20
// pixels, past the drag threshold, raises exactly one, and both fingers still count as active.
TEST_F(InputControllerTest, PinchFiresOnlyInFramesWhereOneOfTheFirstTwoFingersDrags) {
  Finger(InputEvent::Kind::TouchDown, 1, {200, 200});
  Finger(InputEvent::Kind::TouchDown, 2, {400, 200});
  Step();
  Step();
  EXPECT_EQ(pinches, 0);
  Finger(InputEvent::Kind::TouchMove, 2, {420, 200});
  Step();
  EXPECT_EQ(pinches, 1);
  EXPECT_EQ(controller->activeTouchCount(), 2);
}

// The same finger id touches three times. State left over from an earlier round would show as a
// missing tap or as a finger still active at the end.
TEST_F(InputControllerTest, PollingReusesFingerRecords) {
  for (int i = 0; i < 3; ++i) {
    Finger(InputEvent::Kind::TouchDown, 7, {100, 100});
    Step();
    Finger(InputEvent::Kind::TouchUp, 7, {100, 100});
    Step();
  }
  EXPECT_EQ(controller->activeTouchCount(), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "tapped"), 3);
}

}  // namespace
