/*
 * Runs a splash in two passes over buffers shared by the whole file. The first notes the handle of
 * each collider the sphere query found; the second skips those no longer live, looks up the
 * Targetable on the entity of the others and damages it. A collision starts this, and Explode can
 * also be called directly.
 */
#include "tower_defense/towers/projectiles/splash_damager.h"
#include "core/utilities/serializable_interface_codec.h"

#include <array>
#include <span>

#include "action_game_framework/health/targetable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/physics/collider.h"
#include "host/physics/physics.h"

namespace TowerDefense::Towers::Projectiles {

namespace {
// Shared by every splash damager; a splash is over before the next one starts.
std::array<host::Collider*, SplashDamager::k_BufferSize> s_Colliders{};
std::array<host::ObjectHandle, SplashDamager::k_BufferSize> s_Handles{};
}  // namespace

void SplashDamager::Register(host::TypeRegistry& registry) {
  registry.Type<SplashDamager>("TowerDefense.Towers.Projectiles.SplashDamager")
      .Base<host::Behaviour>()
      .Field("attackRange", &SplashDamager::attackRange)
      .Field("damageAmount", &SplashDamager::damageAmount)
      .Field("mask", &SplashDamager::mask)
      .Field("alignment", &SplashDamager::alignment);
}

// The object reference is tested before the interface is asked for, so with no alignment set the
// splash deals its damage with a null side.
Core::Health::IAlignmentProvider* SplashDamager::alignmentProvider() const {
  if (!alignment.objectReference) return nullptr;
  return alignment.GetInterface();
}

void SplashDamager::OnCollisionEnter(const host::Collision&) { Explode(); }

int SplashDamager::Explode() {
  const int count = host::Physics::OverlapSphereNonAlloc(transform().position(), attackRange, s_Colliders, mask);
  // Handles first: a hit may send a target back to its pool, and its colliders with it.
  for (int i = 0; i < count; ++i) s_Handles[static_cast<std::size_t>(i)] = s_Colliders[static_cast<std::size_t>(i)]->handle();
  Core::Health::IAlignmentProvider* side = alignmentProvider();
  for (int i = 0; i < count; ++i) {
    // An earlier hit in this loop may have ended this collider. The stored handle answers that
    // without following the pointer, which must not be used before this test.
    if (!host::Object::IsLive(s_Handles[static_cast<std::size_t>(i)])) continue;
    auto* target = s_Colliders[static_cast<std::size_t>(i)]->entity().GetComponent<ActionGameFramework::Health::Targetable>();
    if (!target) continue;
    target->TakeDamage(damageAmount, target->position(), side);
  }
  // Colliders without a Targetable, or gone before their turn, are counted too.
  return count;
}

}  // namespace TowerDefense::Towers::Projectiles
