// Agents whose only corridor a tower closes: the attacking agent stops at the end of its partial
// path and attacks the tower until it goes; the flying agent flies over it and walks on. The same
// holds when the node they head for lies deep inside the towers.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "agent_fixture.h"
#include "core/health/damageable_behaviour.h"
#include "host/content/content_store.h"
#include "tower_defense/agents/i_agent_weapon.h"
#include "tower_defense/level/register_types.h"
#include "tower_defense/nodes/node.h"

using TowerDefense::Agents::Agent;
using TowerDefense::Agents::AttackingAgent;
using TowerDefense::Agents::FlyingAgent;
using TowerDefense::Nodes::Node;

namespace {

// A corridor 40 long and 6 wide, closed at x = 0 by a tower that carves 2 units (plus the agents'
// radius) of it; the path runs from Start (x = -12) to End (x = 12).
constexpr const char* k_Corridor = R"([
  {"name": "Ground", "components": [{"type": "NavMeshSurface", "boxes": [{"center": [0, -0.5, 0], "size": [40, 1, 6]}]}]},
  {"name": "Tower", "transform": {"position": [0, 1, 0]}, "components": [
    {"type": "NavMeshObstacle", "shape": "Box", "size": [2, 2, 10], "carving": true},
    {"type": "Core.Health.DamageableBehaviour", "configuration": {"maxHealth": 10, "startingHealth": 10}}]},
  {"name": "End", "transform": {"position": [12, 0, 0]}, "components": [{"type": "TowerDefense.Nodes.Node", "id": "end"}]},
  {"name": "Start", "transform": {"position": [-12, 0, 0]}, "components": [
    {"type": "TowerDefense.Nodes.Node"},
    {"type": "TowerDefense.Nodes.FixedNodeSelector", "linkedNodes": [{"ref": "end"}]}]}
])";

// The same corridor with towers 24 long across it (the one nearest the start, then the rest as one
// block) and the End node buried in their middle, 12.5 from any walkable ground: towers built over
// a path node.
constexpr const char* k_BuriedNode = R"([
  {"name": "Ground", "components": [{"type": "NavMeshSurface", "boxes": [{"center": [0, -0.5, 0], "size": [40, 1, 6]}]}]},
  {"name": "Tower", "transform": {"position": [-11, 1, 0]}, "components": [
    {"type": "NavMeshObstacle", "shape": "Box", "size": [2, 2, 10], "carving": true},
    {"type": "Core.Health.DamageableBehaviour", "configuration": {"maxHealth": 10, "startingHealth": 10}}]},
  {"name": "Towers", "transform": {"position": [1, 1, 0]}, "components": [
    {"type": "NavMeshObstacle", "shape": "Box", "size": [22, 2, 10], "carving": true}]},
  {"name": "End", "transform": {"position": [0, 0, 0]}, "components": [{"type": "TowerDefense.Nodes.Node", "id": "end"}]},
  {"name": "Start", "transform": {"position": [-16, 0, 0]}, "components": [
    {"type": "TowerDefense.Nodes.Node"},
    {"type": "TowerDefense.Nodes.FixedNodeSelector", "linkedNodes": [{"ref": "end"}]}]}
])";

// The attacking agent's weapon: it sees the tower as soon as it looks.
struct StubWeapon : host::Behaviour, TowerDefense::Agents::IAgentWeapon {
  host::Ref<Core::Health::DamageableBehaviour> tower;
  host::Ref<host::Transform> sensor;
  int initialized = 0;
  void Initialize(Core::Health::IAlignmentProvider*) override { ++initialized; }
  float effectRadius() const override { return 3.0f; }
  host::Transform* sensorTransform() override { return sensor.Get(); }
  Core::Health::DamageableBehaviour* targetTower() override { return tower.Get(); }
};

class BlockedPathTest : public agent_test::AgentTest {
 protected:
  explicit BlockedPathTest(const char* level = k_Corridor) {
    TowerDefense::Level::RegisterLevelTypes(host::TypeRegistry::Global());
    host::StagedEntities staged =
        host::ContentStore::Current().StageEntities(host::Json::parse(level), "corridor.json");
    engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
    tower = engine->Find("Tower")->GetComponent<Core::Health::DamageableBehaviour>();
    start = engine->Find("Start")->GetComponent<Node>();
    Step(10);  // the mesh is built and carved
  }
  void SetOut(Agent& agent) {
    agent.SetNode(start);
    agent.GetNextNode(start);  // as the start node's trigger would
  }
  // An attacking agent at `position` whose weapon sees `tower` as soon as it looks.
  AttackingAgent& MakeArmedAgent(glm::vec3 position) {
    host::Entity& sensor = engine->CreateEntity("Sensor");
    AttackingAgent& agent = MakeAgent<AttackingAgent>(4.0f, 10.0f, position);
    sensor.transform().SetParent(&agent.transform(), false);
    agent.entity().SetActive(false);
    StubWeapon& weapon = agent.entity().AddComponent<StubWeapon>();
    weapon.tower = tower;
    weapon.sensor = &sensor.transform();
    agent.entity().SetActive(true);
    agent.Initialize();
    return agent;
  }
  template <typename Done>
  bool StepUntil(Done done, float seconds) {
    for (float t = 0.0f; t < seconds; t += k_Frame) {
      Step();
      if (done()) return true;
    }
    return false;
  }

  Core::Health::DamageableBehaviour* tower = nullptr;
  Node* start = nullptr;
};

class BuriedNodeTest : public BlockedPathTest {
 protected:
  BuriedNodeTest() : BlockedPathTest(k_BuriedNode) {}
};

TEST_F(BlockedPathTest, AnAttackingAgentAttacksTheTowerInItsWayAndWalksOnWhenItGoes) {
  AttackingAgent& agent = MakeArmedAgent({-12, 0, 0});
  StubWeapon& weapon = *agent.GetComponent<StubWeapon>();
  EXPECT_EQ(weapon.initialized, 1);
  EXPECT_FALSE(weapon.enabled());
  SetOut(agent);

  ASSERT_TRUE(StepUntil([&] { return agent.state() == Agent::State::Attacking; }, 8.0f));
  EXPECT_EQ(agent.targetTower(), tower);
  EXPECT_TRUE(weapon.enabled());
  EXPECT_TRUE(agent.navMeshNavMeshAgent()->isStopped());
  EXPECT_LT(agent.transform().position().x, -1.0f);

  // The tower is sold: removed, then gone.
  tower->Remove();
  host::Destroy(tower->entity());
  Step();
  EXPECT_NE(agent.state(), Agent::State::Attacking);
  EXPECT_FALSE(weapon.enabled());
  EXPECT_FALSE(agent.navMeshNavMeshAgent()->isStopped());
  EXPECT_TRUE(StepUntil([&] { return agent.transform().position().x > 10.0f; }, 8.0f));
}

TEST_F(BlockedPathTest, AFlyingAgentFliesOverTheTowerAndLandsBeyondIt) {
  FlyingAgent& agent = MakeAgent<FlyingAgent>(4.0f, 10.0f, {-12, 0, 0});
  SetOut(agent);
  bool pushed = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        pushed = pushed || agent.state() == Agent::State::PushingThrough;
        return pushed && agent.state() != Agent::State::PushingThrough;
      },
      10.0f));
  EXPECT_GT(agent.transform().position().x, 1.0f) << "landed beyond the tower";
  EXPECT_TRUE(agent.navMeshNavMeshAgent()->enabled());
  EXPECT_TRUE(StepUntil([&] { return agent.transform().position().x > 10.0f; }, 6.0f));
  EXPECT_EQ(agent.state(), Agent::State::OnCompletePath);
}

TEST_F(BlockedPathTest, AnAgentWithoutANodeOnlyAsksForItsPathAgain) {
  AttackingAgent& agent = MakeAgent<AttackingAgent>(4.0f, 10.0f, {-12, 0, 0});
  Step(30);  // the every-frame fallback has no node to ask
  EXPECT_EQ(agent.currentNode(), nullptr);
  EXPECT_TRUE(agent.navMeshNavMeshAgent()->hasPath() || agent.navMeshNavMeshAgent()->pathPending());
  EXPECT_TRUE(log.texts(host::LogLevel::Error).empty());
}

// A node under the towers once got no path at all (the destination lay too far from any walkable
// ground): the agents stood where they were, out of every tower's reach, and the level never ended.
TEST_F(BuriedNodeTest, AnAttackingAgentAttacksTheTowersOverItsNode) {
  AttackingAgent& agent = MakeArmedAgent({-16, 0, 0});
  SetOut(agent);
  ASSERT_TRUE(StepUntil([&] { return agent.state() == Agent::State::Attacking; }, 8.0f));
  EXPECT_EQ(agent.targetTower(), tower);
  EXPECT_GT(agent.transform().position().x, -14.0f) << "walked up to the towers";
}

TEST_F(BuriedNodeTest, AFlyingAgentFliesOverTheTowersToItsNode) {
  FlyingAgent& agent = MakeAgent<FlyingAgent>(4.0f, 10.0f, {-16, 0, 0});
  SetOut(agent);
  EXPECT_TRUE(StepUntil(
      [&] {
        const glm::vec3 p = agent.transform().position();
        return agent.state() == Agent::State::PushingThrough && std::abs(p.x) < 1.0f && std::abs(p.z) < 1.0f;
      },
      12.0f));
}

}  // namespace
