#include "action_game_framework/health/register_types.h"

#include "action_game_framework/health/targetable.h"
#include "core/health/register_types.h"
#include "host/content/type_registry.h"

namespace ActionGameFramework::Health {

void RegisterActionGameFrameworkHealthTypes(host::TypeRegistry& registry) {
  Core::Health::RegisterCoreHealthTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterActionGameFrameworkHealthTypes),
                            [](host::TypeRegistry& r) { Targetable::Register(r); });
}

}  // namespace ActionGameFramework::Health
