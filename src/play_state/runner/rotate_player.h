#pragma once
// Kestrane::RotatePlayer: banks the character's model into its steering while a game is played —
// up to 60° of roll for a full sideways drag and 40° of pitch for a full vertical one.

#include "host/core/behaviour.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class RotatePlayer : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  float forwardSpeed = 5.0f;
  float reverseSpeed = 2.0f;
  float turnRate = 80.0f;

  void Update() override;
};

}  // namespace Kestrane
