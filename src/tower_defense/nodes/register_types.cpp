/*
 * Registers the path graph's types with the host's type registry, what they build on first, using
 * this function's own address as the key that makes the block run once.
 */
#include "tower_defense/nodes/register_types.h"

#include "host/content/type_registry.h"
#include "tower_defense/mesh_creator/register_types.h"
#include "tower_defense/nodes/fixed_node_selector.h"
#include "tower_defense/nodes/node.h"
#include "tower_defense/nodes/path_road.h"
#include "tower_defense/nodes/random_node_selector.h"

namespace TowerDefense::Nodes {

void RegisterNodesTypes(host::TypeRegistry& registry) {
  MeshCreator::RegisterMeshCreatorTypes(registry);
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterNodesTypes), [](host::TypeRegistry& r) {
    Node::Register(r);
    // NodeSelector has no Register of its own, so it is described here, ahead of the two selectors
    // derived from it.
    r.Type<NodeSelector>("TowerDefense.Nodes.NodeSelector")
        .Base<host::Behaviour>()
        .Field("linkedNodes", &NodeSelector::linkedNodes);
    FixedNodeSelector::Register(r);
    RandomNodeSelector::Register(r);
    PathRoad::Register(r);
  });
}

}  // namespace TowerDefense::Nodes
