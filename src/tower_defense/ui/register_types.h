#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::UI {
// The in-level interface of tower-defence levels (end and pause screens, score panel), for scene data.
void RegisterTowerDefenseUiTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::UI
