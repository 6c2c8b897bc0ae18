#pragma once
// DamageCollider: takes a Damager's damage when its body is hit (a physics collision), at the mean
// of the contact points (the world origin without contacts). Contacts without a Damager are ignored.

#include <span>

#include "action_game_framework/health/damage_zone.h"
#include "host/physics/collision.h"

namespace ActionGameFramework::Health {

class DamageCollider : public DamageZone {
 public:
  static void Register(host::TypeRegistry& registry);

  void OnCollisionEnter(const host::Collision& collision) override;

  static glm::vec3 ConvertContactsToPosition(std::span<const host::ContactPoint> contacts);
};

}  // namespace ActionGameFramework::Health
