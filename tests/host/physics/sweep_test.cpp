// Fast small bodies against thin or narrow colliders of every shape: the sweep between two steps
// finds what they would have passed through, stops them at solids and reports the first touch.
#include <glm/geometric.hpp>

#include <algorithm>

#include "physics_test_support.h"

namespace {

using physics_testing::Body;
using physics_testing::ContactJournal;

class SweepTest : public physics_testing::PhysicsTest {};

struct SweepCase {
  const char* name;
  float shotHeight;  // the shot flies along +x at this height, radius 0.1, 60 units per second
  bool isTrigger;
  glm::vec3 normal;  // of the first contact on the shot (solid targets)
};

// Each target sits at the origin and is too thin or too narrow for a step of 1.2 units to land in it.
void AddTarget(host::Entity& target, const char* name, bool isTrigger) {
  const std::string kind = name;
  if (kind.starts_with("Wall")) {
    auto& box = target.AddComponent<host::BoxCollider>();
    box.set_size({0.1f, 4, 4});
    box.set_isTrigger(isTrigger);
  } else if (kind.starts_with("Pole")) {
    auto& capsule = target.AddComponent<host::CapsuleCollider>();
    capsule.set_radius(0.15f);
    capsule.set_height(4);
    capsule.set_isTrigger(isTrigger);
  } else {  // a crate's top edge
    auto& box = target.AddComponent<host::BoxCollider>();
    box.set_size({0.3f, 1, 1});
    box.set_isTrigger(isTrigger);
  }
}

class FastShot : public SweepTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(FastShot, MeetsAThinTarget) {
  const SweepCase& c = GetParam();
  host::Entity& shot = Place("Shot", {-5.4f, c.shotHeight, 0});
  host::Rigidbody& body = *AddBody(shot, Body::Dynamic);
  AddSphere(shot, 0.1f);
  ContactJournal& journal = Journal(shot);
  host::Entity& target = Place("Target", {0, 0, 0});
  AddTarget(target, c.name, c.isTrigger);
  body.set_velocity({60, 0, 0});

  FixedSteps(20);
  ASSERT_FALSE(journal.events.empty());
  if (c.isTrigger) {
    EXPECT_EQ(journal.events, (std::vector<std::string>{"enter Target", "exit Target"}));
    EXPECT_GT(shot.transform().position().x, 10.0f);
    return;
  }
  EXPECT_EQ(journal.events.front(), "hit Target");
  EXPECT_EQ(std::count(journal.events.begin(), journal.events.end(), "hit Target"), 1);
  if (c.normal.y > 0.0f) {
    EXPECT_GT(body.velocity().y, 1.0f);  // glanced off the edge, upward
  } else {
    EXPECT_LT(shot.transform().position().x, 0.0f);  // never got through
  }
  ASSERT_FALSE(journal.collisions.empty());
  const host::ContactPoint& contact = journal.collisions[0].GetContact(0);
  EXPECT_GT(glm::dot(contact.normal, c.normal), 0.98f);  // box edges are slightly rounded
}

INSTANTIATE_TEST_SUITE_P(Table, FastShot,
                         ::testing::Values(SweepCase{"Wall", 0.0f, false, {-1, 0, 0}},
                                           SweepCase{"WallTrigger", 0.0f, true, {}},
                                           SweepCase{"Pole", 1.0f, false, {-1, 0, 0}},
                                           SweepCase{"PoleTrigger", 1.0f, true, {}},
                                           // 0.05 above the top edge: only the shot's round side grazes the edge.
                                           SweepCase{"CrateEdge", 0.55f, false, {-0.866f, 0.5f, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
