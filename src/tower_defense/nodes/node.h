#pragma once
// Node: a waypoint of the enemies' path graph; a trigger volume with an optional walkable area.
// The choice of the next node belongs to the NodeSelector on the same entity; a node without one
// ends the path. GetNextNode is not a pure query: it advances a fixed selector and draws a random
// number in a random one. The node's entity carries a trigger collider that agents walk into.

#include <glm/glm.hpp>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "tower_defense/mesh_creator/area_mesh_creator.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Nodes {

class Node : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // The next node chosen by this entity's selector; null at the end of the path.
  Node* GetNextNode();
  // A uniform random point of the area in world space, or the node's own position without an area.
  glm::vec3 GetRandomPointInNodeArea() const;

  // An agent entering the node's trigger asks for its next node; other colliders are ignored.
  void OnTriggerEnter(host::Collider& other) override;

  // The walkable area; empty means the node is a single point.
  host::Ref<MeshCreator::AreaMeshCreator> areaMesh;
  // This node's weight when a random selector picks among its links.
  int weight = 1;
};

}  // namespace TowerDefense::Nodes
