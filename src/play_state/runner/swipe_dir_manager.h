#pragma once
// Kestrane::SwipeDirManager: a swipe direction and its vector for MoveBySwipeDirManager to follow.
// Nothing in the game sets them after creation (direction stays None), so they are an entry point
// for configured events and other controls. Class-wide Instance: the first one registers.

#include <glm/vec2.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "play_state/runner/runner_types.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class SwipeDirManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static SwipeDirManager* Instance() { return s_Instance.Get(); }

  Direction direction = Direction::None;
  glm::vec2 directionVec{0.0f};

  void Awake() override;

 private:
  static inline host::Ref<SwipeDirManager> s_Instance;
};

}  // namespace Kestrane
