/*
 * Checks that a trigger node calls GetNextNode on an agent passing through it, once and with
 * itself as the argument, while a body without an agent causes no report. The fixture registers
 * the agent types and sends two spheres through the same trigger. After stepping the engine, the
 * agent's recorded list is all the evidence the test reads.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/core/entity.h"
#include "host/physics/box_collider.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "support/engine_fixture.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/agents/register_types.h"
#include "tower_defense/nodes/node.h"

using TowerDefense::Nodes::Node;

namespace {

// An agent that only records the nodes that report it.
struct RecordingAgent : TowerDefense::Agents::Agent {
  std::vector<Node*> reports;
  void GetNextNode(Node* currentlyEnteredNode) override { reports.push_back(currentlyEnteredNode); }

 protected:
  void PathUpdate() override {}
  void OnPartialPathUpdate() override {}
};

class NodeTriggerTest : public testing_support::EngineTest {
 protected:
  NodeTriggerTest() { TowerDefense::Agents::RegisterAgentsTypes(host::TypeRegistry::Global()); }

  // A body flying along +x from x = -3 through the node's trigger at the origin, side by side at `z`.
  host::Entity& Fly(const char* name, float z) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position({-3, 0, z});
    // Side by side at z = -0.3 and 0.3 the centres are 0.6 apart, more than the two radii together
    // (0.5), so the bodies don't knock each other off course.
    entity.AddComponent<host::SphereCollider>().set_radius(0.25f);
    auto& body = entity.AddComponent<host::Rigidbody>();
    body.set_useGravity(false);
    body.set_velocity({10, 0, 0});
    return entity;
  }
};

TEST_F(NodeTriggerTest, AnAgentEnteringTheNodeIsReportedToOnceAndOtherBodiesAreIgnored) {
  host::Entity& nodeEntity = engine->CreateEntity("Node");
  nodeEntity.AddComponent<host::BoxCollider>().set_isTrigger(true);
  Node& node = nodeEntity.AddComponent<Node>();

  host::Entity& agentEntity = Fly("Agent", -0.3f);
  RecordingAgent& agent = agentEntity.AddComponent<RecordingAgent>();
  Fly("Rock", 0.3f);
  // 25 steps at speed 10 carry both bodies 5 units, from x = -3 to about x = 2.
  StepSeconds(0.5f, 0.02f);
  ASSERT_EQ(agent.reports.size(), 1u);
  EXPECT_EQ(agent.reports[0], &node);
}

}  // namespace
