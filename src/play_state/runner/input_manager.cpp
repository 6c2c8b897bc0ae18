/*
 * Turns pointer and keyboard state into touchX and touchY once a frame. Update() reads the first
 * finger, or the mouse when nothing touches, and hands it to Drag(), then hands the key axes to
 * Keys(). The order matters: Drag() updates isPressed first, and Keys() yields while it is set.
 * Both write the same two values, so m_KeysSteering records when the keys were the last to steer.
 */
#include "play_state/runner/input_manager.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/input/input.h"

namespace Kestrane {

namespace {

float Deflection(float pixels, float sensitivity) {
  // Tested first, so that a sensitivity of 0 still gives 0 at rest.
  if (pixels == 0.0f) return 0.0f;
  if (sensitivity <= 0.0f) return pixels > 0.0f ? 1.0f : -1.0f;
  // At a sensitivity of 100, 50 pixels give 0.5 and 250 pixels give 1.
  return std::clamp(pixels / sensitivity, -1.0f, 1.0f);
}

float KeyAxis(host::KeyCode negative, host::KeyCode negative2, host::KeyCode positive, host::KeyCode positive2) {
  // Opposite keys held together cancel out to 0.
  float axis = 0.0f;
  if (host::Input::GetKey(negative) || host::Input::GetKey(negative2)) axis -= 1.0f;
  if (host::Input::GetKey(positive) || host::Input::GetKey(positive2)) axis += 1.0f;
  return axis;
}

}  // namespace

void InputManager::Awake() {
  direction = Direction::None;
  if (!s_Instance) s_Instance = this;
}

void InputManager::Update() {
  bool pressed = false, released = false;
  glm::vec3 pointer = host::Input::mousePosition();
  if (host::Input::touchCount() > 0) {
    const host::Touch touch = host::Input::GetTouch(0);
    pointer = glm::vec3(touch.position, 0.0f);
    pressed = touch.phase == host::TouchPhase::Began;
    released = touch.phase == host::TouchPhase::Ended || touch.phase == host::TouchPhase::Canceled;
  } else {
    pressed = host::Input::GetMouseButtonDown(0);
    released = host::Input::GetMouseButtonUp(0);
  }
  Drag(pressed, released, pointer);
  using host::KeyCode;
  Keys(KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D),
       KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W));
}

void InputManager::Drag(bool pressedNow, bool releasedNow, const glm::vec3& pointer) {
  if (pressedNow) {
    // The press point becomes the reference, so the first frame of a drag gives no jump.
    prePos = pointer;
    isPressed = true;
  }
  // Handled after the press, so a press and release in one frame ends as released.
  if (releasedNow) {
    isPressed = false;
    touchX = touchY = 0.0f;
    return;
  }
  if (!isPressed) return;
  if (pointer != prePos) {
    touchX = Deflection(pointer.x - prePos.x, sensitivityX);
    touchY = Deflection(pointer.y - prePos.y, sensitivityY);
    // Moves along each frame, so the deflection measures this frame's movement and not the
    // distance from the press.
    prePos = pointer;
  } else {
    touchX = touchY = 0.0f;
  }
}

void InputManager::Keys(float keyX, float keyY) {
  if (isPressed) return;
  if (keyX != 0.0f || keyY != 0.0f) {
    touchX = keyX;
    touchY = keyY;
    m_KeysSteering = true;
  } else if (m_KeysSteering) {
    // Zeroed once when the keys are let go; after that, idle keys leave the values alone.
    touchX = touchY = 0.0f;
    m_KeysSteering = false;
  }
}

void InputManager::Register(host::TypeRegistry& registry) {
  registry.Type<InputManager>("_Kestrane.InputManager")
      .Base<host::Behaviour>()
      .Field("sensitivityX", &InputManager::sensitivityX)
      .Field("sensitivityY", &InputManager::sensitivityY);
}

}  // namespace Kestrane
