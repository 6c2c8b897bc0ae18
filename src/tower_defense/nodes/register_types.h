#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Nodes {
// Registers Node and the node selectors (and the mesh-creator types they build on).
// Safe to call more than once.
void RegisterNodesTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Nodes
