// Contacts between colliders that no solver moves (static ones, kinematic ones, triggers), measured in
// closed form for spheres, capsules and sphere–box pairs: where they touch, which way, how deep, and
// when a touching trigger pair ends.
#include <glm/gtc/quaternion.hpp>

#include "physics_test_support.h"

namespace {

using physics_testing::Body;
using physics_testing::ContactJournal;

// Builds pairs of primitive colliders, runs one fixed step at a time and compares what the contact
// callbacks recorded with values worked out by hand. The table-driven test places a static shape
// at the origin and a kinematic one overlapping it, then checks the single contact in the mover's
// journal. The trigger test slides a kinematic sphere past the edge of a static trigger and
// watches when enter and exit are reported. Positions are set before each step, because the
// callbacks are read after it.
class PrimitiveContactsTest : public physics_testing::PhysicsTest {
 public:
  enum class Kind { Sphere, CapsuleX, CapsuleY, Box };
  // Table rows fill this by position, so reordering the fields would silently change their
  // meaning. A box with its own size must first give a radius and a height, which AddShape ignores
  // for boxes.
  struct Shape {
    Kind kind;
    float radius = 0.5f;  // spheres and capsules
    float height = 2.0f;  // capsules
    glm::vec3 size{2.0f};  // boxes
  };

 protected:
  void AddShape(host::Entity& entity, const Shape& shape) {
    switch (shape.kind) {
      case Kind::Sphere: AddSphere(entity, shape.radius); break;
      case Kind::CapsuleX:
      case Kind::CapsuleY: {
        auto& capsule = entity.AddComponent<host::CapsuleCollider>();
        capsule.set_radius(shape.radius);
        capsule.set_height(shape.height);
        capsule.set_direction(shape.kind == Kind::CapsuleX ? 0 : 1);
        break;
      }
      case Kind::Box: entity.AddComponent<host::BoxCollider>().set_size(shape.size); break;
    }
  }
};

struct ContactCase {
  const char* name;
  PrimitiveContactsTest::Shape mover;  // kinematic, at `at`
  glm::vec3 at;
  PrimitiveContactsTest::Shape other;  // static, at the origin, turned by `otherTurn` degrees about z
  float otherTurn;
  // Halfway between the two overlapping surfaces. For two spheres of radius 0.5 set 0.9 apart, the
  // surfaces lie at x = 0.5 and x = 0.4, so the point is at 0.45.
  glm::vec3 point;
  glm::vec3 normal;  // on the mover: from the other collider toward it
  // Negative while the shapes overlap. A sphere centred at x = 0.8 inside a box whose face is at x
  // = 1 has its far side at 0.3, so it is 0.3 - 1 = -0.7.
  float separation;
};

class KinematicAgainstStatic : public PrimitiveContactsTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(KinematicAgainstStatic, ReportsWhereWhichWayAndHowDeep) {
  const ContactCase& c = GetParam();
  host::Entity& other = Place("Other", {0, 0, 0});
  other.transform().set_rotation(glm::angleAxis(glm::radians(c.otherTurn), glm::vec3(0, 0, 1)));
  AddShape(other, c.other);
  host::Entity& mover = Place("Mover", c.at);
  AddBody(mover, Body::Kinematic);
  AddShape(mover, c.mover);
  ContactJournal& journal = Journal(mover);

  FixedSteps();
  // The journal entry is indexed next, so a missing contact must end the test here.
  ASSERT_EQ(journal.collisions.size(), 1u);
  const host::Collision& collision = journal.collisions[0];
  ASSERT_EQ(collision.contactCount(), 1);
  const host::ContactPoint& contact = collision.GetContact(0);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(contact.point[axis], c.point[axis], 1e-4f) << "point axis " << axis;
    EXPECT_NEAR(contact.normal[axis], c.normal[axis], 1e-4f) << "normal axis " << axis;
  }
  EXPECT_NEAR(contact.separation, c.separation, 1e-4f);
  EXPECT_EQ(contact.otherCollider, other.GetComponent<host::Collider>());
}

using K = PrimitiveContactsTest::Kind;
// Expected values follow from the sizes. The turned box, (4, 2, 2) rotated by 90 degrees, has its
// face at x = 1 rather than 2, so an ignored rotation would change the result.
INSTANTIATE_TEST_SUITE_P(
    Table, KinematicAgainstStatic,
    ::testing::Values(
        ContactCase{"SphereOnSphere", {K::Sphere}, {0.9f, 0, 0}, {K::Sphere}, 0, {0.45f, 0, 0}, {1, 0, 0}, -0.1f},
        ContactCase{"SphereOnCapsuleSide", {K::Sphere}, {0.9f, 0.8f, 0}, {K::CapsuleY, 0.5f, 3.0f}, 0,
                    {0.45f, 0.8f, 0}, {1, 0, 0}, -0.1f},
        ContactCase{"SphereOnCapsuleCap", {K::Sphere}, {0, 1.9f, 0}, {K::CapsuleY, 0.5f, 3.0f}, 0, {0, 1.45f, 0},
                    {0, 1, 0}, -0.1f},
        ContactCase{"CrossedCapsules", {K::CapsuleX, 0.25f, 2.0f}, {0, 0, 0.4f}, {K::CapsuleY, 0.25f, 2.0f}, 0,
                    {0, 0, 0.2f}, {0, 0, 1}, -0.1f},
        ContactCase{"SphereBesideABox", {K::Sphere}, {1.4f, 0.2f, 0}, {K::Box}, 0, {0.95f, 0.2f, 0}, {1, 0, 0},
                    -0.1f},
        ContactCase{"SphereCentreInsideABox", {K::Sphere}, {0.8f, 0, 0}, {K::Box}, 0, {0.65f, 0, 0}, {1, 0, 0},
                    -0.7f},
        ContactCase{"SphereBesideATurnedBox", {K::Sphere}, {1.4f, 0.2f, 0}, {K::Box, 0, 0, {4, 2, 2}}, 90,
                    {0.95f, 0.2f, 0}, {1, 0, 0}, -0.1f},
        ContactCase{"BoxMovedOntoASphere", {K::Box}, {-1.4f, -0.2f, 0}, {K::Sphere}, 0, {-0.45f, 0, 0},
                    {-1, 0, 0}, -0.1f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrimitiveContactsTest, ATriggerPairEntersOnOverlapAndEndsOnlyOnceClearlyApart) {
  Ball("Range", {0, 0, 0}, 1.0f, true, Body::None);
  // The radii add up to 1.5, so starting at 1.6 leaves the pair apart.
  host::Entity& agent = Place("Agent", {1.6f, 0, 0});
  AddBody(agent, Body::Kinematic);
  AddSphere(agent, 0.5f);
  ContactJournal& journal = Journal(agent);
  const auto stepAt = [&](float x) {
    agent.transform().set_position({x, 0, 0});
    FixedSteps();
  };

  stepAt(1.5f);  // touching exactly is not overlapping
  EXPECT_TRUE(journal.events.empty());
  stepAt(1.45f);
  EXPECT_EQ(journal.events, std::vector<std::string>{"enter Range"});
  // A gap of 0.005 must cause neither an exit nor a second enter, while the gap of 0.03 in the
  // next step ends the pair.
  stepAt(1.505f);  // resting just outside still counts as touching
  EXPECT_EQ(journal.events.size(), 1u);
  stepAt(1.53f);
  EXPECT_EQ(journal.events, (std::vector<std::string>{"enter Range", "exit Range"}));
}

}  // namespace
