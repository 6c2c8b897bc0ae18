// Bullet: none (plain geometry).
#include "host/physics/world/shape_geometry.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace host::physics {
namespace {

// Turns authored shapes into scaled ones and answers bounds, nearest-point and thickness questions
// about them with plain vector maths. ScaleShape comes first: it folds the scale into sizes that
// are never negative, and the other functions take its result and apply only a rotation and a
// translation. Each function visits the shape variant through Overloaded, which merges one lambda
// per shape into a single visitor, so a new shape type fails to compile until every visit handles
// it.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

glm::vec3 Axis(int axis) {
  glm::vec3 v{0.0f};
  v[axis] = 1.0f;
  return v;
}

}  // namespace

ScaledShape ScaleShape(const ColliderShape& shape, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  return std::visit(
      Overloaded{
          [&](const BoxShape& box) -> ScaledShape {
            // The centre takes the signed scale, so a negative scale mirrors the offset, while the
            // size uses absolute values and stays positive.
            return ScaledBox{box.center * scale, glm::abs(box.size) * s * 0.5f};
          },
          [&](const SphereShape& sphere) -> ScaledShape {
            return ScaledSphere{sphere.center * scale, std::abs(sphere.radius) * std::max({s.x, s.y, s.z})};
          },
          [&](const CapsuleShape& capsule) -> ScaledShape {
            // An out-of-range direction is clamped so that it can index a vector.
            const int axis = std::clamp(static_cast<int>(capsule.direction), 0, 2);
            const float radius = std::abs(capsule.radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            const float halfHeight = std::abs(capsule.height) * s[axis] * 0.5f;
            // The height includes both caps, so the radius comes off the half height. Radius 0.5,
            // height 2, axis 1 and scale (1, 3, 2) give radius 1, half height 3 and half segment
            // 2. A capsule shorter than its diameter gets half segment 0, a sphere.
            return ScaledCapsule{capsule.center * scale, radius, std::max(0.0f, halfHeight - radius), axis};
          },
      },
      shape);
}

Bounds ShapeBounds(const ScaledShape& shape, const Pose& frame) {
  return std::visit(
      Overloaded{
          [&](const ScaledBox& box) {
            const glm::vec3 center = frame.position + frame.rotation * box.center;
            const glm::mat3 r = glm::mat3_cast(frame.rotation);
            // The columns of r are the box's turned axes; summing their absolute parts gives the
            // reach along each world axis. A unit half-extent box turned 45 degrees about z
            // reaches about 1.414 in x and y, and 1 in z.
            const glm::vec3 extents = glm::abs(r[0]) * box.halfExtents.x + glm::abs(r[1]) * box.halfExtents.y +
                                      glm::abs(r[2]) * box.halfExtents.z;
            return Bounds::FromMinMax(center - extents, center + extents);
          },
          [&](const ScaledSphere& sphere) {
            const glm::vec3 center = frame.position + frame.rotation * sphere.center;
            return Bounds::FromMinMax(center - glm::vec3(sphere.radius), center + glm::vec3(sphere.radius));
          },
          [&](const ScaledCapsule& capsule) {
            const glm::vec3 center = frame.position + frame.rotation * capsule.center;
            const glm::vec3 half = glm::abs(frame.rotation * Axis(capsule.axis)) * capsule.halfSegment;
            return Bounds::FromMinMax(center - half - glm::vec3(capsule.radius), center + half + glm::vec3(capsule.radius));
          },
      },
      shape);
}

glm::vec3 ShapeClosestPoint(const ScaledShape& shape, const Pose& frame, const glm::vec3& point) {
  // The conjugate equals the inverse only for a unit quaternion, so the frame's rotation must be
  // normalised.
  const glm::quat inverse = glm::conjugate(frame.rotation);
  const auto toWorld = [&](const glm::vec3& frameLocal) { return frame.position + frame.rotation * frameLocal; };
  return std::visit(
      Overloaded{
          [&](const ScaledBox& box) {
            const glm::vec3 local = inverse * (point - frame.position) - box.center;
            const glm::vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
            if (clamped == local) return point;  // inside: exactly the point, not a rounded copy
            return toWorld(clamped + box.center);
          },
          [&](const ScaledSphere& sphere) {
            const glm::vec3 local = inverse * (point - frame.position) - sphere.center;
            const float length = glm::length(local);
            if (length <= sphere.radius) return point;
            // Here length exceeds the radius, so the division can't be by zero.
            return toWorld(local * (sphere.radius / length) + sphere.center);
          },
          [&](const ScaledCapsule& capsule) {
            const glm::vec3 local = inverse * (point - frame.position) - capsule.center;
            glm::vec3 onSegment{0.0f};
            // The nearest point on the core segment comes first; the surface point then lies one
            // radius from it towards the query point.
            onSegment[capsule.axis] = std::clamp(local[capsule.axis], -capsule.halfSegment, capsule.halfSegment);
            const glm::vec3 away = local - onSegment;
            const float length = glm::length(away);
            if (length <= capsule.radius) return point;
            return toWorld(onSegment + away * (capsule.radius / length) + capsule.center);
          },
      },
      shape);
}

float ShapeThickness(const ScaledShape& shape) {
  return std::visit(Overloaded{
                        [](const ScaledBox& box) {
                          return std::min({box.halfExtents.x, box.halfExtents.y, box.halfExtents.z});
                        },
                        [](const ScaledSphere& sphere) { return sphere.radius; },
                        [](const ScaledCapsule& capsule) { return capsule.radius; },
                    },
                    shape);
}

}  // namespace host::physics
