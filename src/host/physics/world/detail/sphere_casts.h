#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// a btBoxShape is its inner box rounded by its margin, as Bullet's convex casts see it.
// Checked case by case against Bullet's convex sweep by tests/host/physics/bullet_comparison_test.cpp.
//
// Closed-form casts of a moving sphere against a sphere, a capsule or a box: where along its motion
// the sphere first touches the shape. The anti-tunnelling sweep uses them for the common case of a
// sphere collider among simple shapes; everything else is cast by Bullet.
//
// A cast reports the first touch at a fraction in [0, 1] of the motion. A sphere that already touches
// the shape where it starts is no crossing: detection at the end of the step sees that contact.

#include <btBulletCollisionCommon.h>

#include <optional>

namespace host::physics {

struct SphereCastHit {
  btScalar fraction = 0;
  btVector3 normal;  // on the shape, pointing toward the sphere
  btVector3 point;   // on the shape's surface
};

// The sphere of `radius` moving from `from` to `to`, against the capsule of segment [a, b] and
// `capsuleRadius` (a == b is a sphere).
std::optional<SphereCastHit> CastSphereAgainstCapsule(const btVector3& from, const btVector3& to, btScalar radius,
                                                      const btVector3& a, const btVector3& b, btScalar capsuleRadius);

// The same sphere against a box placed at `pose`: the box of `innerHalfExtents` grown by `rounding` on
// every side, edges and corners rounded (a Bullet box: its half extents without margin, and its margin).
std::optional<SphereCastHit> CastSphereAgainstBox(const btVector3& from, const btVector3& to, btScalar radius,
                                                  const btTransform& pose, const btVector3& innerHalfExtents,
                                                  btScalar rounding);

}  // namespace host::physics
