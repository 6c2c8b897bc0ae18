#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Economy {
// Registers CurrencyGainer (and the host types it builds on). Safe to call more than once.
void RegisterTowerDefenseEconomyTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Economy
