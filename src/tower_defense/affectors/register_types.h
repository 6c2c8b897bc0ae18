#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Affectors {
// The affectors, for scene data. Safe to call more than once.
void RegisterAffectorsTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Affectors
