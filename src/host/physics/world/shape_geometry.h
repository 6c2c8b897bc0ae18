#pragma once
// Exact geometry of the scaled shapes, without Bullet: bounds and closest points. `frame` is the world
// pose of the collider's frame; the shape's centre is offset within it.

#include <glm/vec3.hpp>

#include "host/physics/world/collider_shape.h"
#include "host/physics/world/physics_types.h"

namespace host::physics {

// The smallest world-aligned box around the shape.
Bounds ShapeBounds(const ScaledShape& shape, const Pose& frame);

// The point of the solid shape nearest to `point`: `point` itself when it is inside.
glm::vec3 ShapeClosestPoint(const ScaledShape& shape, const Pose& frame, const glm::vec3& point);

// The smallest half-extent or radius of the shape: the scale below which it could tunnel.
float ShapeThickness(const ScaledShape& shape);

}  // namespace host::physics
