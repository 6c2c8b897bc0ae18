#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// a btSphereShape's margin is its radius, and Bullet asks a compound for its box only through
// getAabb (updateSingleAabb, the broadphase refresh).
//
// BodyCompound: the compound shape holding a dynamic body's solid colliders. Bullet bounds a compound
// by its children's box turned with the body, so a ball's box grows by up to √3 and shrinks again as
// the ball turns, and a projectile that faces along its flight every frame keeps leaving its
// broadphase leaf. When every child is a sphere centred on the body, the box here is the spheres'
// own: the same whichever way the body faces, and never larger than Bullet's.

#include <btBulletDynamicsCommon.h>

namespace host::physics {

class BodyCompound final : public btCompoundShape {
 public:
  explicit BodyCompound(int childCapacity) : btCompoundShape(true, childCapacity) {}

  // To be called whenever a child is added or moved.
  void RefreshSphereBound();

  void getAabb(const btTransform& transform, btVector3& aabbMin, btVector3& aabbMax) const override;

 private:
  btScalar m_SphereBound = -1;  // the largest centred sphere's extent, or < 0 when not all are
};

}  // namespace host::physics
