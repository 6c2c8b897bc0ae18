/*
 * Turns a physics collision into one hit on the zone, whatever the number of contact points. The
 * Damager is looked up on the other body's entity, and the averaged contact position goes to the
 * shared ApplyDamage.
 */
#include "action_game_framework/health/damage_collider.h"

#include "action_game_framework/health/damager.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"

namespace ActionGameFramework::Health {

void DamageCollider::Register(host::TypeRegistry& registry) {
  registry.Type<DamageCollider>("ActionGameFramework.Health.DamageCollider").Base<DamageZone>();
}

void DamageCollider::OnCollisionEnter(const host::Collision& collision) {
  if (collision.collider == nullptr) return;
  Damager* damager = collision.entity().GetComponent<Damager>();
  if (damager == nullptr) return;
  ApplyDamage(*damager, ConvertContactsToPosition(collision.contacts));
}

glm::vec3 DamageCollider::ConvertContactsToPosition(std::span<const host::ContactPoint> contacts) {
  glm::vec3 sum{0.0f};
  // Returns early to avoid dividing by a count of zero.
  if (contacts.empty()) return sum;
  for (const host::ContactPoint& contact : contacts) sum += contact.point;
  return sum / static_cast<float>(contacts.size());
}

}  // namespace ActionGameFramework::Health
