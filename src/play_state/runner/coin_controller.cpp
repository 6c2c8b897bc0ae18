#include "play_state/runner/coin_controller.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/physics/collider.h"
#include "play_state/coin_manager.h"

namespace Kestrane {

// The routines start on every placement: a kept pickup is switched off and on again.
void CoinController::OnEnable() {
  stop = false;
  StartRoutine(Spin());
  StartRoutine(Bounce());
}

host::Routine CoinController::Spin() {
  const glm::quat step = glm::angleAxis(glm::radians(2.0f), glm::vec3(0, 1, 0));
  for (;;) {
    transform().set_localRotation(step * transform().localRotation());
    co_await host::NextFrame();
  }
}

host::Routine CoinController::Bounce() {
  const float baseY = transform().localPosition().y;
  while (!stop) {
    for (float sign : {1.0f, -1.0f}) {
      for (float t = 0.0f; t < 0.5f && !stop; t += host::Time::deltaTime()) {
        const float f = std::clamp(t / 0.5f, 0.0f, 1.0f);
        glm::vec3 p = transform().localPosition();
        p.y = baseY + 0.1f * (sign > 0 ? f : 1.0f - f);
        transform().set_localPosition(p);
        co_await host::NextFrame();
      }
    }
  }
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
