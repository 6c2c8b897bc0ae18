/*
 * Flies the character through the tunnel and turns its contacts into pickups, score or a crash.
 * Start gathers sizes, colours and the crash effect, and Update then calls Run each frame until
 * m_Crashed is set. Trigger contacts collect items and count obstacles, while a collision with an
 * obstacle, or Die, ends in Crash. Distance score and distance acceleration are measured from
 * prePosZ and originalPosZ, which Start and each change to Playing reset.
 */
#include "play_state/runner/player_controller.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/time.h"
#include "host/physics/collider.h"
#include "host/physics/collision.h"
#include "host/physics/rigidbody.h"
#include "host/render/material.h"
#include "host/render/particle_system.h"
#include "host/render/renderer.h"
#include "host/render/trail_renderer.h"
#include "play_state/coin_manager.h"
#include "play_state/score_manager.h"
#include "play_state/sound_manager.h"
#include "play_state/runner/camera_controller.h"
#include "play_state/runner/character.h"
#include "play_state/runner/input_manager.h"
#include "play_state/runner/road_manager.h"
#include "play_state/runner/runner_play_state.h"

namespace Kestrane {

namespace {

host::Color WithAlpha(host::Color color, float alpha) {
  color.a = alpha;
  return color;
}

// Gives null when the child is missing or has no renderer at or below it, so callers must check.
host::Renderer* ChildRenderer(const host::Transform& root, std::size_t index) {
  const auto& children = root.children();
  return index < children.size() ? children[index]->entity().GetComponentInChildren<host::Renderer>() : nullptr;
}

}  // namespace

void PlayerController::Awake() {
  if (!s_Instance) s_Instance = this;
}

void PlayerController::OnEnable() { GameManager::GameStateChanged.Subscribe(this, &PlayerController::GameManager_GameStateChanged); }

// Mirrors OnEnable: without it the event would keep calling a character that is switched off.
void PlayerController::OnDisable() { GameManager::GameStateChanged.Unsubscribe(this, &PlayerController::GameManager_GameStateChanged); }

void PlayerController::Start() {
  timeLast = 0.0f;
  speed = 0.0f;
  if (const Character* character = entity().GetComponent<Character>()) color = character->charColor;
  if (host::Engine* engine = entity().engine())
    for (const auto& candidate : engine->entities())
      if (candidate->CompareTag("ParticleSystem") && candidate->isLive()) {
        particle = candidate->GetComponent<host::ParticleSystem>();
        if (host::ParticleSystem* effect = particle.Get()) effect->main.startColor = WithAlpha(color, 1.0f);
        // The search ends at the first live entity with the tag, even if that one has no particle
        // system.
        break;
      }
  countItemSpeedUpTo = 0;
  rigiBody = entity().GetComponent<host::Rigidbody>();
  if (const host::Renderer* model = ChildRenderer(transform(), 0)) {
    const glm::vec3 extents = model->bounds().extents;
    // Extents are half sizes, hence the doubling. Without a model the default size of 1 stays.
    sizeX = 2.0f * extents.x;
    sizeY = 2.0f * extents.y;
  }
  if (const RoadManager* road = RoadManager::Instance()) {
    sizeXRoad = road->tunnelWidth;
    sizeYRoad = road->tunnelHeight;
  }
  const GameManager* manager = GameManager::Instance();
  speed = manager ? manager->minMoveSpeed : 3.0f;
  // A character created after play began never hears the change to Playing: it starts from here.
  originalPosZ = prePosZ = transform().position().z;
  std::vector<host::TrailRenderer*> trails;
  entity().GetComponentsInChildren(trails);
  for (host::TrailRenderer* trail : trails) {
    trail->startColor = WithAlpha(color, 0.7f);
    trail->endColor = WithAlpha(color, 0.0f);
  }
  // Update ignores the character until this fires, so flight begins 0.1 s after Start at the
  // earliest.
  Invoke(0.1f, [this] { isRun = true; });
}

// Only the change to Playing matters. It takes the current z as the new origin for score and
// acceleration and drops the speed back to the minimum.
void PlayerController::GameManager_GameStateChanged(GameState newState, GameState) {
  if (newState != GameState::Playing) return;
  rigiBody = entity().GetComponent<host::Rigidbody>();
  originalPosZ = prePosZ = transform().position().z;
  if (const GameManager* manager = GameManager::Instance()) speed = manager->minMoveSpeed;
}

void PlayerController::Update() {
  if (!runner::IsPlaying() || !isRun || m_Crashed) return;
  Run(host::Time::deltaTime());
}

void PlayerController::Run(float deltaTime) {
  const GameManager* manager = GameManager::Instance();
  if (!manager) return;
  host::Transform& t = transform();
  const float z = t.position().z;
  if (manager->ScoreMode() == ScoreMode::Distance && z - prePosZ >= manager->DistanceGetScore()) {
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(manager->PlusScore());
    // Counting restarts from the actual position, not from the exact threshold: with a step of 10,
    // scoring at z = 10.3 puts the next score at 20.3. One call awards at most one step.
    prePosZ = z;
  }
  // Keeps the renderers of the first two children white, writing the colour only when it differs.
  for (std::size_t i = 0; i < 2; ++i)
    if (host::Renderer* renderer = ChildRenderer(t, i); renderer && renderer->material().color() != host::Color::white())
      renderer->material().set_color(host::Color::white());
  if (manager->AccelMode() == AccelerationMode::Distance)
    speed = std::clamp(manager->minMoveSpeed + (z - originalPosZ) * manager->accelIndex, manager->minMoveSpeed,
                       std::max(manager->minMoveSpeed, manager->maxMoveSpeed));
  glm::vec3 position = t.position() + t.forward() * deltaTime * speed;
  // Steering is scaled by speed too, so a given touchX keeps the same angle of travel however fast
  // the character flies.
  if (const InputManager* input = InputManager::Instance(); input && input->touchX != 0.0f)
    position.x += input->touchX * deltaTime * speed;
  // Room for the character's centre on either side of the axis: a tunnel 4 wide and a model 1 wide
  // give 2 - 0.5 = 1.5. A model wider than the tunnel gets 0 and is held at the centre. The limits
  // assume the tunnel runs along x = 0, y = 0.
  const float halfX = std::max(0.0f, sizeXRoad / 2 - sizeX / 2);
  const float halfY = std::max(0.0f, sizeYRoad / 2 - sizeY / 2);
  position.x = std::clamp(position.x, -halfX, halfX);
  position.y = std::clamp(position.y, -halfY, halfY);
  t.set_position(position);
}

void PlayerController::OnTriggerEnter(host::Collider& other) {
  host::Entity& touched = other.entity();
  if (host::Entity* item = runner::TaggedAncestor(touched, "ItemSpeedUp"); item && item->activeInHierarchy()) {
    item->SetActive(false);
    ++countItemSpeedUpTo;
    timeLast = host::Time::time();
    return;
  }
  if (host::Entity* gold = runner::TaggedAncestor(touched, "Gold"); gold && gold->activeInHierarchy()) {
    gold->SetActive(false);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->coin);
    if (CoinManager* coins = CoinManager::Instance()) coins->AddCoins(1);
    return;
  }
  host::Entity* obstacle = runner::TaggedAncestor(touched, "Enemy");
  // Only the latest obstacle is remembered. Several colliders of one obstacle count once, but
  // touching another obstacle in between makes the first countable again.
  if (!obstacle || obstacle == m_LastObstacle.Get()) return;
  m_LastObstacle = obstacle;
  const GameManager* manager = GameManager::Instance();
  if (!manager) return;
  if (manager->ScoreMode() == ScoreMode::Obstacle)
    if (ScoreManager* score = ScoreManager::Instance()) score->AddScore(1);
  if (manager->AccelMode() == AccelerationMode::Obstacle)
    speed = std::clamp(speed + manager->accelIndex, manager->minMoveSpeed,
                       std::max(manager->minMoveSpeed, manager->maxMoveSpeed));
}

void PlayerController::OnCollisionEnter(const host::Collision& collision) {
  if (collision.collider && runner::TaggedAncestor(collision.entity(), "Enemy")) Crash(host::Time::deltaTime());
}

void PlayerController::Die() { Crash(host::Time::deltaTime()); }

void PlayerController::Crash(float deltaTime) {
  if (m_Crashed) return;
  // Set before the event is raised, so a listener that calls Die, or a second collision, cannot
  // start another crash. It also stops Update from flying on.
  m_Crashed = true;
  PlayerDied.SafelyRaise();
  host::Transform& t = transform();
  // Backs out by one step along z: speed 6 and 0.02 s give 0.12 units. PlayerDied listeners have
  // already run and saw the position at contact.
  t.set_position(t.position() - glm::vec3(0.0f, 0.0f, speed * deltaTime));
  if (host::ParticleSystem* effect = particle.Get()) {
    effect->transform().set_position(t.position());
    effect->Play();
  }
  // The delay leaves the character in place while the rest of the crash is carried out.
  Invoke(0.05f, [this] { host::Destroy(&entity()); });
  if (CameraController* camera = CameraController::Instance()) camera->ShakeCamera();
}

void PlayerController::Register(host::TypeRegistry& registry) {
  registry.Type<PlayerController>("_Kestrane.PlayerController")
      .Base<host::Behaviour>()
      .Field("speed", &PlayerController::speed)
      .Field("countItemSpeedUpTo", &PlayerController::countItemSpeedUpTo)
      .Field("color", &PlayerController::color)
      .Method("Die", &PlayerController::Die);
}

}  // namespace Kestrane
