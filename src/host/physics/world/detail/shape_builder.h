#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// btBoxShape::setMargin keeps a box's outer extents (the inner box shrinks by the margin).
//
// Bullet shapes for scaled collider shapes.

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "host/physics/world/collider_shape.h"

namespace host::physics {

// The shape, centred at its own origin (the collider's centre offset is applied by the caller).
// Degenerate sizes are kept just above zero so a flat box still answers rays and contacts.
std::unique_ptr<btConvexInternalShape> BuildBulletShape(const ScaledShape& shape);

}  // namespace host::physics
