#pragma once
// PathRoad: draws the routes the enemies walk as a road on the floor, so a player sees where the
// waves will come through. Before the first frame it follows the node graph from `startNodes`
// through each node's selector links (every branch a random selector may take, each edge once) and
// lays a flat strip along the navigation mesh's path between consecutive nodes (a straight line
// where the mesh has no path yet), with round joints at the corners. The road is built once and
// only drawn: it takes no part in the game.

#include <vector>

#include <glm/vec3.hpp>

#include "host/core/behaviour.h"
#include "host/core/color.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Nodes {

class Node;

class PathRoad : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::vector<host::Ref<Node>> startNodes;
  float width = 2.4f;         // metres
  float height = 0.015f;      // metres: the road's top above the floor (under the placement tiles)
  host::Color color{0.66f, 0.58f, 0.44f, 1.0f};
  bool followNavMesh = true;  // along the mesh's paths, as the agents walk; else straight

  int segmentCount() const { return m_Segments; }

  void Start() override;

 private:
  void AddStrip(const glm::vec3& from, const glm::vec3& to);
  void AddJoint(const glm::vec3& at);

  int m_Segments = 0;
};

}  // namespace TowerDefense::Nodes
