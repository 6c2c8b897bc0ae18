#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::MeshCreator {
// Registers Triangle, MeshObject and AreaMeshCreator (and the host types they build on).
// Safe to call more than once.
void RegisterMeshCreatorTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::MeshCreator
