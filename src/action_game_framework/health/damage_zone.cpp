/*
 * Carries a hit from a Damager to the damageable behaviour behind the zone, then reports it back
 * to the Damager. The subclasses supply only the contact and its position.
 */
#include "action_game_framework/health/damage_zone.h"

#include "action_game_framework/health/damager.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"

namespace ActionGameFramework::Health {

void DamageZone::Register(host::TypeRegistry& registry) {
  registry.Type<DamageZone>("ActionGameFramework.Health.DamageZone")
      .Base<host::Behaviour>()
      .Field("damageableBehaviour", &DamageZone::damageableBehaviour)
      .Field("damageScale", &DamageZone::damageScale);
}

void DamageZone::LazyLoad() {
  // A reference set in scene data wins; the search runs only while it is empty.
  if (!damageableBehaviour) damageableBehaviour = GetComponent<Core::Health::DamageableBehaviour>();
}

void DamageZone::ApplyDamage(Damager& damager, glm::vec3 hitPoint) {
  LazyLoad();
  Core::Health::DamageableBehaviour* target = damageableBehaviour.Get();
  if (target == nullptr) return;
  // A damageScale of 0.5 turns 10 damage into 5, and 0 makes the zone immune.
  const float damage = ScaleDamage(damager.damage());
  target->TakeDamage(damage, hitPoint, damager.alignmentProvider());
  // The target may have been removed by the hit; its record still answers for its alignment.
  damager.HasDamaged(hitPoint, target->configuration.alignmentProvider());
}

}  // namespace ActionGameFramework::Health
