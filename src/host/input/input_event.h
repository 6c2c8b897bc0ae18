#pragma once
// InputEvent: one raw input happening, as the desktop client (from SDL events) and the input script
// player hand it to the InputSystem. Positions are screen pixels, origin bottom-left, y up.

#include <glm/glm.hpp>

#include "host/input/key_code.h"

namespace host {

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };
inline constexpr int k_MouseButtonCount = 3;

struct InputEvent {
  enum class Kind {
    KeyDown, KeyUp,              // key
    MouseMove,                   // position
    MouseButtonDown, MouseButtonUp,  // button, position
    MouseScroll,                 // scroll (notches: +y away from the user)
    TouchDown, TouchMove, TouchUp, TouchCancel,  // finger, position
  };

  Kind kind = Kind::MouseMove;
  KeyCode key = KeyCode::None;
  MouseButton button = MouseButton::Left;
  int finger = 0;
  glm::vec2 position{0.0f};
  glm::vec2 scroll{0.0f};

  static InputEvent Key(KeyCode key, bool down) { return {.kind = down ? Kind::KeyDown : Kind::KeyUp, .key = key}; }
  static InputEvent Move(glm::vec2 position) { return {.kind = Kind::MouseMove, .position = position}; }
  static InputEvent Button(MouseButton button, bool down, glm::vec2 position) {
    return {.kind = down ? Kind::MouseButtonDown : Kind::MouseButtonUp, .button = button, .position = position};
  }
  static InputEvent Scroll(glm::vec2 notches) { return {.kind = Kind::MouseScroll, .scroll = notches}; }
  static InputEvent Finger(Kind kind, int finger, glm::vec2 position) {
    return {.kind = kind, .finger = finger, .position = position};
  }
};

}  // namespace host
