#pragma once
// Kestrane::InputManager: turns a drag into the runner's steering amounts touchX and touchY
// (−1 .. 1): while the pointer (mouse button or first finger) is held, the movement of one frame
// divided by sensitivityX / sensitivityY pixels; 0 on a frame without movement and after release.
// With a keyboard, the arrow keys and A / D steer fully left or right while held and no drag runs
// (Up / Down and W / S for touchY). A sensitivity of 0 or less counts any movement as full deflection.
//
// Class-wide Instance: the first input manager registers; it is cleared when that one is destroyed.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "play_state/runner/runner_types.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class InputManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static InputManager* Instance() { return s_Instance.Get(); }

  float touchX = 0.0f;
  float touchY = 0.0f;
  float sensitivityX = 100.0f;  // pixels for a full deflection
  float sensitivityY = 100.0f;
  bool isPressed = false;
  glm::vec3 prePos{0.0f};
  Direction direction = Direction::None;
  glm::vec3 startPos{0.0f};
  glm::vec2 directionVec{0.0f};

  void Awake() override;
  void Update() override;

  // The drag rules for one frame's pointer state (Update's work, callable by tests).
  void Drag(bool pressedNow, bool releasedNow, const glm::vec3& pointer);
  // The keys' steering, −1, 0 or 1 per axis; applied only while no drag runs.
  void Keys(float keyX, float keyY);

 private:
  static inline host::Ref<InputManager> s_Instance;
  bool m_KeysSteering = false;
};

}  // namespace Kestrane
