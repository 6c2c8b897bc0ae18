/*
 * Checks how local placement, parents and world placement relate, and that cached world values
 * follow changes made higher up. The tests build small chains of transforms on live entities and
 * compare positions within a tolerance, since rotations leave rounding errors. The boolean given
 * to SetParent decides whether the world placement (true) or the local values (false) are kept.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <vector>

#include "support/engine_fixture.h"

using testing_support::EngineTest;

namespace {

// True only if all three components differ by less than 0.0001.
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
  // Keeping the world position means the local one becomes the difference: 1 - 5 = -4, 2 - 5 = -3,
  // 3 - 5 = -2.
  child.SetParent(&parent, true);
  EXPECT_TRUE(Near(child.position(), {1, 2, 3}));
  EXPECT_TRUE(Near(child.localPosition(), {-4, -3, -2}));
  // With false the local values stay, and without a parent they are read as world values.
  child.SetParent(nullptr, false);
  EXPECT_TRUE(Near(child.position(), {-4, -3, -2}));
}

TEST_F(TransformTest, EulerAnglesRoundTripAndLookAtFacesTheTarget) {
  host::Transform& t = engine->CreateEntity("T").transform();
  // Three different angles, so a mix-up of axes would show.
  t.set_eulerAngles({30, 45, 10});
  EXPECT_TRUE(Near(t.eulerAngles(), {30, 45, 10}));
  t.set_position({0, 0, 0});
  // The target lies behind the default +z forward, so this takes a half turn.
  t.LookAt({0, 0, -5});
  EXPECT_TRUE(Near(t.forward(), {0, 0, -1}));
}

// Systems notice moves by comparing world versions, and world values are cached: a change anywhere
// up the chain must show in both, however the chain was changed.
TEST_F(TransformTest, AnyChangeUpTheChainChangesTheWorldVersionAndTheCachedPlacement) {
  host::Transform& grandparent = engine->CreateEntity("G").transform();
  host::Transform& parent = engine->CreateEntity("P").transform();
  host::Transform& child = engine->CreateEntity("C").transform();
  host::Transform& elsewhere = engine->CreateEntity("E").transform();
  parent.SetParent(&grandparent, false);
  child.SetParent(&parent, false);
  child.set_localPosition({0, 0, 1});
  elsewhere.set_position({0, 5, 0});
  struct Change {
    const char* what;
    std::function<void()> apply;
    glm::vec3 childPosition;
  };
  // The changes build on each other, so their order matters. The child starts at local (0, 0, 1).
  // Moving the grandparent gives (10, 0, 1), and turning it makes that offset point along +x: (11,
  // 0, 0). Scaling the parent by 2 doubles the offset to 12. The new parent at (0, 5, 0) has no
  // turn, but the scale stays: (0, 5, 2). A local z of 2 then gives 4.
  const std::vector<Change> changes = {
      {"grandparent moved", [&] { grandparent.set_position({10, 0, 0}); }, {10, 0, 1}},
      {"grandparent turned", [&] { grandparent.set_eulerAngles({0, 90, 0}); }, {11, 0, 0}},
      {"parent scaled", [&] { parent.set_localScale({2, 2, 2}); }, {12, 0, 0}},
      {"parent reparented", [&] { parent.SetParent(&elsewhere, false); }, {0, 5, 2}},
      {"child moved", [&] { child.set_localPosition({0, 0, 2}); }, {0, 5, 4}},
  };
  for (const Change& change : changes) {
    const std::uint64_t before = child.worldVersion();
    EXPECT_NE(before, 0u);
    change.apply();
    // The version is read before the position, so the change must show without the placement being
    // asked for first.
    EXPECT_NE(child.worldVersion(), before) << change.what;
    EXPECT_TRUE(Near(child.position(), change.childPosition)) << change.what;
    // Column 3 of a glm matrix holds the translation, which must agree with position().
    EXPECT_TRUE(Near(child.localToWorldMatrix()[3], change.childPosition)) << change.what;
    EXPECT_EQ(child.worldVersion(), child.worldVersion()) << "reading changes nothing";
  }
  EXPECT_TRUE(Near(child.lossyScale(), {2, 2, 2}));
  // Undoes the parent's offset and then its scale: (0, 5, 4) - (0, 5, 0) = (0, 0, 4), halved to
  // (0, 0, 2).
  EXPECT_TRUE(Near(parent.InverseTransformPoint({0, 5, 4}), {0, 0, 2}));
  const std::uint64_t settled = child.worldVersion();
  grandparent.set_position({-3, 0, 0});  // no longer on the chain
  EXPECT_EQ(child.worldVersion(), settled);
}

}  // namespace
