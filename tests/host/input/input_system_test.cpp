/*
 * Checks how raw key, mouse and touch events turn into the per-frame state that game code polls.
 * Events are queued on the input system, a step applies them, and the static query functions are
 * then read. Several tests put more than one event into a frame, to show which are merged and
 * which wait for the next frame. Others cover key names, both in queries and in scene data, and
 * the errors for unknown ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/content/content_store.h"
#include "host/content/type_registry.h"
#include "host/core/errors.h"
#include "host/input/input.h"
#include "host/input/input_system.h"
#include "host/input/register_input_types.h"
#include "support/engine_fixture.h"

using testing_support::EngineTest;
using Kind = host::InputEvent::Kind;

namespace {

// A behaviour with a key in its data, as game behaviours have (a pause key, a hotkey).
struct Hotkey : host::Behaviour {
  host::KeyCode key = host::KeyCode::None;
};

class InputTest : public EngineTest {
 protected:
  host::InputSystem& input() { return host::InputSystem::Of(*engine); }
  // Feeds the events and steps one frame.
  void Frame(std::initializer_list<host::InputEvent> events = {}) {
    // Events are fed before the step so that this frame consumes them. Queries after the call see
    // the state of the frame just stepped.
    for (const host::InputEvent& e : events) input().Feed(e);
    Step();
  }
  // Puts the three queries into one text: "down held" in the frame of the press, "held" while it
  // lasts, "- up" in the frame of the release and "-" otherwise.
  std::string KeyState(host::KeyCode key) {
    return std::string(host::Input::GetKeyDown(key) ? "down " : "") + (host::Input::GetKey(key) ? "held" : "-") +
           (host::Input::GetKeyUp(key) ? " up" : "");
  }
};

TEST_F(InputTest, KeysAreDownHeldAndUpInTheFramesTheyChange) {
  using host::KeyCode;
  std::vector<std::string> frames;
  Frame({host::InputEvent::Key(KeyCode::Escape, true)});
  frames.push_back(KeyState(KeyCode::Escape));
  Frame();
  frames.push_back(KeyState(KeyCode::Escape));
  Frame({host::InputEvent::Key(KeyCode::Escape, false)});
  frames.push_back(KeyState(KeyCode::Escape));
  Frame();
  frames.push_back(KeyState(KeyCode::Escape));
  // Pressed and released between two frames: still seen as a press, then a release.
  Frame({host::InputEvent::Key(KeyCode::Alpha1, true), host::InputEvent::Key(KeyCode::Alpha1, false)});
  frames.push_back(KeyState(KeyCode::Alpha1));
  EXPECT_TRUE(host::Input::GetKeyDown("1"));
  // No new event is fed; the release held back from the previous frame is applied now.
  Frame();
  frames.push_back(KeyState(KeyCode::Alpha1));
  EXPECT_THAT(frames, ::testing::ElementsAre("down held", "held", "- up", "-", "down held", "- up"));
}

TEST_F(InputTest, KeyNamesIgnoreCaseAndUnknownNamesAndAxesAreArgumentErrors) {
  EXPECT_EQ(host::KeyFromName("Escape"), host::KeyCode::Escape);
  EXPECT_EQ(host::KeyFromName("left shift"), host::KeyCode::LeftShift);
  EXPECT_EQ(host::KeyName(host::KeyCode::Alpha0), "0");
  Step();
  try {
    host::Input::GetKeyDown("hyper");
    FAIL();
  } catch (const host::ArgumentError& error) {
    // The message repeats the name as it was given, so the caller can find the typing error.
    EXPECT_STREQ(error.what(), "Input Key named: hyper is unknown");
  }
  EXPECT_THROW(host::Input::GetAxis("Jump"), host::ArgumentError);
}

TEST_F(InputTest, SceneDataNamesKeysByTheirValueNamesAndAValueThatIsNoKeyIsNeverHeld) {
  host::TypeRegistry& registry = host::TypeRegistry::Global();
  host::RegisterInputTypes(registry);
  // The address of the type's type_info is the key here, so asking again for the same type
  // presents the same key.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&typeid(Hotkey)), [](host::TypeRegistry& r) {
    r.Type<Hotkey>("Tests.Hotkey").Base<host::Behaviour>().Field("key", &Hotkey::key);
  });
  // The argument is pasted into the JSON as it stands. A name therefore brings its own quotes,
  // while 999 without quotes arrives as a number.
  const auto load = [](const std::string& key) {
    host::StagedEntities staged = host::ContentStore::Current().StageEntities(
        host::Json::parse(R"([{"name": "Pause", "components": [{"type": "Tests.Hotkey", "key": )" + key + "}]}]"),
        "hud.json");
    // The key is returned by value, so it outlives the staged entities, which are local to this
    // lambda.
    return staged.roots[0]->GetComponent<Hotkey>()->key;
  };
  EXPECT_EQ(load("\"Escape\""), host::KeyCode::Escape);
  EXPECT_EQ(load("\"Alpha1\""), host::KeyCode::Alpha1);
  EXPECT_EQ(load("\"UpArrow\""), host::KeyCode::UpArrow);
  try {
    // "Esc" is not a value name. The error must give the file and list the names that are
    // accepted.
    load("\"Esc\"");
    FAIL() << "expected a content error";
  } catch (const host::ContentError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("hud.json"));
    EXPECT_THAT(error.what(), ::testing::HasSubstr("unknown value \"Esc\" of KeyCode (one of: None, Escape, Space"));
  }
  // Data may give an enum as a number: one that names no key reads as never pressed.
  const host::KeyCode noKey = load("999");
  // Even a press event for this value must not make it read as held.
  Frame({host::InputEvent::Key(noKey, true)});
  EXPECT_FALSE(host::Input::GetKey(noKey));
  // A negative value is tried as well, without any event behind it.
  EXPECT_FALSE(host::Input::GetKeyDown(static_cast<host::KeyCode>(-3)));
}

TEST_F(InputTest, MouseMovementAfterAPressWaitsForTheNextFrame) {
  // Three events arrive in one frame: a press at (10, 20), a move and a scroll. The move has to
  // wait so that the press keeps its position, and the scroll waits behind it to keep the order.
  Frame({host::InputEvent::Button(host::MouseButton::Left, true, {10, 20}), host::InputEvent::Move({50, 60}),
         host::InputEvent::Scroll({0, 2})});
  EXPECT_TRUE(host::Input::GetMouseButtonDown(0));
  EXPECT_EQ(input().mousePosition(), glm::vec2(10, 20));  // the press is seen where it happened
  EXPECT_EQ(input().mouseScrollDelta(), glm::vec2(0, 0));  // queued behind the held-back move
  Frame();
  EXPECT_FALSE(host::Input::GetMouseButtonDown(0));
  EXPECT_TRUE(host::Input::GetMouseButton(0));
  EXPECT_EQ(input().mousePosition(), glm::vec2(50, 60));
  // Measured from where the press was seen: 50 - 10 and 60 - 20.
  EXPECT_EQ(input().mouseDelta(), glm::vec2(40, 40));
  // The axis reports a tenth of the wheel movement, so 2 gives 0.2.
  EXPECT_FLOAT_EQ(host::Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  // Scrolling counts for one frame only, so the axis is back at 0 without further events.
  Frame();
  EXPECT_FLOAT_EQ(host::Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndTheFirstFingerDrivesTheMouse) {
  // The finger id is 4 while the touch is read at index 0: ids come from the events, indices from
  // the list of current touches.
  Frame({host::InputEvent::Finger(Kind::TouchDown, 4, {100, 100})});
  ASSERT_EQ(host::Input::touchCount(), 1);
  EXPECT_EQ(host::Input::GetTouch(0).phase, host::TouchPhase::Began);
  EXPECT_TRUE(host::Input::GetMouseButtonDown(0));
  // Both moves fall into one frame and add up to a single delta from (100, 100) to (130, 90). The
  // second finger goes down in the same frame without taking over the mouse position.
  Frame({host::InputEvent::Finger(Kind::TouchMove, 4, {110, 100}), host::InputEvent::Finger(Kind::TouchMove, 4, {130, 90}),
         host::InputEvent::Finger(Kind::TouchDown, 9, {400, 300})});
  ASSERT_EQ(host::Input::touchCount(), 2);
  EXPECT_EQ(host::Input::GetTouch(0).phase, host::TouchPhase::Moved);
  EXPECT_EQ(host::Input::GetTouch(0).deltaPosition, glm::vec2(30, -10));
  EXPECT_EQ(host::Input::GetTouch(1).fingerId, 9);
  EXPECT_EQ(host::Input::mousePosition(), glm::vec3(130, 90, 0));
  // Without a new event a finger that is still down turns Stationary.
  Frame();
  EXPECT_EQ(host::Input::GetTouch(0).phase, host::TouchPhase::Stationary);
  // A lifted and a cancelled finger both stay in the list for this frame, so that their last phase
  // can be read. They are gone after the next step.
  Frame({host::InputEvent::Finger(Kind::TouchUp, 4, {130, 90}), host::InputEvent::Finger(Kind::TouchCancel, 9, {400, 300})});
  EXPECT_EQ(host::Input::GetTouch(0).phase, host::TouchPhase::Ended);
  EXPECT_EQ(host::Input::GetTouch(1).phase, host::TouchPhase::Canceled);
  EXPECT_TRUE(host::Input::GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(host::Input::touchCount(), 0);
  // The list is empty by now, so even index 0 is out of range.
  EXPECT_THROW(host::Input::GetTouch(0), host::ArgumentOutOfRangeError);
}

}  // namespace
