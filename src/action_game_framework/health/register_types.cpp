/*
 * Registers the health types of this namespace on top of the core health and physics types. The
 * group is keyed by this function's address, so repeated calls are harmless.
 */
#include "action_game_framework/health/register_types.h"

#include "action_game_framework/health/damage_collider.h"
#include "action_game_framework/health/damage_trigger.h"
#include "action_game_framework/health/damage_zone.h"
#include "action_game_framework/health/damager.h"
#include "action_game_framework/health/targetable.h"
#include "core/health/register_types.h"
#include "host/physics/register_physics_types.h"
#include "host/content/type_registry.h"

namespace ActionGameFramework::Health {

void RegisterActionGameFrameworkHealthTypes(host::TypeRegistry& registry) {
  // Targetable names DamageableBehaviour as its base, so the core health types go in ahead of the
  // group.
  Core::Health::RegisterCoreHealthTypes(registry);
  host::RegisterPhysicsTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterActionGameFrameworkHealthTypes),
                            [](host::TypeRegistry& r) {
                              Targetable::Register(r);
                              Damager::Register(r);
                              // DamageZone is registered before DamageCollider and DamageTrigger,
                              // which both name it as their base.
                              DamageZone::Register(r);
                              DamageCollider::Register(r);
                              DamageTrigger::Register(r);
                            });
}

}  // namespace ActionGameFramework::Health
