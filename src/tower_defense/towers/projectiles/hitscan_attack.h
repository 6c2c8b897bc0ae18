#pragma once
// HitscanAttack: the attack entity of hitscan towers (lasers, claws): no flight, the Damager on the
// same entity hurts the enemy `delay` seconds after AttackEnemy. The entity goes back to its pool
// when the delay is up, whether or not the enemy is still there to be hit (an enemy that died,
// arrived or went back to its pool in the meantime is not hit).

#include <optional>

#include <glm/vec3.hpp>

#include "action_game_framework/health/targetable.h"
#include "core/utilities/timer.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace ActionGameFramework::Health {
class Damager;
}

namespace TowerDefense::Towers::Projectiles {

class HitscanAttack : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  float delay = 0.0f;  // seconds; 0 or less counts as 0.1

  void Awake() override;
  void Update() override;
  // Aims at `enemy` and restarts the delay (the origin is where the launcher put the entity).
  void AttackEnemy(const glm::vec3& origin, ActionGameFramework::Health::Targetable* enemy);

 protected:
  void DealDamage();

 private:
  std::optional<Core::Utilities::Timer> m_Timer;
  host::Ref<ActionGameFramework::Health::Targetable> m_Enemy;
  host::Ref<ActionGameFramework::Health::Damager> m_Damager;
  bool m_PauseTimer = true;  // nothing to count until the first AttackEnemy
};

}  // namespace TowerDefense::Towers::Projectiles
