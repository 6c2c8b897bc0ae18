/*
 * Checks where a node sends an agent next and which point of its area it offers. The tests build
 * small graphs with MakeNode and Link, then ask GetNextNode, which returns the selector's choice
 * or null where the path ends. Links have to be in place before a selector's creation step, so
 * Link keeps the entity inactive while it sets them.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>

#include "host/core/entity.h"
#include "host/core/random.h"
#include "support/engine_fixture.h"
#include "tower_defense/nodes/fixed_node_selector.h"
#include "tower_defense/nodes/node.h"
#include "tower_defense/nodes/random_node_selector.h"
#include "tower_defense/nodes/register_types.h"

using TowerDefense::Nodes::FixedNodeSelector;
using TowerDefense::Nodes::Node;
using TowerDefense::Nodes::RandomNodeSelector;

namespace {

class NodesTest : public testing_support::EngineTest {
 protected:
  NodesTest() {
    TowerDefense::Nodes::RegisterNodesTypes(host::TypeRegistry::Global());
    // A fixed seed makes the draws from host::Random repeat from run to run.
    host::Random::InitState(99);
  }

  Node& MakeNode(const char* name, int weight = 1) {
    Node& node = engine->CreateEntity(name).AddComponent<Node>();
    node.weight = weight;
    return node;
  }
  // A selector of kind T on `node`, with its links set before its creation step.
  template <typename T>
  T& Link(Node& node, std::vector<host::Ref<Node>> links) {
    // A component added to an active entity would go through its creation step at once, with
    // linkedNodes still empty.
    node.entity().SetActive(false);
    T& selector = node.entity().AddComponent<T>();
    selector.linkedNodes = std::move(links);
    node.entity().SetActive(true);
    return selector;
  }
  // Each call moves a selector with a turn order one step on, so a second call of Names would
  // carry on from there. A null next node is written as "-".
  std::string Names(Node& from, int calls) {
    std::string names;
    for (int i = 0; i < calls; ++i) {
      Node* next = from.GetNextNode();
      names += next ? next->entity().name() : "-";
    }
    return names;
  }
};

TEST_F(NodesTest, AFixedSelectorHandsOutItsLinksInTurnStartingWithTheSecond) {
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  Node& c = MakeNode("C");
  Node& start = MakeNode("Start");
  Link<FixedNodeSelector>(start, {&a, &b, &c});
  // The turn goes through indices 1, 2, 0, 1, 2; a single link, as below, wraps onto itself.
  EXPECT_EQ(Names(start, 5), "BCABC");

  Node& single = MakeNode("Single");
  Link<FixedNodeSelector>(single, {&a});
  EXPECT_EQ(Names(single, 3), "AAA");
}

TEST_F(NodesTest, NodesWithoutSelectorOrLinksEndThePath) {
  Node& end = MakeNode("End");
  EXPECT_EQ(end.GetNextNode(), nullptr);
  Node& fixedEnd = MakeNode("FixedEnd");
  Link<FixedNodeSelector>(fixedEnd, {});
  EXPECT_EQ(fixedEnd.GetNextNode(), nullptr);
  // Ending a path this way is normal and logs nothing, unlike a random selector with nothing to
  // choose.
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(NodesTest, ARandomSelectorPicksByWeightAndNeverAWeightOfZero) {
  Node& light = MakeNode("L", 1);
  Node& heavy = MakeNode("H", 3);
  Node& never = MakeNode("N", 0);
  Node& fork = MakeNode("Fork");
  RandomNodeSelector& selector = Link<RandomNodeSelector>(fork, {&light, &never, &heavy});
  // 1 + 0 + 3; the heavy node should get 3 of every 4 draws, the 0.75 expected below.
  EXPECT_EQ(selector.weightSum(), 4);
  int heavyCount = 0;
  const int draws = 8000;
  for (int i = 0; i < draws; ++i) {
    Node* next = fork.GetNextNode();
    ASSERT_NE(next, &never);
    heavyCount += next == &heavy ? 1 : 0;
  }
  // The standard deviation of the share is sqrt(0.75 * 0.25 / 8000), about 0.005, so 0.03 leaves
  // some six deviations of room.
  EXPECT_NEAR(static_cast<double>(heavyCount) / draws, 0.75, 0.03);
}

TEST_F(NodesTest, ARandomSelectorWithNothingToChooseEndsThePathWithOneWarning) {
  Node& zero = MakeNode("Zero", 0);
  Node& noLinks = MakeNode("NoLinks");
  Link<RandomNodeSelector>(noLinks, {});
  Node& zeroWeights = MakeNode("ZeroWeights");
  Link<RandomNodeSelector>(zeroWeights, {&zero});
  // Six calls in all, yet two warnings are expected: one for each selector, not one for each call.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(noLinks.GetNextNode(), nullptr);
    EXPECT_EQ(zeroWeights.GetNextNode(), nullptr);
  }
  const std::string ends = " has no linked node with a positive weight; the path ends here";
  EXPECT_THAT(log.texts(host::LogLevel::Warning),
              ::testing::ElementsAre("[LEVEL] RandomNodeSelector on \"NoLinks\"" + ends,
                                     "[LEVEL] RandomNodeSelector on \"ZeroWeights\"" + ends));
}

TEST_F(NodesTest, ANodeWithoutAnAreaIsASinglePoint) {
  Node& node = MakeNode("Point");
  node.transform().set_position({3, 1, -2});
  EXPECT_EQ(node.GetRandomPointInNodeArea(), glm::vec3(3, 1, -2));

  auto& area = node.entity().AddComponent<TowerDefense::MeshCreator::AreaMeshCreator>();
  // The corners are relative to the node, so its position is added: a local point (0.25, 0, 0.5)
  // lies at (3.25, 1, -1.5).
  area.meshObject.set_triangles({TowerDefense::MeshCreator::Triangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1})});
  node.areaMesh = &area;
  const glm::vec3 p = node.GetRandomPointInNodeArea();
  EXPECT_GE(p.x, 3.0f - 1e-5f);
  // Inside the triangle the local x and z sum to at most 1; the small margin absorbs float
  // rounding.
  EXPECT_LE((p.x - 3.0f) + (p.z + 2.0f), 1.0f + 1e-5f);
}

}  // namespace
