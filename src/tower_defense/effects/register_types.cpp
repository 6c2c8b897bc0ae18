/*
 * Adds the three effect types to a type registry once the core utility, render and tower types are
 * in it.
 */
#include "tower_defense/effects/register_types.h"

#include "core/utilities/register_types.h"
#include "host/content/type_registry.h"
#include "host/render/register_render_types.h"
#include "tower_defense/effects/mobile_particle_selector.h"
#include "tower_defense/effects/poolable_effect.h"
#include "tower_defense/effects/projectile_effect.h"
#include "tower_defense/towers/register_types.h"

namespace TowerDefense::Effects {

void RegisterEffectsTypes(host::TypeRegistry& registry) {
  Core::Utilities::RegisterCoreUtilitiesTypes(registry);
  host::RegisterRenderTypes(registry);
  Towers::RegisterTowersTypes(registry);
  // The function's own address is the key that marks this block as done, so a repeat call does not
  // register the three types again.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterEffectsTypes), [](host::TypeRegistry& r) {
    PoolableEffect::Register(r);
    ProjectileEffect::Register(r);
    MobileParticleSelector::Register(r);
  });
}

}  // namespace TowerDefense::Effects
