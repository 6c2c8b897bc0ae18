#pragma once
// DamageZone: a part of a body that takes damage from Damagers on contact, scaled by `damageScale`
// (weak spots, armour) and passed to `damageableBehaviour` (found on the same entity when unset).
// DamageCollider reacts to collisions, DamageTrigger to colliders entering its trigger.

#include <glm/glm.hpp>

#include "core/health/damageable_behaviour.h"
#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
class Entity;
}  // namespace host

namespace ActionGameFramework::Health {

class Damager;

class DamageZone : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  float ScaleDamage(float damage) const { return damageScale * damage; }

  host::Ref<Core::Health::DamageableBehaviour> damageableBehaviour;
  float damageScale = 1.0f;

 protected:
  DamageZone() = default;  // a zone is a DamageCollider or a DamageTrigger

  void LazyLoad();
  // Applies a contact with `damager` at `hitPoint` (steps shared by the collider and the trigger).
  void ApplyDamage(Damager& damager, glm::vec3 hitPoint);
};

}  // namespace ActionGameFramework::Health
