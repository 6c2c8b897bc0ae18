/*
 * Turns a trigger entry into a hit through the shared ApplyDamage.
 */
#include "action_game_framework/health/damage_trigger.h"

#include "action_game_framework/health/damager.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/physics/collider.h"

namespace ActionGameFramework::Health {

void DamageTrigger::Register(host::TypeRegistry& registry) {
  registry.Type<DamageTrigger>("ActionGameFramework.Health.DamageTrigger").Base<DamageZone>();
}

void DamageTrigger::OnTriggerEnter(host::Collider& other) {
  Damager* damager = other.GetComponent<Damager>();
  if (damager == nullptr) return;
  // A trigger entry brings no contact points, so the hit point is derived from the damager's
  // position and the collider that entered.
  ApplyDamage(*damager, other.ClosestPoint(damager->transform().position()));
}

}  // namespace ActionGameFramework::Health
