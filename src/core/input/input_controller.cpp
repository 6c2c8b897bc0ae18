/*
 * Polls the mouse and the touches in Update and turns them into press, drag, hold, tap, release,
 * wheel and pinch events. Each tracked button and each finger has a record of its position, path
 * length and start time. The mouse and touch paths share UpdateHold and UpdateDrag, which handle
 * holds, drags and flick velocity. Events pass the record itself, so its fields change again as
 * later frames are polled.
 */
#include "core/input/input_controller.h"

#include <limits>

#include <glm/geometric.hpp>

#include "host/content/type_registry.h"
#include "host/core/time.h"
#include "host/input/input.h"
#include "host/ui/events/event_system.h"

namespace Core::Input {

namespace {

glm::vec2 MousePosition() {
  const glm::vec3 p = host::Input::mousePosition();
  return {p.x, p.y};
}
}  // namespace

bool IsPointerOverUI(int pointerId) {
  const host::EventSystem* events = host::EventSystem::current();
  if (!events || !events->currentInputModule()) return false;
  return events->IsPointerOverGameObject(pointerId);
}

void InputController::Register(host::TypeRegistry& registry) {
  registry.Type<InputController>("Core.Input.InputController")
      .Base<host::Behaviour>()
      .Field("dragThresholdTouch", &InputController::dragThresholdTouch)
      .Field("dragThresholdMouse", &InputController::dragThresholdMouse)
      .Field("tapTime", &InputController::tapTime)
      .Field("holdTime", &InputController::holdTime)
      .Field("mouseWheelSensitivity", &InputController::mouseWheelSensitivity)
      .Field("trackMouseButtons", &InputController::trackMouseButtons)
      .Field("flickThreshold", &InputController::flickThreshold);
}

void InputController::Awake() {
  Singleton::Awake();
  m_Touches.reserve(10);
  // Without a mouse at this point no mouse records are made, and Update skips the mouse.
  if (host::Input::mousePresent()) {
    const glm::vec2 position = MousePosition();
    m_BasicMouseInfo = std::make_unique<MouseCursorInfo>();
    // Starting both positions at the cursor keeps the first delta from being a jump from the
    // origin.
    m_BasicMouseInfo->currentPosition = m_BasicMouseInfo->previousPosition = position;
    for (int i = 0; i < trackMouseButtons; ++i) {
      auto button = std::make_unique<MouseButtonInfo>();
      button->mouseButtonId = i;
      button->currentPosition = button->previousPosition = button->startPosition = position;
      m_MouseInfo.push_back(std::move(button));
    }
  }
  // Touches have their own path here, so they should not come in as mouse input as well.
  host::Input::set_simulateMouseWithTouches(false);
}

void InputController::Update() {
  if (m_BasicMouseInfo) UpdateMouse();
  UpdateTouches();
}

void InputController::UpdateDrag(PointerActionInfo& pointer, bool wasDrag) {
  pointer.isDrag = true;
  // A hold that starts to move becomes a drag, and `wasHold` keeps the memory of it.
  if (pointer.isHold) {
    pointer.wasHold = true;
    pointer.isHold = false;
  }
  if (!wasDrag) startedDrag.Raise(pointer);
  dragged.Raise(pointer);
  // Worked out after the event, so drag listeners still see the previous value. Small steps clear
  // the flick; larger ones are blended with the old value, so a single jerky frame does not decide
  // it alone.
  if (glm::length(pointer.delta) <= flickThreshold)
    pointer.flickVelocity = glm::vec2(0.0f);
  else
    pointer.flickVelocity = pointer.delta * k_FlickAccumulationFactor + pointer.flickVelocity * (1.0f - k_FlickAccumulationFactor);
}

void InputController::UpdateHold(PointerActionInfo& pointer, float now) {
  // Raised once per press: `isHold` blocks a repeat, and after a drag has cleared it `isDrag`
  // does.
  if (!pointer.isHold && !pointer.isDrag && now - pointer.startTime >= holdTime) {
    pointer.isHold = true;
    startedHold.Raise(pointer);
  }
}

void InputController::UpdateMouse() {
  MouseCursorInfo& cursor = *m_BasicMouseInfo;
  cursor.previousPosition = cursor.currentPosition;
  cursor.currentPosition = MousePosition();
  cursor.delta = cursor.currentPosition - cursor.previousPosition;
  mouseButtonPressedThisFrame = false;
  const float moved = glm::dot(cursor.delta, cursor.delta);
  mouseMovedOnThisFrame = moved >= k_Epsilon;
  if (moved > k_Epsilon) mouseMoved.Raise(cursor);

  const float now = host::Time::realtimeSinceStartup();
  for (const auto& record : m_MouseInfo) {
    MouseButtonInfo& button = *record;
    button.currentPosition = cursor.currentPosition;
    button.previousPosition = cursor.previousPosition;
    button.delta = cursor.delta;
    const bool down = host::Input::GetMouseButton(button.mouseButtonId);
    // At most one of these branches runs per button and frame, and a tap is raised before the
    // release that ends it.
    if (!down && button.isDown) {
      button.isDown = false;
      if (!button.isDrag && now - button.startTime < tapTime) tapped.Raise(button);
      released.Raise(button);
    } else if (down && !button.isDown) {
      mouseButtonPressedThisFrame = true;
      button.isDown = true;
      button.startPosition = cursor.currentPosition;
      button.startTime = now;
      // Mouse buttons use negative pointer ids: -1, -2 and -3 for buttons 0, 1 and 2.
      button.startedOverUI = IsPointerOverUI(-1 - button.mouseButtonId);
      button.totalMovement = 0.0f;
      button.isDrag = button.isHold = button.wasHold = false;
      button.flickVelocity = glm::vec2(0.0f);
      pressed.Raise(button);
    } else if (down && button.isDown) {
      // Adds up the path, not the distance from the start: 6 pixels right and 6 back count as 12.
      // The sum never falls during a press, so moving back does not undo a drag.
      button.totalMovement += glm::length(button.delta);
      if (button.totalMovement <= dragThresholdMouse)
        UpdateHold(button, now);
      else
        UpdateDrag(button, button.isDrag);
    }
  }

  const float wheel = host::Input::GetAxis("Mouse ScrollWheel");
  if (std::abs(wheel) > k_Epsilon) spunWheel.Raise(WheelInfo{wheel * mouseWheelSensitivity});
}

TouchInfo& InputController::TouchRecord(int fingerId, glm::vec2 position, float now) {
  for (const auto& touch : m_Touches)
    if (touch->touchId == fingerId) return *touch;
  // Held by pointer, so the reference handed out stays valid when `m_Touches` grows; a spare is
  // reset before reuse.
  std::unique_ptr<TouchInfo> record;
  if (!m_SpareTouches.empty()) {
    record = std::move(m_SpareTouches.back());
    m_SpareTouches.pop_back();
    *record = TouchInfo{};
  } else {
    record = std::make_unique<TouchInfo>();
  }
  record->touchId = fingerId;
  record->startPosition = record->currentPosition = record->previousPosition = position;
  record->startTime = now;
  record->startedOverUI = IsPointerOverUI(fingerId);
  m_Touches.push_back(std::move(record));
  return *m_Touches.back();
}

void InputController::ReleaseTouchRecord(std::size_t index) {
  m_SpareTouches.push_back(std::move(m_Touches[index]));
  m_Touches.erase(m_Touches.begin() + static_cast<std::ptrdiff_t>(index));
}

void InputController::UpdateTouches() {
  touchPressedThisFrame = false;
  const float now = host::Time::realtimeSinceStartup();
  const int count = host::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const host::Touch touch = host::Input::GetTouch(i);
    TouchInfo& record = TouchRecord(touch.fingerId, touch.position, now);
    const auto follow = [&] {
      record.previousPosition = record.currentPosition;
      record.currentPosition = touch.position;
      record.delta = touch.deltaPosition;
    };
    switch (touch.phase) {
      case host::TouchPhase::Began:
        touchPressedThisFrame = true;
        pressed.Raise(record);
        break;
      case host::TouchPhase::Moved: {
        follow();
        record.totalMovement += glm::length(record.delta);
        // Read before the flag is worked out again, so UpdateDrag can tell the first drag frame
        // and raise startedDrag once.
        const bool wasDrag = record.isDrag;
        record.isDrag = record.totalMovement >= dragThresholdTouch;
        if (record.isDrag)
          UpdateDrag(record, wasDrag);
        else
          UpdateHold(record, now);
        break;
      }
      case host::TouchPhase::Stationary:
        follow();
        UpdateHold(record, now);
        // A finger that rests loses its flick, so lifting it afterwards does not throw the view.
        record.flickVelocity = glm::vec2(0.0f);
        break;
      case host::TouchPhase::Ended:
      case host::TouchPhase::Canceled: {
        follow();
        if (!record.isDrag && now - record.startTime < tapTime) tapped.Raise(record);
        released.Raise(record);
        // The record moves to the spares only after the tap and release listeners have run.
        for (std::size_t r = 0; r < m_Touches.size(); ++r)
          if (m_Touches[r].get() == &record) {
            ReleaseTouchRecord(r);
            break;
          }
        break;
      }
    }
  }
  // Checked after the loop, when both records are up to date and lifted fingers are gone. Only the
  // two oldest touches count, and the event repeats every frame while either is a drag.
  if (m_Touches.size() >= 2 && (m_Touches[0]->isDrag || m_Touches[1]->isDrag))
    pinched.Raise(PinchInfo{m_Touches[0].get(), m_Touches[1].get()});
}

}  // namespace Core::Input
