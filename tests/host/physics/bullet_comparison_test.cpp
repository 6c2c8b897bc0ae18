// The world's closed forms against Bullet's own algorithms, case by case. The world measures pairs of
// spheres, capsules and sphere–box pairs itself (PrimitiveContacts) and casts moving spheres against
// them itself (sphere_casts.h); each case here is run through both, and Bullet's answer is the one
// expected:
// - contacts: a shape moved in 1 cm steps into another; at every step both say whether the pair
//   touches (so the frame a contact begins is the same), and while it touches, the same normal and
//   depth within k_DepthTolerance / k_NormalTolerance;
// - casts: the same hit or miss, the same fraction of the motion within k_FractionTolerance of the
//   motion's length, the same normal.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "host/physics/world/collider_shape.h"
#include "host/physics/world/detail/contact_tracker.h"
#include "host/physics/world/detail/primitive_contacts.h"
#include "host/physics/world/detail/shape_builder.h"
#include "host/physics/world/detail/sphere_casts.h"

namespace {

using namespace host::physics;

// Bullet's own algorithms are exact for these pairs (sphere–sphere, sphere–box, capsule–capsule) or
// converge within GJK's tolerance (sphere–capsule): a tenth of a millimetre.
constexpr btScalar k_DepthTolerance = btScalar(1e-4);
constexpr btScalar k_NormalTolerance = btScalar(1e-3);  // of the unit normals' difference
// Bullet's convex cast advances conservatively and stops within its own tolerance of the surface.
constexpr btScalar k_FractionTolerance = btScalar(2e-3);  // metres along the motion

struct Placed {
  ScaledShape shape;
  btVector3 position;
  btVector3 turnAxis{0, 0, 1};
  btScalar turnDegrees = 0;

  btTransform Pose(const btVector3& at) const {
    return btTransform(btQuaternion(turnAxis, turnDegrees * SIMD_RADS_PER_DEG), at);
  }
};

ScaledShape Sphere(float radius) { return ScaledSphere{.radius = radius}; }
ScaledShape Capsule(float radius, float halfSegment, int axis) {
  return ScaledCapsule{.radius = radius, .halfSegment = halfSegment, .axis = axis};
}
ScaledShape Box(const glm::vec3& halfExtents) { return ScaledBox{.halfExtents = halfExtents}; }

struct Measured {
  btScalar separation;
  btVector3 normal;  // from the other shape toward the mover
};

// One Bullet collision world holding the two shapes as objects, asked both ways.
class Pair {
 public:
  Pair(const Placed& mover, const Placed& other)
      : m_MoverShape(BuildBulletShape(mover.shape)), m_OtherShape(BuildBulletShape(other.shape)),
        m_World(&m_Dispatcher, &m_Broadphase, &m_Configuration), m_Mover(mover) {
    m_MoverObject.setCollisionShape(m_MoverShape.get());
    m_OtherObject.setCollisionShape(m_OtherShape.get());
    m_OtherObject.setWorldTransform(other.Pose(other.position));
  }

  void MoveTo(const btVector3& at) { m_MoverObject.setWorldTransform(m_Mover.Pose(at)); }

  // The closed form, as the world measures a pair: mover in slot 0, the other in slot 1.
  std::optional<Measured> ClosedForm() {
    PrimitiveContacts primitives;
    primitives.Place(0, m_MoverObject);
    primitives.Place(1, m_OtherObject);
    EXPECT_TRUE(primitives.Handles(0, 1));
    primitives.Process(0, 1);
    if (primitives.contacts().empty()) return std::nullopt;
    const auto& contact = primitives.contacts().front();
    return Measured{contact.separation, btVector3(contact.normal.x, contact.normal.y, contact.normal.z)};
  }

  // Bullet's algorithm for the pair: its deepest point within the distance the world keeps.
  std::optional<Measured> Bullet() {
    struct Deepest final : btCollisionWorld::ContactResultCallback {
      const btCollisionObject* mover = nullptr;
      std::optional<Measured> found;
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        // The normal is on the second object, pointing toward the first.
        const btVector3 normal = first->getCollisionObject() == mover ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        if (!found || point.getDistance() < found->separation) found = Measured{point.getDistance(), normal};
        return 0;
      }
    } deepest;
    deepest.mover = &m_MoverObject;
    deepest.m_closestDistanceThreshold = ContactTracker::k_StaySeparation;
    m_World.contactPairTest(&m_MoverObject, &m_OtherObject, deepest);
    if (deepest.found && deepest.found->separation > ContactTracker::k_StaySeparation) return std::nullopt;
    return deepest.found;
  }

  btCollisionObject& other() { return m_OtherObject; }
  btConvexInternalShape& otherShape() { return *m_OtherShape; }

 private:
  std::unique_ptr<btConvexInternalShape> m_MoverShape;
  std::unique_ptr<btConvexInternalShape> m_OtherShape;
  btDefaultCollisionConfiguration m_Configuration;
  btCollisionDispatcher m_Dispatcher{&m_Configuration};
  btDbvtBroadphase m_Broadphase;
  btCollisionWorld m_World;
  btCollisionObject m_MoverObject;
  btCollisionObject m_OtherObject;
  Placed m_Mover;
};

// ----- Contacts

struct ContactCase {
  std::string name;
  Placed mover;  // moved from mover.position to `to`
  btVector3 to;
  Placed other;
};

class ClosedFormContact : public testing::TestWithParam<ContactCase> {};

TEST_P(ClosedFormContact, TouchesOnTheSameFrameWithBulletsNormalAndDepth) {
  const ContactCase& c = GetParam();
  Pair pair(c.mover, c.other);
  const btScalar length = (c.to - c.mover.position).length();
  const int steps = static_cast<int>(length / btScalar(0.01));
  int closedFormEnter = -1;
  int bulletEnter = -1;
  for (int step = 0; step <= steps; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    pair.MoveTo(c.mover.position.lerp(c.to, btScalar(step) / btScalar(steps)));
    const std::optional<Measured> ours = pair.ClosedForm();
    const std::optional<Measured> bullet = pair.Bullet();
    const bool oursTouch = ours && ours->separation < 0;
    const bool bulletTouches = bullet && bullet->separation < 0;
    if (oursTouch && closedFormEnter < 0) closedFormEnter = step;
    if (bulletTouches && bulletEnter < 0) bulletEnter = step;
    ASSERT_EQ(ours.has_value(), bullet.has_value());
    if (!ours) continue;
    EXPECT_NEAR(ours->separation, bullet->separation, k_DepthTolerance);
    EXPECT_LT((ours->normal - bullet->normal).length(), k_NormalTolerance)
        << "ours (" << ours->normal.x() << ", " << ours->normal.y() << ", " << ours->normal.z() << "), Bullet's ("
        << bullet->normal.x() << ", " << bullet->normal.y() << ", " << bullet->normal.z() << ")";
  }
  EXPECT_GE(bulletEnter, 1) << "the case must start apart and end touching";
  EXPECT_EQ(closedFormEnter, bulletEnter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosedFormContact,
    testing::Values(
        ContactCase{"SphereOnSphere", {Sphere(0.5f), {1.5f, 0.1f, 0}}, {0.6f, 0.1f, 0}, {Sphere(0.4f), {0, 0, 0}}},
        ContactCase{"SphereOnCapsuleSide", {Sphere(0.5f), {1.4f, 0.3f, 0.2f}}, {0.7f, 0.3f, 0.2f},
                    {Capsule(0.5f, 1.0f, 1), {0, 0, 0}}},
        ContactCase{"SphereOnCapsuleCap", {Sphere(0.3f), {0.1f, 2.2f, 0}}, {0.1f, 1.5f, 0},
                    {Capsule(0.5f, 1.0f, 1), {0, 0, 0}}},
        ContactCase{"SphereOnTurnedCapsule", {Sphere(0.3f), {0.2f, 1.2f, 0}}, {0.2f, 0.5f, 0},
                    {Capsule(0.25f, 1.0f, 0), {0, 0, 0}, {0, 0, 1}, 30}},
        ContactCase{"CrossedCapsules", {Capsule(0.25f, 0.75f, 0), {0, 0.1f, 1.0f}}, {0, 0.1f, 0.3f},
                    {Capsule(0.25f, 0.75f, 1), {0, 0, 0}}},
        ContactCase{"SideBySideCapsules", {Capsule(0.4f, 0.5f, 1), {1.3f, 0.2f, 0}}, {0.6f, 0.2f, 0},
                    {Capsule(0.4f, 0.5f, 1), {0, 0, 0}}},
        ContactCase{"CapsuleEndOnCapsuleSide", {Capsule(0.3f, 0.5f, 0), {1.6f, 0.2f, 0}}, {0.9f, 0.2f, 0},
                    {Capsule(0.4f, 1.0f, 1), {0, 0, 0}}},
        ContactCase{"SphereOnBoxFace", {Sphere(0.5f), {0.3f, 1.8f, 0.2f}}, {0.3f, 1.2f, 0.2f},
                    {Box({1, 1, 1}), {0, 0, 0}}},
        ContactCase{"SphereOnBoxEdge", {Sphere(0.5f), {1.6f, 1.6f, 0.2f}}, {1.2f, 1.2f, 0.2f},
                    {Box({1, 1, 1}), {0, 0, 0}}},
        ContactCase{"SphereOnBoxCorner", {Sphere(0.5f), {1.5f, 1.5f, 1.5f}}, {1.1f, 1.1f, 1.1f},
                    {Box({1, 1, 1}), {0, 0, 0}}},
        ContactCase{"SphereOnTurnedFlatBox", {Sphere(0.4f), {0.4f, 1.2f, 0}}, {0.4f, 0.3f, 0},
                    {Box({2, 0.1f, 1}), {0, 0, 0}, {0, 0, 1}, 20}},
        ContactCase{"SphereIntoABoxBeyondItsCentreFace", {Sphere(0.3f), {0, 1.5f, 0.1f}}, {0, 0.705f, 0.1f},
                    {Box({2, 1, 2}), {0, 0, 0}}}),
    [](const auto& info) { return info.param.name; });

// ----- Casts

struct CastCase {
  std::string name;
  btScalar radius;
  btVector3 from;
  btVector3 to;
  Placed other;  // a sphere, a capsule or a box
};

class ClosedFormCast : public testing::TestWithParam<CastCase> {};

TEST_P(ClosedFormCast, MeetsTheShapeWhereBulletsSweepDoes) {
  const CastCase& c = GetParam();
  Pair pair({Sphere(c.radius), c.from}, c.other);
  PrimitiveContacts primitives;
  primitives.Place(1, pair.other());
  const PrimitiveShape& shape = *primitives.ShapeOf(1);
  const std::optional<SphereCastHit> ours =
      shape.kind == PrimitiveShape::Kind::Box
          ? CastSphereAgainstBox(c.from, c.to, c.radius, shape.pose, shape.halfExtents, shape.radius)
          : CastSphereAgainstCapsule(c.from, c.to, c.radius, shape.from, shape.to, shape.radius);

  btSphereShape sphere(c.radius);
  btCollisionWorld::ClosestConvexResultCallback bullet(c.from, c.to);
  btCollisionWorld::objectQuerySingle(&sphere, btTransform(btQuaternion::getIdentity(), c.from),
                                      btTransform(btQuaternion::getIdentity(), c.to), &pair.other(), &pair.otherShape(),
                                      pair.other().getWorldTransform(), bullet, 0);

  ASSERT_EQ(ours.has_value(), bullet.hasHit());
  if (!ours) return;
  const btScalar length = (c.to - c.from).length();
  EXPECT_NEAR(ours->fraction * length, bullet.m_closestHitFraction * length, k_FractionTolerance);
  EXPECT_LT((ours->normal - bullet.m_hitNormalWorld.normalized()).length(), k_NormalTolerance * 10)
      << "ours (" << ours->normal.x() << ", " << ours->normal.y() << ", " << ours->normal.z() << "), Bullet's ("
      << bullet.m_hitNormalWorld.x() << ", " << bullet.m_hitNormalWorld.y() << ", " << bullet.m_hitNormalWorld.z() << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosedFormCast,
    testing::Values(
        CastCase{"HeadOnIntoASphere", 0.1f, {-3, 0.05f, 0}, {3, 0.05f, 0}, {Sphere(0.5f), {0, 0, 0}}},
        CastCase{"GrazingASphere", 0.1f, {-3, 0.58f, 0}, {3, 0.58f, 0}, {Sphere(0.5f), {0, 0, 0}}},
        CastCase{"PastASphere", 0.1f, {-3, 0.65f, 0}, {3, 0.65f, 0}, {Sphere(0.5f), {0, 0, 0}}},
        CastCase{"IntoACapsuleSide", 0.1f, {-3, 0.4f, 0.1f}, {1, 0.4f, 0.1f}, {Capsule(0.4f, 1, 1), {0, 0, 0}}},
        CastCase{"DownOntoACapsuleCap", 0.2f, {0.1f, 4, 0}, {0.1f, 0, 0}, {Capsule(0.4f, 1, 1), {0, 0, 0}}},
        CastCase{"AcrossATurnedCapsule", 0.1f, {-2, 1, 0.05f}, {2, -1, 0.05f},
                 {Capsule(0.3f, 1, 0), {0, 0, 0}, {0, 0, 1}, -45}},
        CastCase{"IntoABoxFace", 0.1f, {-4, 0.3f, 0.2f}, {0, 0.3f, 0.2f}, {Box({1, 1, 1}), {0, 0, 0}}},
        CastCase{"OntoABoxEdge", 0.1f, {-3, -3, 0.2f}, {0, 0, 0.2f}, {Box({1, 1, 1}), {0, 0, 0}}},
        CastCase{"OntoABoxCorner", 0.1f, {-3, -3, -3}, {0, 0, 0}, {Box({1, 1, 1}), {0, 0, 0}}},
        CastCase{"IntoATurnedThinBox", 0.05f, {0.2f, 3, 0}, {0.2f, -3, 0}, {Box({1, 0.02f, 1}), {0, 0, 0}, {1, 0, 0}, 30}},
        CastCase{"PastABoxCorner", 0.1f, {-3, 1.2f, 1.2f}, {3, 1.2f, 1.2f}, {Box({1, 1, 1}), {0, 0, 0}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
