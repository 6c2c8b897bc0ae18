#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Input {
// The level's two input schemes, for scene data.
void RegisterTowerDefenseInputTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Input
