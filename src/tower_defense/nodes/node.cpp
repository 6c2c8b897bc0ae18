/*
 * Connects agents to the path graph: a trigger entry makes the agent ask for its next node, and
 * the selector on the same entity answers.
 */
#include "tower_defense/nodes/node.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/physics/collider.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/nodes/node_selector.h"

namespace TowerDefense::Nodes {

void Node::Register(host::TypeRegistry& registry) {
  registry.Type<Node>("TowerDefense.Nodes.Node")
      .Base<host::Behaviour>()
      .Field("areaMesh", &Node::areaMesh)
      .Field("weight", &Node::weight);
}

Node* Node::GetNextNode() {
  // Looked up on each call, so the node keeps no pointer to its selector.
  NodeSelector* selector = GetComponent<NodeSelector>();
  return selector ? selector->GetNextNode() : nullptr;
}

glm::vec3 Node::GetRandomPointInNodeArea() const {
  if (const MeshCreator::AreaMeshCreator* area = areaMesh.Get()) return area->GetRandomPointInside();
  return transform().position();
}

void Node::OnTriggerEnter(host::Collider& other) {
  // The agent is handed this node, so it can tell which waypoint it has entered.
  if (Agents::Agent* agent = other.GetComponent<Agents::Agent>()) agent->GetNextNode(this);
}

}  // namespace TowerDefense::Nodes
