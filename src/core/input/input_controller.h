#pragma once
// InputController: polls the host's mouse and touches once per frame and raises gesture events
// (pressed, released, tapped, startedDrag, dragged, startedHold, spunWheel, pinched, mouseMoved).
// One per level, on the level camera's entity, ahead of the input schemes that listen to it (so
// they see this frame's gestures in their own Update).
//
// Taps: released before `tapTime` without becoming a drag. A mouse button becomes a drag once it
// has moved more than `dragThresholdMouse`; a finger at exactly `dragThresholdTouch`. A still
// pointer becomes a hold after `holdTime`. Finger records are kept in a free list and reused, so
// polling allocates nothing once the most fingers at once have been seen.

#include <limits>
#include <memory>
#include <vector>

#include "core/input/pointer_info.h"
#include "core/utilities/singleton.h"
#include "host/core/event.h"

namespace host {
class TypeRegistry;
}

namespace Core::Input {

// The smallest positive float: a pointer, wheel or flick moving by more than this has moved.
inline constexpr float k_Epsilon = std::numeric_limits<float>::denorm_min();

class InputController : public Core::Utilities::Singleton<InputController> {
 public:
  static void Register(host::TypeRegistry& registry);
  static constexpr float k_FlickAccumulationFactor = 0.8f;

  float dragThresholdTouch = 5.0f;
  float dragThresholdMouse = 0.0f;
  float tapTime = 0.2f;
  float holdTime = 0.8f;
  float mouseWheelSensitivity = 1.0f;
  int trackMouseButtons = 2;
  float flickThreshold = 2.0f;

  host::Event<PointerActionInfo&> pressed;
  host::Event<PointerActionInfo&> released;
  host::Event<PointerActionInfo&> tapped;
  host::Event<PointerActionInfo&> startedDrag;
  host::Event<PointerActionInfo&> dragged;
  host::Event<PointerActionInfo&> startedHold;
  host::Event<WheelInfo> spunWheel;
  host::Event<PinchInfo> pinched;
  host::Event<PointerInfo&> mouseMoved;

  bool mouseButtonPressedThisFrame = false;
  bool mouseMovedOnThisFrame = false;
  bool touchPressedThisFrame = false;

  int activeTouchCount() const { return static_cast<int>(m_Touches.size()); }
  // The cursor record; null when no mouse was present at start-up.
  MouseCursorInfo* basicMouseInfo() const { return m_BasicMouseInfo.get(); }
  const std::vector<std::unique_ptr<MouseButtonInfo>>& mouseButtons() const { return m_MouseInfo; }
  const std::vector<std::unique_ptr<TouchInfo>>& touches() const { return m_Touches; }

  void Awake() override;
  void Update() override;

 private:
  void UpdateMouse();
  void UpdateTouches();
  TouchInfo& TouchRecord(int fingerId, glm::vec2 position, float now);
  void ReleaseTouchRecord(std::size_t index);
  void UpdateDrag(PointerActionInfo& pointer, bool wasDrag);
  void UpdateHold(PointerActionInfo& pointer, float now);

  std::vector<std::unique_ptr<TouchInfo>> m_Touches;
  std::vector<std::unique_ptr<TouchInfo>> m_SpareTouches;
  std::vector<std::unique_ptr<MouseButtonInfo>> m_MouseInfo;
  std::unique_ptr<MouseCursorInfo> m_BasicMouseInfo;
};

// The host UI event system's answer for a pointer id (−1 − button for a mouse button, the finger
// id for a touch); false without an event system or input module.
bool IsPointerOverUI(int pointerId);

}  // namespace Core::Input
