/*
 * Turns pointer, wheel, key and touch input into pans and zooms of a camera rig. Each scheme
 * subscribes to the InputController's events in OnEnable and drops them in OnDisable; the handlers
 * react to those events, while Update does the steps that need none, such as edge pan, flick and
 * zoom decay. Both zooms follow the same path: set the new distance, then shift the view in
 * proportion to the change, so it closes in on the cursor or the pinch midpoint.
 */
#include "core/input/camera_input_scheme.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/camera/camera_clock.h"
#include "core/camera/camera_rig.h"
#include "core/input/input_controller.h"
#include "host/core/log.h"
#include "host/input/input.h"
#include "host/input/screen.h"

namespace Core::Input {

using Camera::CameraFrameTime;
using Camera::CameraRig;

namespace {
constexpr const char* k_NoController = "[UI] Keyboard and Mouse UI requires InputController";
// Fingers closer than this (screen pixels) give no usable pinch ratio.
constexpr float k_MinPinchSpan = 1.0f;
}  // namespace

// ---- CameraInputScheme ----

bool CameraInputScheme::hasCameraRig() const { return cameraRig.Get() != nullptr; }

float CameraInputScheme::GetPanSpeedForZoomLevel() const {
  const CameraRig* rig = cameraRig.Get();
  if (!rig) return 1.0f;
  // Blends linearly from `nearZoomPanSpeedModifier` at ratio 0 to 1 at ratio 1; with the default
  // 0.2, a ratio of 0.5 gives 0.6.
  return nearZoomPanSpeedModifier + (1.0f - nearZoomPanSpeedModifier) * rig->CalculateZoomRatio();
}

void CameraInputScheme::PanWithScreenCoordinates(glm::vec2 p, float threshold, float speed) {
  CameraRig* rig = cameraRig.Get();
  if (!rig || rig->trackingObject || threshold <= 0.0f) return;
  const float width = static_cast<float>(host::Screen::width());
  const float height = static_cast<float>(host::Screen::height());
  glm::vec3 direction(0.0f);
  float d = 0.0f;
  // The first matching edge wins, so in a corner the view pans sideways only. `d` is how far the
  // pointer has gone into the band from its inner border: with a threshold of 40, x = 10 gives 30.
  if (p.x < threshold) {
    direction = {-1.0f, 0.0f, 0.0f}, d = threshold - p.x;
  } else if (p.x > width - threshold) {
    direction = {1.0f, 0.0f, 0.0f}, d = p.x - (width - threshold);
  } else if (p.y < threshold) {
    direction = {0.0f, 0.0f, -1.0f}, d = threshold - p.y;
  } else if (p.y > height - threshold) {
    direction = {0.0f, 0.0f, 1.0f}, d = p.y - (height - threshold);
  } else {
    return;
  }
  // The logarithm term is 1 at the very edge and falls to 0 where `d` is about 37 % of the band;
  // closer to the inner border it would turn negative and pan backwards, hence the clamp. For `d`
  // 30 of 40 the factor is about 0.71.
  const float factor = d > 0.0f ? std::max(0.0f, std::log(d / threshold) + 1.0f) : 0.0f;
  rig->PanCamera(direction * CameraFrameTime() * speed * factor * GetPanSpeedForZoomLevel());
}

// ---- KeyboardMouseInput ----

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

void KeyboardMouseInput::Update() {
  if (!hasCameraRig()) return;
  DoScreenEdgePan();
  DoKeyboardPan();
  DecayZoom();
}

void KeyboardMouseInput::DoScreenEdgePan() {
  const InputController* controller = InputController::instance();
  // Stays set once the mouse has moved; disabling the scheme does not clear it.
  if (controller && controller->mouseMovedOnThisFrame) m_MouseHasMoved = true;
  if (!m_MouseHasMoved || !host::Input::mousePresent()) return;
  const glm::vec3 mouse = host::Input::mousePosition();
  // Outside the window `d` could exceed the threshold and push the pan factor above 1, so such
  // positions are dropped.
  const bool onScreen = mouse.x >= 0.0f && mouse.x < static_cast<float>(host::Screen::width()) && mouse.y >= 0.0f &&
                        mouse.y < static_cast<float>(host::Screen::height());
  // A cursor resting on the HUD along an edge (the build bar) is choosing a button, not scrolling.
  if (onScreen && !IsPointerOverUI(-1))
    PanWithScreenCoordinates({mouse.x, mouse.y}, screenPanThreshold, mouseEdgePanSpeed);
}

void KeyboardMouseInput::DoKeyboardPan() {
  using host::KeyCode;
  const auto held = [](KeyCode a, KeyCode b) { return host::Input::GetKey(a) || host::Input::GetKey(b); };
  glm::vec3 direction(0.0f);
  // One direction at a time: left beats right, then down, then up, so keys held together do not
  // add up to a diagonal.
  if (held(KeyCode::LeftArrow, KeyCode::A))
    direction = {-1.0f, 0.0f, 0.0f};
  else if (held(KeyCode::RightArrow, KeyCode::D))
    direction = {1.0f, 0.0f, 0.0f};
  else if (held(KeyCode::DownArrow, KeyCode::S))
    direction = {0.0f, 0.0f, -1.0f};
  else if (held(KeyCode::UpArrow, KeyCode::W))
    direction = {0.0f, 0.0f, 1.0f};
  else
    return;
  // Relies on Update having checked that a rig is there; any other caller must check first.
  CameraRig& rig = *cameraRig.Get();
  rig.PanCamera(direction * CameraFrameTime() * mouseEdgePanSpeed * GetPanSpeedForZoomLevel());
  rig.StopTracking();
}

void KeyboardMouseInput::DecayZoom() {
  if (CameraRig* rig = cameraRig.Get()) rig->ZoomDecay();
}

void KeyboardMouseInput::OnPress(PointerActionInfo& pointer) { DoMiddleMousePan(pointer); }
void KeyboardMouseInput::OnDrag(PointerActionInfo& pointer) { DoRightMouseDragPan(pointer); }
void KeyboardMouseInput::OnWheel(WheelInfo wheel) { DoWheelZoom(wheel); }

void KeyboardMouseInput::DoRightMouseDragPan(PointerActionInfo& pointer) {
  CameraRig* rig = cameraRig.Get();
  const auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
  if (!rig || !button || button->mouseButtonId != 1 || screenPanThreshold <= 0.0f) return;
  const float f = GetPanSpeedForZoomLevel();
  const glm::vec2 offset = pointer.currentPosition - pointer.startPosition;
  // The offset from the press point acts as a speed, with `screenPanThreshold` as its unit: 80
  // pixels at a threshold of 40 give twice `mouseRmbPanSpeed`. The drag event repeats every frame
  // while the button is held past the drag threshold, so the view keeps moving even when the mouse
  // rests.
  const float scale = f * CameraFrameTime() * mouseRmbPanSpeed / screenPanThreshold;
  rig->PanCamera({offset.x * scale, 0.0f, offset.y * scale});
  rig->StopTracking();
}

void KeyboardMouseInput::DoWheelZoom(WheelInfo wheel) {
  CameraRig* rig = cameraRig.Get();
  if (!rig) return;
  const float before = rig->zoomDist;
  rig->SetZoom(rig->rawZoomDist - wheel.zoomAmount);
  const float after = rig->zoomDist;
  // Guards the division below; the new zoom has already been set by now.
  if (before == 0.0f) return;
  const glm::vec3 mouse = host::Input::mousePosition();
  const glm::vec3 floor = rig->FloorPointOf({mouse.x, mouse.y});
  // Pans by the share of the distance that was lost: going from 20 to 15 covers a quarter of the
  // way to the floor point under the cursor. Zooming out gives a negative share and moves the view
  // away from it.
  rig->PanCamera((1.0f - after / before) * (floor - rig->lookPosition));
}

void KeyboardMouseInput::DoMiddleMousePan(PointerActionInfo& pointer) {
  CameraRig* rig = cameraRig.Get();
  const auto* button = dynamic_cast<MouseButtonInfo*>(&pointer);
  if (!rig || !button || button->mouseButtonId != 2) return;
  const glm::vec3 mouse = host::Input::mousePosition();
  const host::Ray ray = rig->GetRayForPointer({mouse.x, mouse.y});
  float enter = 0.0f;
  // A ray that misses the floor plane causes no pan, but following still ends.
  if (rig->floorPlane().Raycast(ray, enter)) rig->PanTo(ray.GetPoint(enter));
  rig->StopTracking();
}

// ---- TouchInput ----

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

void TouchInput::Update() {
  if (!hasCameraRig()) return;
  UpdateFlick();
  const InputController* controller = InputController::instance();
  // Decay waits until no finger is left, so it does not work against a pinch in progress.
  if (controller && controller->activeTouchCount() == 0) DecayZoom();
}

void TouchInput::UpdateFlick() {
  CameraRig* rig = cameraRig.Get();
  if (!rig) return;
  if (glm::dot(m_FlickDirection, m_FlickDirection) > k_Epsilon) {
    rig->PanCamera(m_FlickDirection * CameraFrameTime());
    // Shrinks once per call: with the default 0.2, a flick of 5 becomes 1 and then 0.2.
    m_FlickDirection *= flickDecayFactor;
  }
}

void TouchInput::DecayZoom() {
  if (CameraRig* rig = cameraRig.Get()) rig->ZoomDecay();
}

void TouchInput::OnPress(PointerActionInfo& pointer) { DoFlickCatch(pointer); }
void TouchInput::OnRelease(PointerActionInfo& pointer) { DoReleaseFlick(pointer); }
void TouchInput::OnDrag(PointerActionInfo& pointer) { DoDragPan(pointer); }
void TouchInput::OnPinch(PinchInfo pinch) {
  if (pinch.touch1 && pinch.touch2) DoPinchZoom(*pinch.touch1, *pinch.touch2);
}

void TouchInput::DoFlickCatch(PointerActionInfo& pointer) {
  CameraRig* rig = cameraRig.Get();
  if (!rig || !dynamic_cast<TouchInfo*>(&pointer)) return;
  m_FlickDirection = glm::vec3(0.0f);
  rig->StopTracking();
}

void TouchInput::DoReleaseFlick(PointerActionInfo& pointer) {
  CameraRig* rig = cameraRig.Get();
  if (!rig || !dynamic_cast<TouchInfo*>(&pointer)) return;
  // InputController clears the velocity of a finger that rests, so lifting it after a pause leaves
  // the view still.
  if (glm::dot(pointer.flickVelocity, pointer.flickVelocity) <= k_Epsilon) return;
  const float frameTime = CameraFrameTime();
  if (frameTime <= 0.0f) return;
  // `flickVelocity` is in pixels per frame, so stepping back by it gives the point one frame
  // earlier. Dividing the floor distance by the frame time makes it a speed, which UpdateFlick
  // multiplies by the frame time again. Taking `from - to` moves the view against the finger, as
  // in DoDragPan.
  const glm::vec3 from = rig->FloorPointOf(pointer.currentPosition - pointer.flickVelocity);
  const glm::vec3 to = rig->FloorPointOf(pointer.currentPosition);
  m_FlickDirection = (from - to) / frameTime;
}

void TouchInput::DoDragPan(PointerActionInfo& pointer) {
  CameraRig* rig = cameraRig.Get();
  if (!rig || !dynamic_cast<TouchInfo*>(&pointer)) return;
  const glm::vec3 now = rig->FloorPointOf(pointer.currentPosition);
  const glm::vec3 before = rig->FloorPointOf(pointer.previousPosition);
  glm::vec3 delta = before - now;
  // Each dragging finger raises its own event, so the shift is shared out: two fingers that both
  // move the floor by 1 add half each instead of panning twice as far.
  if (const int touches = host::Input::touchCount(); touches > 0) delta /= static_cast<float>(touches);
  PanCamera(delta);
}

void TouchInput::DoPinchZoom(TouchInfo& touch1, TouchInfo& touch2) {
  CameraRig* rig = cameraRig.Get();
  if (!rig) return;
  const float current = glm::distance(touch1.currentPosition, touch2.currentPosition);
  const float previous = glm::distance(touch1.previousPosition, touch2.previousPosition);
  // Written as negated comparisons so that a span that is not a number is turned away too.
  if (!(current >= k_MinPinchSpan) || !(previous >= k_MinPinchSpan)) return;
  const float before = rig->zoomDist;
  // Spreading the fingers from 100 to 200 pixels asks for half the raw distance.
  rig->SetZoom(rig->rawZoomDist * previous / current);
  const float after = rig->zoomDist;
  if (before == 0.0f) return;
  const glm::vec3 floor = rig->FloorPointOf((touch1.currentPosition + touch2.currentPosition) * 0.5f);
  PanCamera((1.0f - after / before) * (floor - rig->lookPosition));
}

void TouchInput::PanCamera(const glm::vec3& delta) {
  if (CameraRig* rig = cameraRig.Get()) {
    rig->StopTracking();
    rig->PanCamera(delta);
  }
}

}  // namespace Core::Input
