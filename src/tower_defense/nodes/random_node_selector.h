#pragma once
// RandomNodeSelector: picks a linked node at random, weighted by each node's `weight`. The weight sum
// is taken once on creation. Without links, or with weights that sum to 0 or less, it ends the path
// (warning once).

#include "tower_defense/nodes/node_selector.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Nodes {

class RandomNodeSelector : public NodeSelector {
 public:
  static void Register(host::TypeRegistry& registry);

  void Awake() override;
  Node* GetNextNode() override;

  int weightSum() const { return m_WeightSum; }

 protected:
  int m_WeightSum = 0;

 private:
  bool m_WarnedNoChoice = false;
};

}  // namespace TowerDefense::Nodes
