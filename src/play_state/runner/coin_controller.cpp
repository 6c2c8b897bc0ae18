/*
 * Animates a coin pickup that is used again and again. Update() spins it and, until stop is set,
 * moves it up and down around the height recorded in OnEnable(). GoUp() sets stop so that the bob
 * no longer writes the height, then FlyUp() lifts the coin and puts it away, ready for the next
 * enable.
 */
#include "play_state/runner/coin_controller.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/physics/collider.h"
#include "play_state/coin_manager.h"

namespace Kestrane {

void CoinController::OnEnable() {
  stop = false;
  // The coin must stand at its new height before it is enabled, since the bob is measured from
  // here.
  m_BaseY = transform().localPosition().y;
  m_BobTime = 0.0f;
}

void CoinController::Update() {
  static const glm::quat k_Spin = glm::angleAxis(glm::radians(2.0f), glm::vec3(0, 1, 0));
  // Comes before the stop test, so the coin keeps spinning while it flies up.
  transform().set_localRotation(k_Spin * transform().localRotation());
  if (stop) return;
  m_BobTime = std::fmod(m_BobTime + host::Time::deltaTime(), 1.0f);
  // A triangle wave: 0.25 s and 0.75 s both give 0.5, a lift of 0.05, and 0.5 s gives the peak of
  // 0.1.
  const float rise = m_BobTime < 0.5f ? m_BobTime / 0.5f : 1.0f - (m_BobTime - 0.5f) / 0.5f;
  glm::vec3 p = transform().localPosition();
  p.y = m_BaseY + 0.1f * std::clamp(rise, 0.0f, 1.0f);
  transform().set_localPosition(p);
}

void CoinController::GoUp() {
  stop = true;
  StartRoutine(FlyUp());
}

host::Routine CoinController::FlyUp() {
  const glm::vec3 start = transform().position();
  for (float t = 0.0f; t < 0.5f; t += host::Time::deltaTime()) {
    transform().set_position(start + glm::vec3(0, 10.0f * std::clamp(t / 0.5f, 0.0f, 1.0f), 0));
    co_await host::NextFrame();
  }
  // Leaves the collider on for the next use, even if the pickup switched it off.
  if (auto* collider = entity().GetComponent<host::Collider>()) collider->set_enabled(true);
  transform().set_position(glm::vec3(0.0f));
  if (CoinManager* coins = CoinManager::Instance()) transform().SetParent(&coins->transform());
  entity().SetActive(false);
}

void CoinController::Register(host::TypeRegistry& registry) {
  registry.Type<CoinController>("_Kestrane.CoinController")
      .Base<host::Behaviour>()
      .Field("stop", &CoinController::stop)
      .Method("GoUp", &CoinController::GoUp);
}

}  // namespace Kestrane
