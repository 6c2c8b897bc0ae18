#pragma once
// Touch: one finger on the screen, as the host reports it for the current frame.

#include <glm/glm.hpp>

namespace host {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  glm::vec2 position{0.0f};       // screen pixels, origin bottom-left, y up
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  float deltaTime = 0.0f;         // seconds since the finger last moved
  int tapCount = 1;
};

}  // namespace host
