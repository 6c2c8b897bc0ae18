/*
 * Keeps the camera at a stored offset from the current character. WaitForCharacter() fills
 * playerTransform and originalDistance, started by Start() and again by each ChangeCharacter
 * event; while playerTransform is empty, LateUpdate() and FixPosition() leave the camera alone.
 * LateUpdate() turns the pair into a target and damps towards it. Shake() takes over the position
 * while m_Shaking is set, and LateUpdate() stands back for that time.
 */
#include "play_state/runner/camera_controller.h"

#include <algorithm>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/random.h"
#include "host/core/smooth_damp.h"
#include "host/core/time.h"
#include "play_state/runner/character_scroller.h"
#include "play_state/runner/road_manager.h"
#include "play_state/runner/runner_play_state.h"

namespace Kestrane {


void CameraController::Awake() {
  if (!s_Instance) s_Instance = this;
}

void CameraController::OnEnable() { CharacterScroller::ChangeCharacter.Subscribe(this, &CameraController::OnChangeCharacter); }

void CameraController::OnDisable() { CharacterScroller::ChangeCharacter.Unsubscribe(this, &CameraController::OnChangeCharacter); }

void CameraController::Start() { StartRoutine(WaitForCharacter()); }

void CameraController::OnChangeCharacter(int) {
  // Dropped at once, so the camera stops following the old character while the routine looks for
  // the new one.
  playerTransform = nullptr;
  StartRoutine(WaitForCharacter());
}

host::Routine CameraController::WaitForCharacter() {
  // The picker raises ChangeCharacter before it asks for the new character, so looking without
  // this wait would find the old one.
  co_await host::EndOfFrame();
  for (;;) {
    const GameManager* manager = GameManager::Instance();
    if (host::Behaviour* character = manager ? manager->playerController.Get() : nullptr) {
      playerTransform = &character->transform();
      // The offset is whatever separates the two at this moment, so their placement in the scene
      // sets the camera's distance.
      originalDistance = transform().position() - character->transform().position();
      co_return;
    }
    co_await host::NextFrame();
  }
}

void CameraController::LateUpdate() {
  if (!runner::IsPlaying() || m_Shaking) return;
  const host::Transform* player = playerTransform.Get();
  if (!player) return;
  glm::vec3 target = player->position() + originalDistance;
  if (const RoadManager* road = RoadManager::Instance(); road && road->entity().name() == "RoadManager") {
    const glm::vec3 roadPosition = road->transform().position();
    // x and y restart from the road's position and z goes straight to the target, so the damping
    // below works on x and y only.
    transform().set_position({roadPosition.x, roadPosition.y, target.z});
    const float w = road->tunnelWidth, h = road->tunnelHeight;
    // Keeps half a unit from each side wall: a width of 4 allows -1.5 to 1.5. In a tunnel narrower
    // than 1 both limits become 0, so the lower one never passes the upper, which std::clamp
    // requires.
    target.x = std::clamp(target.x, std::min(0.5f - w / 2, 0.0f), std::max(w / 2 - 0.5f, 0.0f));
    target.y = std::clamp(target.y, -h / 4, h / 4);
  }
  transform().set_position(host::SmoothDamp(transform().position(), target, velocity, smoothTime, host::Time::deltaTime()));
}

void CameraController::FixPosition() {
  // Jumps to the offset without damping or the tunnel limits.
  if (const host::Transform* player = playerTransform.Get()) transform().set_position(player->position() + originalDistance);
}

void CameraController::ShakeCamera() {
  // A second shake would record an already displaced position as the one to return to.
  if (m_Shaking) return;
  StartRoutine(Shake());
}

host::Routine CameraController::Shake() {
  m_Shaking = true;
  originalPos = transform().position();
  currentShakeDuration = shakeDuration;
  while (currentShakeDuration > 0.0f) {
    transform().set_position(originalPos + host::Random::insideUnitSphere() * shakeAmount);
    // The floor of 0.001 lets the shake end even with a factor of 0 or less. With the defaults,
    // 0.1 / 0.3 gives about 0.33 s.
    currentShakeDuration -= host::Time::deltaTime() * std::max(decreaseFactor, 0.001f);
    co_await host::NextFrame();
  }
  transform().set_position(originalPos);
  m_Shaking = false;
}

void CameraController::Register(host::TypeRegistry& registry) {
  registry.Type<CameraController>("_Kestrane.CameraController")
      .Base<host::Behaviour>()
      .Field("smoothTime", &CameraController::smoothTime)
      .Field("shakeDuration", &CameraController::shakeDuration)
      .Field("shakeAmount", &CameraController::shakeAmount)
      .Field("decreaseFactor", &CameraController::decreaseFactor)
      .Method("ShakeCamera", &CameraController::ShakeCamera)
      .Method("FixPosition", &CameraController::FixPosition);
}

}  // namespace Kestrane
