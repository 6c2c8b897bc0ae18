#pragma once
// What a pointer event tells its handler. One record lives per pointer (the mouse buttons, each
// finger) in the input module; handlers may read it during the call and must not keep it.
//
// Pointer ids: −1 the left mouse button (and the cursor), −2 the right, −3 the middle; a finger's
// id is its finger id (0, 1, ...).

#include <glm/glm.hpp>

#include "host/core/ref.h"

namespace host {

class Entity;
class Graphic;

struct RaycastResult {
  Ref<Entity> entity;     // the entity of the graphic hit
  Ref<Graphic> graphic;
  glm::vec2 screenPosition{0.0f};
  int depth = 0;          // 0 for the topmost hit, 1 for the one below, ...
  int sortingOrder = 0;   // of the root canvas
  bool isValid() const { return static_cast<bool>(entity); }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  static constexpr int k_MouseLeftId = -1;
  static constexpr int k_MouseRightId = -2;
  static constexpr int k_MouseMiddleId = -3;

  int pointerId = k_MouseLeftId;
  PointerButton button = PointerButton::Left;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
  glm::vec2 delta{0.0f};          // since the previous frame
  glm::vec2 pressPosition{0.0f};
  glm::vec2 scrollDelta{0.0f};    // wheel notches this frame
  float clickTime = 0.0f;         // unscaled seconds of the last click
  int clickCount = 0;             // 2 for a double click
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;   // a potential-drag handler may switch it off (sliders)
  bool used = false;              // a handler may mark the event used

  RaycastResult pointerCurrentRaycast;  // what is under the pointer now
  RaycastResult pointerPressRaycast;    // what was under it when pressed
  Ref<Entity> pointerEnter;             // the entity the pointer is over (that received enter)
  Ref<Entity> pointerPress;             // the entity that handled the press (receives up and click)
  Ref<Entity> rawPointerPress;          // the entity hit at the press, handler or not
  Ref<Entity> pointerDrag;              // the entity that receives the drag events
  Ref<Entity> selectedObject;           // the event system's selection when the event is sent

  bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
  bool IsScrolling() const { return scrollDelta.x != 0.0f || scrollDelta.y != 0.0f; }
  void Use() { used = true; }
};

// A navigation move of the selection (arrow keys), sent to the selected object.
enum class MoveDirection { Left, Up, Right, Down, None };

struct AxisEventData {
  MoveDirection moveDir = MoveDirection::None;
  glm::vec2 moveVector{0.0f};  // unit vector of the direction, y up
  bool used = false;
  void Use() { used = true; }
};

}  // namespace host
