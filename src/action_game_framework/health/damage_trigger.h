#pragma once
// DamageTrigger: takes a Damager's damage when the damager's collider enters this trigger, at the
// point of that collider closest to the damager. Colliders without a Damager are ignored.

#include "action_game_framework/health/damage_zone.h"

namespace ActionGameFramework::Health {

class DamageTrigger : public DamageZone {
 public:
  static void Register(host::TypeRegistry& registry);

  void OnTriggerEnter(host::Collider& other) override;
};

}  // namespace ActionGameFramework::Health
