/*
 * Adds both input schemes to the type registry as one unit, keyed by the address of the
 * registering function itself, so the key needs no separate constant.
 */
#include "tower_defense/input/register_types.h"

#include "host/content/type_registry.h"
#include "tower_defense/input/tower_defense_keyboard_mouse_input.h"
#include "tower_defense/input/tower_defense_touch_input.h"

namespace TowerDefense::Input {

void RegisterTowerDefenseInputTypes(host::TypeRegistry& registry) {
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterTowerDefenseInputTypes), [](host::TypeRegistry& r) {
    TowerDefenseKeyboardMouseInput::Register(r);
    TowerDefenseTouchInput::Register(r);
  });
}

}  // namespace TowerDefense::Input
