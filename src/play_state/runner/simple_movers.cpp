/*
 * Moves two kinds of entity forward along their own facing, with sideways or vertical shifts from
 * player input. TargetController uses its own speed, raised while speed-ups remain, and moves only
 * during play. MoveBySwipeDirManager borrows the character's speed and follows the current swipe
 * without checking the play state.
 */
#include "play_state/runner/simple_movers.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "play_state/runner/input_manager.h"
#include "play_state/runner/player_controller.h"
#include "play_state/runner/runner_play_state.h"
#include "play_state/runner/swipe_dir_manager.h"

namespace Kestrane {

void TargetController::Update() {
  if (!runner::IsPlaying()) return;
  speed = countItemSpeedUpTo <= 0 ? speedDefault : 10;
  const float now = host::Time::time();
  // Speed-ups run out one at a time, at least a second apart: with two left and timeLast at 5.0,
  // the count falls to 1 at 6.0 and 0 at 7.0. The speed was chosen above, so the normal one
  // returns a frame later.
  if (countItemSpeedUpTo > 0 && now - timeLast >= 1.0f) {
    --countItemSpeedUpTo;
    timeLast = now;
  }
  const float dt = host::Time::deltaTime();
  glm::vec3 position = transform().position() + transform().forward() * dt * static_cast<float>(speed);
  if (const InputManager* input = InputManager::Instance()) position.x += input->touchX * dt * static_cast<float>(speed);
  transform().set_position(position);
}

void MoveBySwipeDirManager::Update() {
  const PlayerController* player = PlayerController::Instance();
  // With no character the speed is 0 and the entity stays where it is.
  const float speed = player ? player->speed : 0.0f;
  const float dt = host::Time::deltaTime();
  glm::vec3 position = transform().position() + transform().forward() * dt * speed;
  const SwipeDirManager* swipes = SwipeDirManager::Instance();
  direction = swipes ? swipes->direction : Direction::None;
  const glm::vec2 vec = swipes ? swipes->directionVec : glm::vec2(0.0f);
  switch (direction) {
    case Direction::Left: position.x += vec.x * speed * dt; break;
    case Direction::Right: position.x -= vec.x * speed * dt; break;
    case Direction::Up: position.y += vec.y * speed * dt; break;
    case Direction::Down: position.y -= vec.y * speed * dt; break;
    // Diagonal swipes and None add no shift, leaving only the forward motion.
    default: break;
  }
  transform().set_position(position);
}

void TargetController::Register(host::TypeRegistry& registry) {
  registry.Type<TargetController>("_Kestrane.TargetController")
      .Base<host::Behaviour>()
      .Field("countItemSpeedUpTo", &TargetController::countItemSpeedUpTo)
      .Field("speedDefault", &TargetController::speedDefault);
}

// No fields are registered, since speed and direction are read from the other managers each frame.
void MoveBySwipeDirManager::Register(host::TypeRegistry& registry) {
  registry.Type<MoveBySwipeDirManager>("_Kestrane.MoveBySwipeDirManager").Base<host::Behaviour>();
}

}  // namespace Kestrane
