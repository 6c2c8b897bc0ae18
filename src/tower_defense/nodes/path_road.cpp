/*
 * Turns the node graph into road geometry in one pass at Start: it collects the edges reachable
 * from the start nodes, resolves each edge to a list of corners, and creates child entities for
 * them, a box per stretch and a cylinder per corner. Corner heights are ignored, so the road lies
 * level just above y = 0 whatever the nodes' own y.
 */
#include "tower_defense/nodes/path_road.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/navigation/nav_mesh.h"
#include "host/render/mesh_renderer.h"
#include "tower_defense/nodes/node.h"
#include "tower_defense/nodes/node_selector.h"

namespace TowerDefense::Nodes {

void PathRoad::Register(host::TypeRegistry& registry) {
  registry.Type<PathRoad>("TowerDefense.Nodes.PathRoad")
      .Base<host::Behaviour>()
      .Field("startNodes", &PathRoad::startNodes)
      .Field("width", &PathRoad::width)
      .Field("height", &PathRoad::height)
      .Field("color", &PathRoad::color)
      .Field("followNavMesh", &PathRoad::followNavMesh);
}

void PathRoad::Start() {
  // Breadth first over the links; the graphs are a few dozen nodes, so plain lists serve.
  std::vector<Node*> open, seen;
  std::vector<std::pair<Node*, Node*>> edges;
  for (const host::Ref<Node>& start : startNodes)
    if (Node* node = start.Get(); node && std::find(seen.begin(), seen.end(), node) == seen.end())
      open.push_back(node), seen.push_back(node);
  while (!open.empty()) {
    Node* node = open.back();
    open.pop_back();
    const NodeSelector* selector = node->GetComponent<NodeSelector>();
    if (!selector) continue;
    for (const host::Ref<Node>& link : selector->linkedNodes) {
      Node* next = link.Get();
      if (!next) continue;
      // The edge is recorded before the seen test, so a link into a node already reached is still
      // drawn, while the node itself is expanded only once, which also ends loops. With A linked
      // to B and C, and both linked to D, that gives four edges and one visit to D.
      edges.emplace_back(node, next);
      if (std::find(seen.begin(), seen.end(), next) == seen.end()) open.push_back(next), seen.push_back(next);
    }
  }
  host::NavMeshPath path;
  for (const auto& [from, to] : edges) {
    const glm::vec3 a = from->transform().position(), b = to->transform().position();
    path.corners.clear();
    if (!followNavMesh || !host::NavMesh::CalculatePath(a, b, host::NavMesh::AllAreas, path) || path.corners.size() < 2)
      path.corners = {a, b};
    for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) AddStrip(path.corners[i], path.corners[i + 1]);
    for (const glm::vec3& corner : path.corners) AddJoint(corner);
  }
}

void PathRoad::AddStrip(const glm::vec3& from, const glm::vec3& to) {
  const glm::vec3 along(to.x - from.x, 0.0f, to.z - from.z);
  const float length = std::sqrt(along.x * along.x + along.z * along.z);
  // A stretch this short, such as a purely vertical one, has no usable heading.
  if (length < 1e-3f) return;
  host::Entity& strip = entity().engine()->CreateEntity("RoadStrip", &transform());
  strip.transform().set_position({(from.x + to.x) * 0.5f, height * 0.5f, (from.z + to.z) * 0.5f});
  // atan2(x, z) is the yaw that turns local z onto the stretch: from (0, 0) to (3, 4) in x and z
  // it is about 36.9 degrees, with length 5 and centre (1.5, 2).
  strip.transform().set_eulerAngles({0.0f, glm::degrees(std::atan2(along.x, along.z)), 0.0f});
  strip.transform().set_localScale({width, height, length});
  auto& renderer = strip.AddComponent<host::MeshRenderer>();
  renderer.mesh = host::BuiltinMesh::Box;
  renderer.castShadows = false;
  renderer.material().set_color(color);
  ++m_Segments;
}

// Strips end square, so two meeting at an angle leave a notch on the outer side, which the disc
// covers.
void PathRoad::AddJoint(const glm::vec3& at) {
  host::Entity& joint = entity().engine()->CreateEntity("RoadJoint", &transform());
  joint.transform().set_position({at.x, height * 0.5f, at.z});
  joint.transform().set_localScale({width, height * 0.5f, width});  // the cylinder is two units tall
  auto& renderer = joint.AddComponent<host::MeshRenderer>();
  renderer.mesh = host::BuiltinMesh::Cylinder;
  renderer.castShadows = false;
  renderer.material().set_color(color);
}

}  // namespace TowerDefense::Nodes
