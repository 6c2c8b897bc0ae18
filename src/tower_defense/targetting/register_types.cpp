/*
 * Registers the targetter as a group of its own, after the health types that its targets come
 * from.
 */
#include "tower_defense/targetting/register_types.h"

#include "action_game_framework/health/register_types.h"
#include "host/content/type_registry.h"
#include "tower_defense/targetting/targetter.h"

namespace TowerDefense::Targetting {

void RegisterTargettingTypes(host::TypeRegistry& registry) {
  ActionGameFramework::Health::RegisterActionGameFrameworkHealthTypes(registry);
  // Keyed by this function's address, so calling it again does not register the type twice.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterTargettingTypes),
                            [](host::TypeRegistry& r) { Targetter::Register(r); });
}

}  // namespace TowerDefense::Targetting
