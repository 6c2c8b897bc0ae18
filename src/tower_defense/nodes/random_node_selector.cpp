#include "tower_defense/nodes/random_node_selector.h"

#include "core/extensions/ilist_extensions.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "tower_defense/nodes/node.h"

namespace TowerDefense::Nodes {
namespace {
int WeightOf(const host::Ref<Node>& node) { return node ? node->weight : 0; }
}  // namespace

void RandomNodeSelector::Register(host::TypeRegistry& registry) {
  registry.Type<RandomNodeSelector>("TowerDefense.Nodes.RandomNodeSelector")
      .Base<NodeSelector>();
}

void RandomNodeSelector::Awake() {
  m_WeightSum = 0;
  for (const host::Ref<Node>& node : linkedNodes) m_WeightSum += WeightOf(node);
}

Node* RandomNodeSelector::GetNextNode() {
  // Nothing to choose from: the node ends the path, like a fixed selector without links. Agents ask
  // every frame near their destination, so this is said once.
  if (linkedNodes.empty() || m_WeightSum <= 0) {
    if (!m_WarnedNoChoice) {
      m_WarnedNoChoice = true;
      host::Log::Warning(
          "[LEVEL] RandomNodeSelector on \"{}\" has no linked node with a positive weight; the path ends here",
          entity().name());
    }
    return nullptr;
  }
  return Core::Extensions::IListExtensions::WeightedSelection(linkedNodes, m_WeightSum, WeightOf).Get();
}

}  // namespace TowerDefense::Nodes
