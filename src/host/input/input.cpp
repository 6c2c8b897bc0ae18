/*
 * Forwards static reads to the current InputSystem, fetched anew on each call, so no input state
 * is kept here. Overloads taking a name turn it into a KeyCode through ParseKey and then follow
 * the same path as the KeyCode ones. GetAxis builds its values from the same key and mouse state.
 */
#include "host/input/input.h"

#include <fmt/format.h>

#include "host/core/errors.h"

namespace host {
namespace {
// Const, so reads through it cannot alter input; the two functions that change state call
// InputSystem::Current() themselves.
const InputSystem& State() { return InputSystem::Current(); }
}  // namespace

KeyCode Input::ParseKey(std::string_view name) {
  // An unknown name throws instead of reading as a key that is not pressed, so a typo shows at
  // once.
  if (auto key = KeyFromName(name)) return *key;
  throw ArgumentError(fmt::format("Input Key named: {} is unknown", name), "name");
}

bool Input::GetKey(KeyCode key) { return State().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return State().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return State().GetKeyUp(key); }
bool Input::GetKey(std::string_view name) { return GetKey(ParseKey(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(ParseKey(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(ParseKey(name)); }
bool Input::anyKey() { return State().anyKey(); }
bool Input::anyKeyDown() { return State().anyKeyDown(); }

bool Input::mousePresent() { return State().mousePresent(); }
glm::vec3 Input::mousePosition() { return glm::vec3(State().mousePosition(), 0.0f); }
glm::vec2 Input::mouseScrollDelta() { return State().mouseScrollDelta(); }
bool Input::GetMouseButton(int button) { return State().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return State().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return State().GetMouseButtonUp(button); }

bool Input::touchSupported() { return State().touchSupported(); }
int Input::touchCount() { return State().touchCount(); }
Touch Input::GetTouch(int index) {
  const InputSystem& state = State();
  // Valid indices run from 0 to touchCount - 1, so with no touches every index throws.
  if (index < 0 || index >= state.touchCount())
    throw ArgumentOutOfRangeError(fmt::format("Index out of bounds: touch {} of {}", index, state.touchCount()),
                                  "index");
  return state.GetTouch(index);
}
bool Input::simulateMouseWithTouches() { return State().simulateMouseWithTouches; }
void Input::set_simulateMouseWithTouches(bool simulate) { InputSystem::Current().simulateMouseWithTouches = simulate; }

float Input::GetAxis(std::string_view axisName) {
  const InputSystem& state = State();
  // Each direction counts once, so Left and A together still give -1, while A and D together
  // cancel to 0.
  const auto keys = [&](KeyCode negative, KeyCode altNegative, KeyCode positive, KeyCode altPositive) {
    float value = 0.0f;
    if (state.GetKey(negative) || state.GetKey(altNegative)) value -= 1.0f;
    if (state.GetKey(positive) || state.GetKey(altPositive)) value += 1.0f;
    return value;
  };
  if (axisName == "Mouse ScrollWheel") return state.mouseScrollDelta().y * 0.1f;
  // A move of 25 pixels this frame reads as 2.5, so mouse axes are not limited to the -1 to 1
  // range.
  if (axisName == "Mouse X") return state.mouseDelta().x * 0.1f;
  if (axisName == "Mouse Y") return state.mouseDelta().y * 0.1f;
  if (axisName == "Horizontal") return keys(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (axisName == "Vertical") return keys(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  // Names match exactly, including case: "horizontal" ends up here.
  throw ArgumentError(fmt::format("Input Axis {} is not setup", axisName), "axisName");
}

void Input::ResetInputAxes() { InputSystem::Current().ResetInputAxes(); }

}  // namespace host
