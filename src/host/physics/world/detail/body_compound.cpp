// Bullet 3.24 internals relied on: as listed at the top of body_compound.h.
#include "host/physics/world/detail/body_compound.h"
#include "host/physics/world/detail/bullet_version.h"

#include <algorithm>

namespace host::physics {

// Centred spheres of radius 0.3 and 0.5 give a bound of 0.5; a compound without children gets -1,
// which leaves its box to Bullet.
void BodyCompound::RefreshSphereBound() {
  m_SphereBound = getNumChildShapes() > 0 ? btScalar(0) : btScalar(-1);
  for (int i = 0; i < getNumChildShapes() && m_SphereBound >= 0; ++i) {
    const btCollisionShape& child = *getChildShape(i);
    // An off-centre sphere swings round the origin as the body turns, so one such child rules out
    // a fixed box, and the -1 ends the loop.
    if (child.getShapeType() != SPHERE_SHAPE_PROXYTYPE || !getChildTransform(i).getOrigin().fuzzyZero()) {
      m_SphereBound = -1;
    } else {
      m_SphereBound = std::max(m_SphereBound, child.getMargin());  // a sphere's box reaches its margin
    }
  }
}

void BodyCompound::getAabb(const btTransform& transform, btVector3& aabbMin, btVector3& aabbMax) const {
  if (m_SphereBound < 0) {
    btCompoundShape::getAabb(transform, aabbMin, aabbMax);
    return;
  }
  // Only the transform's origin is used below, since turning centred spheres changes nothing.
  const btScalar reach = m_SphereBound + getMargin();
  const btVector3 extent(reach, reach, reach);
  aabbMin = transform.getOrigin() - extent;
  aabbMax = transform.getOrigin() + extent;
}

}  // namespace host::physics
