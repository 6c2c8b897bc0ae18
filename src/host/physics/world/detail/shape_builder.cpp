// Bullet 3.24 internals relied on: as listed at the top of shape_builder.h.
#include "host/physics/world/detail/shape_builder.h"
#include "host/physics/world/detail/bullet_version.h"

#include <algorithm>

namespace host::physics {
namespace {

constexpr btScalar k_MinimumSize = btScalar(1e-4);
// Bullet rounds a box's edges by its margin; keep that small beside the box itself.
constexpr btScalar k_BoxMargin = btScalar(0.04);
constexpr btScalar k_BoxMarginFraction = btScalar(0.2);

std::unique_ptr<btConvexInternalShape> Build(const ScaledBox& box) {
  const btVector3 half(std::max(box.halfExtents.x, 0.0f), std::max(box.halfExtents.y, 0.0f),
                       std::max(box.halfExtents.z, 0.0f));
  auto shape = std::make_unique<btBoxShape>(half);
  // setMargin keeps the outer extents: the box stays exactly `half`, with edges rounded by the margin.
  shape->setMargin(std::min(k_BoxMargin, half[half.minAxis()] * k_BoxMarginFraction));
  return shape;
}

std::unique_ptr<btConvexInternalShape> Build(const ScaledSphere& sphere) {
  return std::make_unique<btSphereShape>(std::max(btScalar(sphere.radius), k_MinimumSize));
}

std::unique_ptr<btConvexInternalShape> Build(const ScaledCapsule& capsule) {
  const btScalar radius = std::max(btScalar(capsule.radius), k_MinimumSize);
  const btScalar segment = btScalar(2) * std::max(btScalar(capsule.halfSegment), btScalar(0));
  switch (capsule.axis) {
    case 0: return std::make_unique<btCapsuleShapeX>(radius, segment);
    case 2: return std::make_unique<btCapsuleShapeZ>(radius, segment);
    default: return std::make_unique<btCapsuleShape>(radius, segment);
  }
}

}  // namespace

std::unique_ptr<btConvexInternalShape> BuildBulletShape(const ScaledShape& shape) {
  return std::visit([](const auto& s) { return Build(s); }, shape);
}

}  // namespace host::physics
