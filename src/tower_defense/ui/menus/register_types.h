#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::UI {
// The menus: main menu page stack, loading page, level select, options and their helpers.
void RegisterTowerDefenseMenuTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::UI
