#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildWorldPlacementFollowsItsParent) {
  host::Transform& parent = engine->CreateEntity("P").transform();
  host::Transform& child = engine->CreateEntity("C").transform();
  parent.set_position({10, 0, 0});
  parent.set_eulerAngles({0, 90, 0});
  child.SetParent(&parent, false);
  child.set_localPosition({0, 0, 1});
  EXPECT_TRUE(Near(child.position(), {11, 0, 0})) << "forward of a parent turned 90° about y is +x";
  EXPECT_TRUE(Near(parent.forward(), {1, 0, 0}));
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementWhenAsked) {
  host::Transform& parent = engine->CreateEntity("P").transform();
  host::Transform& child = engine->CreateEntity("C").transform();
  parent.set_position({5, 5, 5});
  child.set_position({1, 2, 3});
  child.SetParent(&parent, true);
  EXPECT_TRUE(Near(child.position(), {1, 2, 3}));
  EXPECT_TRUE(Near(child.localPosition(), {-4, -3, -2}));
  child.SetParent(nullptr, false);
  EXPECT_TRUE(Near(child.position(), {-4, -3, -2}));
}

TEST_F(TransformTest, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
  host::Transform& t = engine->CreateEntity("T").transform();
  t.set_eulerAngles({30, 45, 10});
  EXPECT_TRUE(Near(t.eulerAngles(), {30, 45, 10}));
  t.set_position({0, 0, 0});
  t.LookAt({0, 0, -5});
  EXPECT_TRUE(Near(t.forward(), {0, 0, -1}));
}

}  // namespace
