// Bullet 3.24 internals relied on: as listed at the top of primitive_contacts.h.
#include "host/physics/world/detail/primitive_contacts.h"

#include <algorithm>
#include <cmath>

#include "host/physics/world/detail/contact_tracker.h"
#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {
namespace {

// The closest points of segments [p1, q1] and [p2, q2], as the parameters s and t along them.
void ClosestOnSegments(const btVector3& p1, const btVector3& q1, const btVector3& p2, const btVector3& q2,
                       btScalar& s, btScalar& t) {
  // Compared with squared lengths, so a segment up to 1e-6 long counts as a point. This keeps the
  // divisions by a and e away from zero.
  constexpr btScalar k_Tiny = btScalar(1e-12);
  const btVector3 d1 = q1 - p1;
  const btVector3 d2 = q2 - p2;
  const btVector3 r = p1 - p2;
  const btScalar a = d1.length2();
  const btScalar e = d2.length2();
  const btScalar f = d2.dot(r);
  // Two spheres end here, as both ends of a sphere's segment are its centre.
  if (a <= k_Tiny && e <= k_Tiny) {
    s = t = 0;
    return;
  }
  if (a <= k_Tiny) {
    s = 0;
    t = std::clamp(f / e, btScalar(0), btScalar(1));
    return;
  }
  const btScalar c = d1.dot(r);
  if (e <= k_Tiny) {
    t = 0;
    s = std::clamp(-c / a, btScalar(0), btScalar(1));
    return;
  }
  const btScalar b = d1.dot(d2);
  const btScalar denominator = a * e - b * b;  // 0 for parallel segments: any s will do, take 0
  // The best s on the first segment against the endless line through the second. For (0,0,0) to
  // (2,0,0) against (1,1,-1) to (1,1,1), a = e = 4, b = 0, c = -2 and f = 2, so s = 8 / 16 = 0.5
  // and t = 2 / 4 = 0.5.
  s = denominator > k_Tiny ? std::clamp((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : btScalar(0);
  t = (b * s + f) / e;
  // The nearest point of the line lies past an end of the second segment. t is fixed to that end
  // and s is solved again for it, since the earlier s belonged to another t.
  if (t < 0) {
    t = 0;
    s = std::clamp(-c / a, btScalar(0), btScalar(1));
  } else if (t > 1) {
    t = 1;
    s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
  }
}

// Surface points and the normal of two shapes, the normal pointing from the second toward the first.
struct Closest {
  btVector3 onFirst;
  btVector3 onSecond;
  btVector3 normal;
  // Negative when the shapes overlap, by the depth of the overlap.
  btScalar separation;
};

// A sphere is a segment of no length, so this one method covers spheres and capsules in any
// combination. Two radii of 0.5 with the closest points 0.8 apart give a separation of -0.2.
Closest RoundedAgainstRounded(const PrimitiveShape& first, const PrimitiveShape& second) {
  btScalar s = 0;
  btScalar t = 0;
  ClosestOnSegments(first.from, first.to, second.from, second.to, s, t);
  const btVector3 c1 = first.from.lerp(first.to, s);
  const btVector3 c2 = second.from.lerp(second.to, t);
  const btVector3 between = c1 - c2;
  const btScalar distance = between.length();
  // Concentric shapes have no direction between them: push apart along up.
  const btVector3 normal = distance > SIMD_EPSILON ? between / distance : btVector3(0, 1, 0);
  return {c1 - normal * first.radius, c2 + normal * second.radius, normal, distance - first.radius - second.radius};
}

// A Bullet box is its half extents without margin grown by the margin, with rounded edges: the sphere
// grown by the margin against the inner box.
Closest SphereAgainstBox(const btVector3& centre, btScalar sphereRadius, const PrimitiveShape& box) {
  const btTransform& pose = box.pose;
  const btVector3& half = box.halfExtents;
  const btScalar rounding = box.radius;
  const btScalar radius = sphereRadius + rounding;
  const btVector3 local = pose.invXform(centre);
  btVector3 clamped = local;
  clamped.setMax(-half);
  clamped.setMin(half);
  btVector3 localNormal;
  btScalar separation;
  // With a sphere radius of 0.5, a margin of 0.04 and a centre 0.5 away from the inner box, the
  // separation is 0.5 - 0.54 = -0.04.
  if (clamped != local) {  // outside: the nearest point of the box is the clamped centre
    const btVector3 out = local - clamped;
    const btScalar distance = out.length();
    localNormal = out / distance;
    separation = distance - radius;
  } else {  // inside: leave through the nearest face
    int axis = 0;
    // Looks for the face with the least way out; on a tie the earlier axis wins. With half extents
    // of 1 and the centre at (0.2, -0.9, 0) the depths are 0.8, 0.1 and 1, so the normal is (0,
    // -1, 0) and the separation is -0.1 - radius.
    btScalar depth = half[0] - std::abs(local[0]);
    for (int i = 1; i < 3; ++i) {
      const btScalar d = half[i] - std::abs(local[i]);
      if (d < depth) {
        depth = d;
        axis = i;
      }
    }
    localNormal = btVector3(0, 0, 0);
    localNormal[axis] = local[axis] < 0 ? btScalar(-1) : btScalar(1);
    clamped[axis] = localNormal[axis] * half[axis];
    separation = -depth - radius;
  }
  const btVector3 normal = pose.getBasis() * localNormal;
  // The box point is moved out by the margin, from the inner box to the rounded surface.
  return {centre - normal * sphereRadius, pose * (clamped + localNormal * rounding), normal, separation};
}

}  // namespace

// Copies the world transform's data into the record, so it must be called again after the object
// moves or changes shape, or the contacts are computed from the old pose.
void PrimitiveContacts::Place(std::uint32_t collider, const btCollisionObject& object) {
  if (collider >= m_Shapes.size()) m_Shapes.resize(collider + 1);
  PrimitiveShape& record = m_Shapes[collider];
  const btCollisionShape& shape = *object.getCollisionShape();
  const btTransform& pose = object.getWorldTransform();
  switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
      record.kind = PrimitiveShape::Kind::Sphere;
      record.radius = static_cast<const btSphereShape&>(shape).getRadius();
      record.from = record.to = pose.getOrigin();
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      // Bullet's half height leaves out the round caps, so from and to are the centres of the two
      // caps.
      const btVector3 half = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
      record.kind = PrimitiveShape::Kind::Capsule;
      record.radius = capsule.getRadius();
      record.from = pose.getOrigin() - half;
      record.to = pose.getOrigin() + half;
      break;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      record.kind = PrimitiveShape::Kind::Box;
      record.radius = box.getMargin();
      record.pose = pose;
      record.halfExtents = box.getHalfExtentsWithoutMargin();
      break;
    }
    // Overwrites whatever the slot held before, so that Handles refuses the collider instead of
    // using an outdated shape.
    default: record.kind = PrimitiveShape::Kind::None;
  }
}

void PrimitiveContacts::Forget(std::uint32_t collider) {
  if (collider < m_Shapes.size()) m_Shapes[collider].kind = PrimitiveShape::Kind::None;
}

const PrimitiveShape* PrimitiveContacts::ShapeOf(std::uint32_t collider) const {
  if (collider >= m_Shapes.size() || m_Shapes[collider].kind == PrimitiveShape::Kind::None) return nullptr;
  return &m_Shapes[collider];
}

// A box is taken only together with a sphere. Unknown or forgotten colliders give a null shape and
// are refused.
bool PrimitiveContacts::Handles(std::uint32_t x, std::uint32_t y) const {
  const PrimitiveShape* first = ShapeOf(x);
  const PrimitiveShape* second = ShapeOf(y);
  if (first == nullptr || second == nullptr) return false;
  if (first->rounded() && second->rounded()) return true;
  using Kind = PrimitiveShape::Kind;
  return (first->kind == Kind::Sphere && second->kind == Kind::Box) ||
         (first->kind == Kind::Box && second->kind == Kind::Sphere);
}

// Reads both records without checking them, so it may be called only for a pair that Handles
// accepts.
void PrimitiveContacts::Process(std::uint32_t x, std::uint32_t y) {
  // The first shape is the sphere or capsule.
  const bool flipped = m_Shapes[x].kind == PrimitiveShape::Kind::Box;
  const std::uint32_t slotFirst = flipped ? y : x;
  const std::uint32_t slotSecond = flipped ? x : y;
  const PrimitiveShape& first = m_Shapes[slotFirst];
  const PrimitiveShape& second = m_Shapes[slotSecond];
  // The box test uses just the from point as the centre, which is right for a sphere but would
  // ignore the rest of a capsule.
  const Closest closest = second.kind == PrimitiveShape::Kind::Box ? SphereAgainstBox(first.from, first.radius, second)
                                                                   : RoundedAgainstRounded(first, second);
  // Small gaps are kept as well, because ContactTracker needs them to hold a pair that already
  // touches. A new pair still has to penetrate to enter.
  if (closest.separation > ContactTracker::k_StaySeparation) return;

  // Which shape is first depends on its kind, while a and b depend on the slots. For a sphere in
  // slot 7 and a box in slot 3, the box is a, so the normal is reversed to point from b toward a.
  const bool firstIsA = slotFirst < slotSecond;
  const btVector3 normal = firstIsA ? closest.normal : -closest.normal;
  m_Contacts.push_back({std::min(slotFirst, slotSecond), std::max(slotFirst, slotSecond), float(closest.separation),
                        ToGlm((closest.onFirst + closest.onSecond) * btScalar(0.5)), ToGlm(normal)});
}

}  // namespace host::physics
