#pragma once
// Pointer records: what the InputController knows about the cursor, each tracked mouse button and
// each finger. The controller owns them; a receiver may read a record during the event that hands
// it over and must not keep it afterwards (a finger's record is reused once it lifts).
// Positions are screen pixels, origin bottom-left, y up; times are real seconds since start-up.

#include <glm/vec2.hpp>

namespace Core::Input {

class PointerInfo {
 public:
  virtual ~PointerInfo() = default;

  glm::vec2 currentPosition{0.0f};
  glm::vec2 previousPosition{0.0f};
  glm::vec2 delta{0.0f};  // current − previous
  bool startedOverUI = false;
};

// The cursor itself.
class MouseCursorInfo : public PointerInfo {};

// A pointer that is pressed, dragged and released: a mouse button or a finger.
class PointerActionInfo : public PointerInfo {
 public:
  glm::vec2 startPosition{0.0f};
  glm::vec2 flickVelocity{0.0f};
  float totalMovement = 0.0f;  // screen units travelled since the press
  float startTime = 0.0f;
  bool isDrag = false;
  bool isHold = false;
  bool wasHold = false;
};

class MouseButtonInfo : public PointerActionInfo {
 public:
  bool isDown = false;
  int mouseButtonId = 0;  // 0 left, 1 right, 2 middle
};

class TouchInfo : public PointerActionInfo {
 public:
  int touchId = 0;  // the host's finger id
};

struct WheelInfo {
  float zoomAmount = 0.0f;
};

struct PinchInfo {
  TouchInfo* touch1 = nullptr;
  TouchInfo* touch2 = nullptr;
};

}  // namespace Core::Input
