#include "core/input/camera_input_scheme.h"

#include "core/input/input_controller.h"
#include "host/core/log.h"
#include "host/input/input.h"

namespace Core::Input {

namespace {
constexpr const char* k_NoController = "[UI] Keyboard and Mouse UI requires InputController";
}

bool KeyboardMouseInput::shouldActivate() const {
  if (host::Input::touchCount() > 0) return false;
  if (host::Input::anyKey()) return true;
  const InputController* controller = InputController::instance();
  return controller && (controller->mouseButtonPressedThisFrame || controller->mouseMovedOnThisFrame);
}

void KeyboardMouseInput::OnEnable() {
  InputController* controller = InputController::instance();
  if (!controller) {
    host::Log::Error("{}", k_NoController);
    return;
  }
  controller->pressed.Subscribe(this, &KeyboardMouseInput::OnPress);
  controller->dragged.Subscribe(this, &KeyboardMouseInput::OnDrag);
  controller->spunWheel.Subscribe(this, &KeyboardMouseInput::OnWheel);
}

void KeyboardMouseInput::OnDisable() {
  InputController* controller = InputController::instance();
  if (!controller) return;
  controller->pressed.Unsubscribe(this, &KeyboardMouseInput::OnPress);
  controller->dragged.Unsubscribe(this, &KeyboardMouseInput::OnDrag);
  controller->spunWheel.Unsubscribe(this, &KeyboardMouseInput::OnWheel);
}

void KeyboardMouseInput::Update() {}

bool TouchInput::shouldActivate() const { return host::Input::touchCount() > 0; }

void TouchInput::OnEnable() {
  InputController* controller = InputController::instance();
  if (!controller) {
    host::Log::Error("{}", k_NoController);
    return;
  }
  controller->pressed.Subscribe(this, &TouchInput::OnPress);
  controller->released.Subscribe(this, &TouchInput::OnRelease);
  controller->dragged.Subscribe(this, &TouchInput::OnDrag);
  controller->pinched.Subscribe(this, &TouchInput::OnPinch);
}

void TouchInput::OnDisable() {
  InputController* controller = InputController::instance();
  if (!controller) return;
  controller->pressed.Unsubscribe(this, &TouchInput::OnPress);
  controller->released.Unsubscribe(this, &TouchInput::OnRelease);
  controller->dragged.Unsubscribe(this, &TouchInput::OnDrag);
  controller->pinched.Unsubscribe(this, &TouchInput::OnPinch);
}

void TouchInput::Update() {}

}  // namespace Core::Input
