#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Targetting {
// The targetter, for scene data. Safe to call more than once.
void RegisterTargettingTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Targetting
