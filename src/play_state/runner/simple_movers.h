#pragma once
// The runner's two simple movers, for objects that travel the track beside the character.
// - TargetController: while a game is played, flies forward at speedDefault (10 while it holds
//   speed-up items, one of which it uses up each second) and drifts sideways with the steering.
// - MoveBySwipeDirManager: flies forward at the character's speed and moves by SwipeDirManager's
//   direction and vector.

#include "host/core/behaviour.h"
#include "play_state/runner/runner_types.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class TargetController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  int countItemSpeedUpTo = 0;
  int speed = 0;
  float timeLast = 0.0f;
  int speedDefault = 5;  // configured, units per second

  void Update() override;
};

class MoveBySwipeDirManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  Direction direction = Direction::None;

  void Update() override;
};

}  // namespace Kestrane
