/*
 * Registers the health types after the utility and render types they rest on have been registered.
 */
#include "core/health/register_types.h"

#include "core/health/damageable.h"
#include "core/health/damageable_behaviour.h"
#include "core/health/damageable_listener.h"
#include "core/health/death_effect.h"
#include "core/health/health_visualizer.h"
#include "core/health/hit_flash.h"
#include "core/health/simple_alignment.h"
#include "core/utilities/register_types.h"
#include "host/content/type_registry.h"
#include "host/render/register_render_types.h"

namespace Core::Health {

void RegisterCoreHealthTypes(host::TypeRegistry& registry) {
  Core::Utilities::RegisterCoreUtilitiesTypes(registry);
  host::RegisterRenderTypes(registry);
  // The function's own address is the key for this group. A new health type needs its own line in
  // the lambda, which works only on the registry passed to it.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterCoreHealthTypes), [](host::TypeRegistry& r) {
    SimpleAlignment::Register(r);
    Damageable::Register(r);
    DamageableBehaviour::Register(r);
    DamageableListener::Register(r);
    DeathEffect::Register(r);
    HealthVisualizer::Register(r);
    HitFlash::Register(r);
  });
}

}  // namespace Core::Health
