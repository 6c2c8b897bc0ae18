// The road drawn along the enemies' routes: every link of the node graph once, branches and joins
// included, as flat strips on the floor (straight lines where no navigation mesh is built).

#include "tower_defense/nodes/path_road.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/core/entity.h"
#include "host/render/mesh_renderer.h"
#include "support/engine_fixture.h"
#include "tower_defense/nodes/fixed_node_selector.h"
#include "tower_defense/nodes/node.h"
#include "tower_defense/nodes/random_node_selector.h"
#include "tower_defense/nodes/register_types.h"

namespace {

using TowerDefense::Nodes::Node;

class PathRoadTest : public testing_support::EngineTest {
 protected:
  PathRoadTest() { TowerDefense::Nodes::RegisterNodesTypes(host::TypeRegistry::Global()); }

  Node& MakeNode(const char* name, glm::vec3 at) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position(at);
    return entity.AddComponent<Node>();
  }
  template <typename T>
  void Link(Node& node, std::vector<host::Ref<Node>> links) {
    node.entity().SetActive(false);
    node.entity().AddComponent<T>().linkedNodes = std::move(links);
    node.entity().SetActive(true);
  }
};

TEST_F(PathRoadTest, LaysOneFlatStripPerLinkOfTheGraph) {
  // start → {north, south} → middle → base; a start named twice is walked once
  Node& start = MakeNode("Start", {-20, 0, 0});
  Node& north = MakeNode("North", {-10, 0, 8});
  Node& south = MakeNode("South", {-10, 0, -8});
  Node& middle = MakeNode("Middle", {0, 0, 0});
  Node& base = MakeNode("Base", {20, 0, 0});
  Link<TowerDefense::Nodes::RandomNodeSelector>(start, {&north, &south});
  Link<TowerDefense::Nodes::FixedNodeSelector>(north, {&middle});
  Link<TowerDefense::Nodes::FixedNodeSelector>(south, {&middle});
  Link<TowerDefense::Nodes::FixedNodeSelector>(middle, {&base});
  host::Entity& roadEntity = engine->CreateEntity("Road");
  roadEntity.SetActive(false);
  auto& road = roadEntity.AddComponent<TowerDefense::Nodes::PathRoad>();
  road.startNodes = {&start, &start};
  roadEntity.SetActive(true);
  Step();

  EXPECT_EQ(road.segmentCount(), 5);
  bool found = false;
  std::vector<host::MeshRenderer*> renderers;
  roadEntity.GetComponentsInChildren(renderers);
  EXPECT_EQ(renderers.size(), 5u + 2u * 5u) << "a strip and its two round ends per link";
  for (host::MeshRenderer* renderer : renderers) {
    EXPECT_FALSE(renderer->castShadows);
    EXPECT_LT(renderer->transform().position().y, road.height) << "on the floor, under the tiles";
    // The strip from the middle to the base runs straight along x, 20 m long.
    if (renderer->entity().name() == "RoadStrip" && renderer->transform().position().x == 10.0f) {
      found = true;
      EXPECT_NEAR(renderer->transform().localScale().z, 20.0f, 1e-4f);
      EXPECT_NEAR(renderer->transform().forward().x, 1.0f, 1e-4f);
    }
  }
  EXPECT_TRUE(found);
}

}  // namespace
