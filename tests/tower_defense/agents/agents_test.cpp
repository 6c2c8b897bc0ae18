/*
 * Checks what agents do at nodes and at the home base. Instead of moving agents through triggers,
 * the tests call the handlers themselves: GetNextNode with a node, OnTriggerEnter and
 * OnTriggerExit with a collider. They then step frames where time matters, as for the charged
 * attack. Most entities with settings are built inactive and activated last, so that activation
 * finds those settings in place.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>
#include <string_view>

#include "agent_fixture.h"
#include "host/physics/sphere_collider.h"
#include "host/render/particle_system.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/nodes/fixed_node_selector.h"
#include "tower_defense/nodes/node.h"

using TowerDefense::Agents::Agent;
using TowerDefense::Agents::AttackingAgent;
using TowerDefense::Agents::HomeBaseAttacker;
using TowerDefense::Level::PlayerHomeBase;
using TowerDefense::Nodes::Node;

namespace {

// Adds final nodes to the level and the agents of the base fixture.
class AgentsTest : public agent_test::AgentTest {
 protected:
  // A final node, carrying a home base of 100 health unless told otherwise.
  Node& MakeFinalNode(bool withHomeBase) {
    host::Entity& entity = engine->CreateEntity("Final");
    // Stays inactive until the home base has its health limits; activating earlier would start it
    // with unset configuration.
    entity.SetActive(false);
    Node& node = entity.AddComponent<Node>();
    if (withHomeBase) {
      homeBase = &entity.AddComponent<PlayerHomeBase>();
      homeBase->configuration.maxHealth = homeBase->configuration.startingHealth = 100.0f;
    }
    entity.SetActive(true);
    return node;
  }

  // Stays null when the final node was made without a base; the charge test then skips its health
  // checks.
  PlayerHomeBase* homeBase = nullptr;
};

// One row of the charge table. The two flags choose the scene, and the last two fields give the
// outcome to expect.
struct ChargeCase {
  std::string_view name;
  bool withHomeBase;
  bool killedWhileCharging;
  float healthAfter;       // of the home base (when there is one)
  // Empty means that no warning at all may be logged; otherwise this must be the only one.
  std::string_view warning;
};

class HomeBaseCharge : public AgentsTest, public ::testing::WithParamInterface<ChargeCase> {};

// Takes one agent to a final node and samples the charge twice, before and after its end. Whatever
// the row, the agent must be uncounted and destroyed by the end.
TEST_P(HomeBaseCharge, HitsAfterTheChargeUnlessTheAgentDiedAndAlwaysLeavesPlay) {
  const ChargeCase& c = GetParam();
  Node& final = MakeFinalNode(c.withHomeBase);
  AttackingAgent& agent = MakeAgent();
  // Turns false once the agent is destroyed. After that the plain references to the agent and its
  // attacker dangle, so the last checks use only this one.
  const host::Ref<Agent> alive(&agent);
  ASSERT_EQ(levelManager->numberOfEnemies(), 1);
  agent.SetNode(&final);
  agent.GetNextNode(&final);  // the final node has no next node: destination reached
  EXPECT_EQ(agent.state(), Agent::State::PathComplete);
  const HomeBaseAttacker& attacker = *agent.GetComponent<HomeBaseAttacker>();
  EXPECT_TRUE(attacker.isChargingHomeBaseAttack());

  Step(4, 0.1f);  // 0.4 s of the 0.5 s charge
  if (homeBase) {
    EXPECT_EQ(homeBase->configuration.currentHealth(), 100.0f);
  }
  if (c.killedWhileCharging) {
    // Far above the agent's 20 health, so a single hit kills it and must cancel the charge at
    // once.
    agent.TakeDamage(1000.0f, glm::vec3(0.0f), nullptr);
    EXPECT_FALSE(attacker.isChargingHomeBaseAttack());
  }
  // Brings the total to 0.7 s, past the 0.5 s charge. For an agent killed on the way, this shows
  // that no late hit follows.
  Step(3, 0.1f);
  if (homeBase) {
    EXPECT_EQ(homeBase->configuration.currentHealth(), c.healthAfter);
  }
  EXPECT_EQ(levelManager->numberOfEnemies(), 0);
  EXPECT_FALSE(alive) << "the agent left play (no pool here, so it is destroyed)";
  if (c.warning.empty()) {
    EXPECT_THAT(log.texts(host::LogLevel::Warning), ::testing::IsEmpty());
  } else {
    EXPECT_THAT(log.texts(host::LogLevel::Warning), ::testing::ElementsAre(std::string(c.warning)));
  }
}

// The fixture's damager deals 10, so a completed charge leaves 100 - 10 = 90, and a cancelled one
// leaves 100. Without a base, the 0 is never compared.
INSTANTIATE_TEST_SUITE_P(
    Table, HomeBaseCharge,
    ::testing::Values(ChargeCase{"HitsWithItsDamager", true, false, 90.0f, ""},
                      ChargeCase{"KilledWhileCharging", true, true, 100.0f, ""},
                      ChargeCase{"NoHomeBaseOnTheFinalNode", false, false, 0.0f,
                                 "[LEVEL] Agent \"Grunt\" reached a final node without a home base; no damage dealt"}),
    [](const auto& info) { return std::string(info.param.name); });

// GetNextNode must act only when it is given the node the agent currently heads for; a call with
// another node changes nothing and logs nothing.
TEST_F(AgentsTest, FollowsOnlyItsCurrentNode) {
  Node& next = engine->CreateEntity("Next").AddComponent<Node>();
  host::Entity& startEntity = engine->CreateEntity("Start");
  startEntity.SetActive(false);
  Node& start = startEntity.AddComponent<Node>();
  // The link has to be set while Start is inactive, so that the selector is complete when it
  // wakes.
  startEntity.AddComponent<TowerDefense::Nodes::FixedNodeSelector>().linkedNodes = {&next};
  startEntity.SetActive(true);
  Node& elsewhere = engine->CreateEntity("Elsewhere").AddComponent<Node>();
  next.transform().set_position({5, 0, 3});

  AttackingAgent& agent = MakeAgent();
  agent.SetNode(&start);
  agent.GetNextNode(&elsewhere);  // passing through another node's trigger
  EXPECT_EQ(agent.currentNode(), &start);
  agent.GetNextNode(&start);
  EXPECT_EQ(agent.currentNode(), &next);
  EXPECT_EQ(agent.destination(), glm::vec3(5, 0, 3));  // a node without an area is a point

  // With no current node, a null argument matches it, so the call is not ignored as Elsewhere's
  // was. It logs the one error expected here.
  agent.SetNode(nullptr);
  agent.GetNextNode(nullptr);
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::ElementsAre("Cannot find current node"));
  Step();  // the every-frame fallback has no node to ask and asks nothing
}

// The base counts entries, not distinct agents: two entries of one agent need two exits. The
// effect stops only when the list is empty.
TEST_F(AgentsTest, TheChargeEffectPlaysUntilTheLastAttackerInsideHasGone) {
  host::Entity& baseEntity = engine->CreateEntity("Base");
  baseEntity.SetActive(false);
  PlayerHomeBase& base = baseEntity.AddComponent<PlayerHomeBase>();
  base.configuration.maxHealth = base.configuration.startingHealth = 100.0f;
  host::ParticleSystem& charge = engine->CreateEntity("Charge").AddComponent<host::ParticleSystem>();
  // Without this the effect could start by itself, and isPlaying would not prove that the base
  // started it.
  charge.main.playOnAwake = false;
  base.chargePfx = &charge;
  baseEntity.SetActive(true);

  AttackingAgent& twice = MakeAgent();
  AttackingAgent& once = MakeAgent();
  host::Collider& twiceCollider = twice.entity().AddComponent<host::SphereCollider>();
  host::Collider& onceCollider = once.entity().AddComponent<host::SphereCollider>();
  host::Collider& stranger = engine->CreateEntity("Rock").AddComponent<host::SphereCollider>();

  base.OnTriggerEnter(stranger);  // no home-base attacker: ignored
  EXPECT_TRUE(base.currentAgentsInside().empty());
  base.OnTriggerEnter(twiceCollider);
  base.OnTriggerEnter(twiceCollider);
  base.OnTriggerEnter(onceCollider);
  EXPECT_EQ(base.currentAgentsInside().size(), 3u);
  EXPECT_TRUE(charge.isPlaying());

  base.OnTriggerExit(twiceCollider);
  // No trigger exit follows a death, so the base must drop this entry itself. Of three entries,
  // one exit and one death leave one, and the effect plays on.
  once.TakeDamage(1000.0f, glm::vec3(0.0f), nullptr);  // removed while inside
  EXPECT_EQ(base.currentAgentsInside().size(), 1u);
  EXPECT_EQ(charge.stopCount(), 0);
  base.OnTriggerExit(twiceCollider);
  EXPECT_TRUE(base.currentAgentsInside().empty());
  EXPECT_EQ(charge.stopCount(), 1);
}

}  // namespace
