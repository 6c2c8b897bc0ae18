#pragma once
// NodeSelector: decides which linked node an agent heads for after the node on the same entity.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/ref.h"

namespace TowerDefense::Nodes {

class Node;

class NodeSelector : public host::Behaviour {
 public:
  // Null ends the path.
  virtual Node* GetNextNode() = 0;

  std::vector<host::Ref<Node>> linkedNodes;
};

}  // namespace TowerDefense::Nodes
