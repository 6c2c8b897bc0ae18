/*
 * Tilts the model towards an angle set by the touch input, easing back to level when there is no
 * input or no InputManager.
 */
#include "play_state/runner/rotate_player.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "play_state/runner/input_manager.h"
#include "play_state/runner/runner_play_state.h"

namespace Kestrane {

void RotatePlayer::Update() {
  if (!runner::IsPlaying()) return;
  const InputManager* input = InputManager::Instance();
  const float touchX = input ? input->touchX : 0.0f;
  const float touchY = input ? input->touchY : 0.0f;
  // Pitch is -40 degrees per unit of touchY and roll -60 per unit of touchX, so a touchX of 0.5
  // aims at a roll of -30.
  const glm::quat target = host::QuaternionFromEuler({touchY * -60.0f / 1.5f, 0.0f, touchX * -60.0f});
  // The share of the remaining turn made this frame: 0.02 s gives 0.2. The clamp stops a frame
  // longer than 0.1 s from turning past the target.
  const float blend = std::clamp(host::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
  transform().set_rotation(glm::slerp(transform().rotation(), target, blend));
}

void RotatePlayer::Register(host::TypeRegistry& registry) {
  registry.Type<RotatePlayer>("_Kestrane.RotatePlayer")
      .Base<host::Behaviour>()
      .Field("forwardSpeed", &RotatePlayer::forwardSpeed)
      .Field("reverseSpeed", &RotatePlayer::reverseSpeed)
      .Field("turnRate", &RotatePlayer::turnRate);
}

}  // namespace Kestrane
