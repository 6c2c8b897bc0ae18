#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Towers::Placement {
// The placement areas and their tiles, for scene data.
void RegisterPlacementTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Towers::Placement
