/*
 * Sends the projectile back through ReturnToPool from two triggers, a height test in Update and a
 * physics contact, so both pass the same active check.
 */
#include "tower_defense/towers/projectiles/contact_destroyer.h"

#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"

namespace TowerDefense::Towers::Projectiles {

void ContactDestroyer::Register(host::TypeRegistry& registry) {
  registry.Type<ContactDestroyer>("TowerDefense.Towers.Projectiles.ContactDestroyer")
      .Base<host::Behaviour>()
      .Field("yDestroyPoint", &ContactDestroyer::yDestroyPoint);
}

void ContactDestroyer::Update() {
  // Compares world height, strictly: at exactly yDestroyPoint the projectile stays in play.
  if (transform().position().y < yDestroyPoint) ReturnToPool();
}

void ContactDestroyer::OnCollisionEnter(const host::Collision&) { ReturnToPool(); }

void ContactDestroyer::ReturnToPool() {
  if (entity().activeInHierarchy()) Core::Utilities::Poolable::TryPool(entity());
}

}  // namespace TowerDefense::Towers::Projectiles
