/*
 * Checks how several slows on one agent combine, and that they leave nothing behind. The helpers
 * put all slows of an agent on one AgentSlower, which is found or added on demand and goes away
 * with its last slow. The tests then compare the nav mesh agent's speed with the original 4, and
 * look for leftover components, listeners and effects.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>
#include <string_view>
#include <vector>

#include "agent_fixture.h"
#include "tower_defense/agents/agent_slower.h"

using TowerDefense::Agents::AgentSlower;
using TowerDefense::Agents::AttackingAgent;

namespace {

// Helpers that apply and remove slows through the agent's components, and read the resulting
// speed.
class SlowTest : public agent_test::AgentTest {
 protected:
  static float Speed(const AttackingAgent& agent) { return agent.navMeshNavMeshAgent()->speed(); }
  // The agent's slower, added the way slowing towers do.
  static AgentSlower& Slower(AttackingAgent& agent) {
    // Reusing the slower is what lets slows stack. Once the last slow has gone this finds none,
    // and a new component is added.
    if (AgentSlower* slower = agent.GetComponent<AgentSlower>()) return *slower;
    return agent.entity().AddComponent<AgentSlower>();
  }
  static void Slow(AttackingAgent& agent, float factor, host::Entity* fx = nullptr) {
    Slower(agent).Initialize(factor, fx, agent.appliedEffectOffset, agent.appliedEffectScale);
  }
  static void Unslow(AttackingAgent& agent, float factor) {
    // Without a slower there is nothing to remove, so the call does nothing.
    if (AgentSlower* slower = agent.GetComponent<AgentSlower>()) slower->RemoveSlow(factor);
  }
};

// The removal list and the speed list run in parallel: entry i of the speeds is checked after
// entry i of the removals, so both need the same length.
struct StackCase {
  std::string_view name;
  std::vector<float> applied;
  std::vector<float> removed;
  std::vector<float> speedAfterEachRemoval;  // as factors of the original speed
};

class SlowStacking : public SlowTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(SlowStacking, TheStrongestSlowWinsUntilTheLastOneGoes) {
  const StackCase& c = GetParam();
  AttackingAgent& agent = MakeAgent(4.0f);
  // Counted before the first slow; the same count at the end shows that each slow took its
  // listener off again.
  const std::size_t listeners = agent.removed.listenerCount();
  // A smaller factor is a stronger slow, and 1 means unslowed, so the running minimum gives the
  // expected speed.
  float strongest = 1.0f;
  for (float factor : c.applied) {
    Slow(agent, factor);
    strongest = std::min(strongest, factor);
    EXPECT_FLOAT_EQ(Speed(agent), strongest * 4.0f);
  }
  for (std::size_t i = 0; i < c.removed.size(); ++i) {
    Unslow(agent, c.removed[i]);
    EXPECT_FLOAT_EQ(Speed(agent), c.speedAfterEachRemoval[i] * 4.0f) << "after removing slow " << i;
  }
  EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);
  EXPECT_EQ(agent.removed.listenerCount(), listeners);
}

// The speed does not rise when the stronger slow leaves first: with 0.5 gone and 0.8 remaining it
// stays at 0.5 * 4 = 2, and returns to 4 only with the last removal. Equal factors count
// separately, so removing one 0.6 leaves 2.4.
INSTANTIATE_TEST_SUITE_P(Table, SlowStacking,
                         ::testing::Values(StackCase{"WeakerLeavesFirst", {0.5f, 0.8f}, {0.8f, 0.5f}, {0.5f, 1.0f}},
                                           StackCase{"StrongerLeavesFirst", {0.5f, 0.8f}, {0.5f, 0.8f}, {0.5f, 1.0f}},
                                           StackCase{"SameFactorTwice", {0.6f, 0.6f}, {0.6f, 0.6f}, {0.6f, 1.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlowTest, ASlowArrivingInTheFrameTheLastOneLeftIsAppliedAndLaterRemoved) {
  host::Entity& fxTemplate = engine->CreateEntity("SlowFx");
  AttackingAgent& agent = MakeAgent(4.0f);
  agent.appliedEffectOffset = {0, 2, 0};
  Slow(agent, 0.5f, &fxTemplate);
  host::Entity* fx = agent.GetComponent<AgentSlower>()->slowFx();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->transform().parent(), &agent.transform());
  EXPECT_EQ(fx->transform().localPosition(), glm::vec3(0, 2, 0));

  Unslow(agent, 0.5f);
  Slow(agent, 0.7f, &fxTemplate);  // same frame: a fresh slower, with its own effect
  // Moves past the frame in which the first slower left, to show that its going disturbs neither
  // the new speed nor the new effect.
  Step();
  ASSERT_NE(agent.GetComponent<AgentSlower>(), nullptr);
  EXPECT_FLOAT_EQ(Speed(agent), 0.7f * 4.0f);
  EXPECT_NE(agent.GetComponent<AgentSlower>()->slowFx(), nullptr);
  Unslow(agent, 0.7f);
  EXPECT_FLOAT_EQ(Speed(agent), 4.0f);
  EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);
}

// Three slows, two with the same factor, all end with one death. The speed must be back at exactly
// 4, and the repeated clean-up must log no error.
TEST_F(SlowTest, AnAgentLeavingPlayDropsEverySlowOnce) {
  host::Entity& fxTemplate = engine->CreateEntity("SlowFx");
  AttackingAgent& agent = MakeAgent(4.0f);
  Slow(agent, 0.5f, &fxTemplate);
  Slow(agent, 0.8f);
  Slow(agent, 0.5f);
  const host::Ref<host::Entity> fx(agent.GetComponent<AgentSlower>()->slowFx());
  agent.TakeDamage(1000.0f, glm::vec3(0.0f), nullptr);  // dies: removed, so every slow's listener runs
  // Read before the next step, because a removed agent without a pool is destroyed.
  EXPECT_FLOAT_EQ(Speed(agent), 4.0f);
  EXPECT_EQ(agent.GetComponent<AgentSlower>(), nullptr);
  Step();
  EXPECT_FALSE(fx) << "the effect went back (no pool here: destroyed)";
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::IsEmpty());
}

}  // namespace
