#pragma once
// FixedNodeSelector: hands out its linked nodes in turn, wrapping around. The index is advanced
// before use, so the first call hands out the second link (the first when there is only one).
// Without links it ends the path.

#include "tower_defense/nodes/node_selector.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Nodes {

class FixedNodeSelector : public NodeSelector {
 public:
  static void Register(host::TypeRegistry& registry);

  Node* GetNextNode() override;

 protected:
  int m_NodeIndex = 0;
};

}  // namespace TowerDefense::Nodes
