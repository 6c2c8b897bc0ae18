// Agents of the navigation world: walking, arriving, stopping, re-planning and the planning budget.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav_test_levels.h"

namespace host::navigation::test {
namespace {

// Drives agents across small generated levels in fixed 1/60 s steps and checks the state the world
// reports for them. A test builds the ground, adds an agent and sets a destination, which only
// queues a request; later steps answer it and move the agent. Arrival shows as hasPath and
// pathPending both being false, so the waiting loops watch the two together. The last test uses
// its own world with a small planning budget in place of the fixture's.
constexpr float k_Frame = 1.0f / 60.0f;

class NavAgentTest : public ::testing::Test {
 protected:
  // A failed ASSERT inside BuildOrFail returns from that helper only, so the test body still runs
  // on after a failed build.
  void Build(const NavGeometry& geometry) { BuildOrFail(world, geometry); }
  NavAgentId Agent(glm::vec3 at, NavAgentParams params = {}) { return world.AddAgent(at, {0, 0, 1}, params); }
  const NavAgentState& S(NavAgentId id) { return world.state(id); }
  // Steps until the agent has no path and no pending request; returns the steps taken.
  int WalkUntilArrived(NavAgentId id, int maxSteps = 6000) {
    world.Step(k_Frame);  // the request is answered
    // The leading 1 counts the step above. A timeout returns maxSteps + 1 without failing, so
    // callers must check the position or time themselves.
    return 1 + StepUntil(world, k_Frame, maxSteps, [&] { return !S(id).hasPath && !S(id).pathPending; });
  }

  NavWorld world;
};

struct ArrivalCase {
  std::string name;
  float speed, acceleration;
  // With speed 4 and acceleration 8, each 0.5 s ramp covers 1 unit instead of 2 and so costs 0.25
  // s; both ramps add 0.5 s, giving 3.5 s.
  float expectedSeconds;  // 12 units at `speed`, plus v/a to speed up and brake
};

class NavAgentArrival : public NavAgentTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(NavAgentArrival, ReachesItsDestinationInTheTimeItsSpeedImplies) {
  const ArrivalCase& c = GetParam();
  Build(OpenGround());
  NavAgentParams params;
  params.speed = c.speed;
  params.acceleration = c.acceleration;
  const NavAgentId id = Agent({-6, 0, 3}, params);
  ASSERT_TRUE(S(id).isOnNavMesh);
  ASSERT_TRUE(world.SetDestination(id, {6, 0, 3}));
  EXPECT_TRUE(S(id).pathPending);
  const float seconds = static_cast<float>(WalkUntilArrived(id)) * k_Frame;
  // The tolerance is six frames: 3 s is 180 steps, so 174 to 186 steps pass.
  EXPECT_NEAR(seconds, c.expectedSeconds, 0.1f);
  EXPECT_NEAR(S(id).position.x, 6.0f, 0.02f);
  world.Step(k_Frame);
  EXPECT_EQ(S(id).velocity, glm::vec3(0.0f));  // standing still after the arrival frame
  // It turned to face its way (+x).
  EXPECT_NEAR(S(id).facing.x, 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, NavAgentArrival,
                         ::testing::Values(ArrivalCase{"InstantSpeed", 4.0f, 0.0f, 12.0f / 4.0f},
                                           ArrivalCase{"AcceleratingAndBraking", 4.0f, 8.0f,
                                                       12.0f / 4.0f + 4.0f / 8.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(NavAgentTest, RemainingDistanceShrinksAndTheAgentStopsInsideItsStoppingDistance) {
  Build(OpenGround());
  NavAgentParams params;
  params.stoppingDistance = 2.0f;
  params.acceleration = 0.0f;
  const NavAgentId id = Agent({-5, 0, 0}, params);
  EXPECT_EQ(world.RemainingDistance(id), 0.0f);  // no path yet
  world.SetDestination(id, {5, 0, 0});
  world.Step(k_Frame);
  ASSERT_TRUE(S(id).hasPath);
  EXPECT_EQ(S(id).pathStatus, NavPathStatus::Complete);
  const float first = world.RemainingDistance(id);
  // The step that answers the request also moves the agent by one frame. The distance runs to the
  // destination itself, not to the stopping ring.
  EXPECT_NEAR(first, 10.0f - params.speed * k_Frame, 0.05f);
  world.Step(k_Frame);
  EXPECT_NEAR(world.RemainingDistance(id), first - params.speed * k_Frame, 0.01f);

  WalkUntilArrived(id);
  const float left = glm::distance(S(id).position, glm::vec3(5, 0, 0));
  EXPECT_LT(left, params.stoppingDistance);
  EXPECT_GT(left, params.stoppingDistance - 0.1f);
  EXPECT_FALSE(S(id).hasPath);
  EXPECT_EQ(world.RemainingDistance(id), 0.0f);
}

TEST_F(NavAgentTest, WarpOffTheMeshTakesTheAgentOffItAndBackOn) {
  Build(OpenGround());
  const NavAgentId id = Agent({0, 0, 0});
  ASSERT_TRUE(world.SetDestination(id, {5, 0, 5}));
  // A failed warp still moves the agent and drops its pending request.
  EXPECT_FALSE(world.Warp(id, {100, 0, 100}));
  EXPECT_FALSE(S(id).isOnNavMesh);
  EXPECT_FALSE(S(id).hasPath);
  EXPECT_FALSE(S(id).pathPending);
  EXPECT_EQ(S(id).position, glm::vec3(100, 0, 100));
  EXPECT_FALSE(world.SetDestination(id, {5, 0, 5}));  // nothing to plan from
  world.Step(k_Frame);
  EXPECT_EQ(S(id).position, glm::vec3(100, 0, 100));  // it does not move

  EXPECT_TRUE(world.Warp(id, {2, 0.3f, 2}));
  EXPECT_TRUE(S(id).isOnNavMesh);
  EXPECT_NEAR(S(id).position.y, 0.0f, 0.01f);
}

TEST_F(NavAgentTest, AgentInABlockedCorridorWaitsAtItsPartialEndAndWalksOnWhenItOpens) {
  Build(Corridor());
  // The wall reaches z = ±3 while the floor ends at ±2, so there is no way round.
  const NavObstacleId wall = world.AddObstacle(BoxAt({0, 1, 0}, {0.5f, 1, 3}));
  world.UpdateUntilUpToDate();
  const NavAgentId id = Agent({-10, 0, 0});
  world.SetDestination(id, {10, 0, 0});
  // Without hasPath the loop would end at once, as the agent also stands still before its first
  // step.
  StepUntil(world, k_Frame, 600, [&] { return glm::length(S(id).velocity) == 0.0f && S(id).hasPath; });
  world.Step(k_Frame);
  EXPECT_EQ(S(id).pathStatus, NavPathStatus::Partial);
  EXPECT_TRUE(S(id).hasPath);  // a partial path is kept at its end
  EXPECT_LT(S(id).position.x, -0.9f);
  EXPECT_GT(S(id).position.x, -1.6f);
  EXPECT_NEAR(world.PathEndPosition(id).x, S(id).position.x, 0.05f);

  world.RemoveObstacle(wall);
  // No new destination is set: the steps themselves must reopen the corridor and replan. The kept
  // partial path stops this wait from ending early.
  WalkUntilArrived(id);
  EXPECT_EQ(S(id).pathStatus, NavPathStatus::Complete);
  EXPECT_NEAR(S(id).position.x, 10.0f, 0.05f);
}

TEST_F(NavAgentTest, ReplansAroundAnObstacleCarvedAcrossItsWay) {
  Build(OpenGround());
  const NavAgentId id = Agent({-12, 0, 0});
  world.SetDestination(id, {12, 0, 0});
  for (int i = 0; i < 30; ++i) world.Step(k_Frame);
  ASSERT_TRUE(S(id).hasPath);
  std::vector<glm::vec3> corners(16);
  EXPECT_EQ(world.GetPathCorners(id, corners), 2);  // straight across the open ground

  // A tower dropped on its line, well ahead of it.
  world.AddObstacle(BoxAt({0, 1, 0}, {1.5f, 1, 1.5f}));
  int steps = 0;
  // Stepped by hand rather than with WalkUntilArrived so that every frame's position is checked.
  for (; steps < 3000 && (S(id).hasPath || S(id).pathPending); ++steps) {
    world.Step(k_Frame);
    const glm::vec3 p = S(id).position;
    // The tower's half width 1.5 plus the agent radius 0.5 is 2.0, less 0.1 of slack. Both axes
    // must be inside, so passing at x = 0, z = 2 is fine.
    ASSERT_FALSE(std::abs(p.x) < 1.9f && std::abs(p.z) < 1.9f) << "walked into the tower at " << p.x << "," << p.z;
  }
  EXPECT_NEAR(S(id).position.x, 12.0f, 0.05f);
  EXPECT_EQ(S(id).pathStatus, NavPathStatus::Complete);
}

TEST_F(NavAgentTest, PlanningIsSpreadOverFramesWhenManyAgentsAskAtOnce) {
  NavWorldDefinition definition;
  // This budget is shared by all requests in a step, so 200 agents can't all be answered in the
  // first.
  definition.pathIterationsPerStep = 200;
  NavWorld budgeted(definition);
  BuildOrFail(budgeted, OpenGround());
  std::vector<NavAgentId> agents;
  for (int i = 0; i < 200; ++i)
    agents.push_back(budgeted.AddAgent({-15.0f + (i % 20) * 0.5f, 0, -15.0f + (i / 20) * 1.0f}, {0, 0, 1}));
  for (NavAgentId id : agents) budgeted.SetDestination(id, {15, 0, 15});
  budgeted.Step(k_Frame);
  int pending = 0;
  for (NavAgentId id : agents) pending += budgeted.state(id).pathPending;
  EXPECT_GT(pending, 100);
  EXPECT_LT(pending, 200);  // the first ones were answered already
  const int steps = StepUntil(budgeted, k_Frame, 600, [&] { return budgeted.queuedPathRequests() == 0; });
  // StepUntil returns 600 only on a timeout, so a smaller count proves the queue drained.
  EXPECT_LT(steps, 600);
  for (NavAgentId id : agents) {
    EXPECT_FALSE(budgeted.state(id).pathPending);
    // Even the nearest agent starts about 29 units from the goal, so paths are still being walked
    // here.
    EXPECT_TRUE(budgeted.state(id).hasPath);
  }
}

}  // namespace
}  // namespace host::navigation::test
