#pragma once
// Kestrane::PlayerController: the runner's character. While a game is played it flies forward ever
// faster, is steered sideways by InputManager::touchX and stays inside the tunnel, scores by
// distance (or by obstacles touched), picks up coins and speed-ups, and crashes on an obstacle.
//
// - A trigger contact with an entity tagged "Gold" or "ItemSpeedUp" (the collider's entity or an
//   ancestor) collects it once: the pickup is switched off at once, so its other colliders and later
//   contacts find it gone. An "Enemy" trigger counts once per obstacle.
// - A collision with an "Enemy" crashes the character once: PlayerDied is raised, the crash effect
//   plays, the camera shakes, and the character's entity is destroyed 0.05 s later.
//
// Class-wide Instance: the first live character registers; a destroyed one no longer counts (the
// handle is checked), so the next character registers in its place.

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/entity.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "play_state/game_state.h"
#include "play_state/runner/runner_types.h"

namespace host {
class TypeRegistry;
class ParticleSystem;
class Rigidbody;
}  // namespace host

namespace Kestrane {

class PlayerController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static PlayerController* Instance() { return s_Instance.Get(); }
  static inline host::Event<> PlayerDied;

  float speed = 0.0f;  // units per second
  host::Ref<host::ParticleSystem> particle;
  int countItemSpeedUpTo = 0;
  float timeLast = 0.0f;
  host::Ref<host::Rigidbody> rigiBody;
  host::Color color = host::Color::white();
  float sizeX = 1.0f, sizeY = 1.0f;
  float sizeXRoad = 4.0f, sizeYRoad = 4.0f;
  Direction direction = Direction::None;
  float prePosZ = 0.0f;
  float originalPosZ = 0.0f;
  bool isRun = false;

  bool crashed() const { return m_Crashed; }
  // Crashes as an obstacle would (for configured events).
  void Die();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(host::Collider& other) override;
  void OnCollisionEnter(const host::Collision& collision) override;

  // One frame of flight of `deltaTime` seconds (Update's work while playing, callable by tests).
  void Run(float deltaTime);

 private:
  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  void Crash(float deltaTime);

  static inline host::Ref<PlayerController> s_Instance;
  bool m_Crashed = false;
  host::Ref<host::Entity> m_LastObstacle;  // the obstacle whose trigger counted last
};

}  // namespace Kestrane
