#pragma once
// Input: what game code reads about keys, mouse and touches, for the current frame of the current
// engine. Keys go by KeyCode or by name ("escape", "1"; see key_code.h); an unknown name is an
// ArgumentError. Positions are screen pixels with the origin at the bottom-left, y up (screen.h).
//
// Axes (GetAxis): "Mouse ScrollWheel" (0.1 per wheel notch, + away from the user), "Mouse X" and
// "Mouse Y" (0.1 per pixel of mouse movement this frame), "Horizontal" and "Vertical" (−1, 0 or 1
// from the arrow keys and A/D, W/S). Any other name is an ArgumentError.

#include <string_view>

#include <glm/glm.hpp>

#include "host/input/input_system.h"
#include "host/input/key_code.h"
#include "host/input/touch.h"

namespace host {

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool GetKey(std::string_view name);
  static bool GetKeyDown(std::string_view name);
  static bool GetKeyUp(std::string_view name);
  static bool anyKey();
  static bool anyKeyDown();

  static bool mousePresent();
  static glm::vec3 mousePosition();  // z is 0
  static glm::vec2 mouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool touchSupported();
  static int touchCount();
  static Touch GetTouch(int index);
  static bool simulateMouseWithTouches();
  static void set_simulateMouseWithTouches(bool simulate);

  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName) { return GetAxis(axisName); }

  static void ResetInputAxes();

  // Parses a key name, throwing ArgumentError naming it when it is unknown.
  static KeyCode ParseKey(std::string_view name);
};

}  // namespace host
