/*
 * Steps through the linked nodes in a fixed cycle, keeping its place in m_NodeIndex between calls.
 */
#include "tower_defense/nodes/fixed_node_selector.h"

#include "core/extensions/ilist_extensions.h"
#include "host/content/type_registry.h"
#include "tower_defense/nodes/node.h"

namespace TowerDefense::Nodes {

void FixedNodeSelector::Register(host::TypeRegistry& registry) {
  registry.Type<FixedNodeSelector>("TowerDefense.Nodes.FixedNodeSelector")
      .Base<NodeSelector>();
}

Node* FixedNodeSelector::GetNextNode() {
  // With three links the index goes 1, 2, 0, 1. An empty link also returns null, which ends the
  // path there.
  if (!Core::Extensions::IListExtensions::Next(linkedNodes, m_NodeIndex, true)) return nullptr;
  return linkedNodes[static_cast<std::size_t>(m_NodeIndex)].Get();
}

}  // namespace TowerDefense::Nodes
