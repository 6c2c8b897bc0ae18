#pragma once
// The three collider shapes, as scene data describes them: in the collider frame's own units, before
// that frame's scale. ScaleShape turns one into world units for a given (lossy) frame scale:
// - a box scales per axis;
// - a sphere's radius scales by the largest axis scale;
// - a capsule's height scales along its direction and its radius by the larger of the two other axes.
// `height` of a capsule is its full length, caps included; a height below 2 × radius is a sphere.

#include <glm/vec3.hpp>

#include <variant>

namespace host::physics {

struct BoxShape {
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  friend bool operator==(const BoxShape&, const BoxShape&) = default;
};

struct SphereShape {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  friend bool operator==(const SphereShape&, const SphereShape&) = default;
};

// The capsule's long axis in the collider frame (the values scene data uses).
enum class CapsuleDirection : int { X = 0, Y = 1, Z = 2 };

struct CapsuleShape {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;
  CapsuleDirection direction = CapsuleDirection::Y;
  friend bool operator==(const CapsuleShape&, const CapsuleShape&) = default;
};

using ColliderShape = std::variant<BoxShape, SphereShape, CapsuleShape>;

// A shape in world units, still centred at `center` in the (unscaled) collider frame.
struct ScaledBox {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
};
struct ScaledSphere {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
};
struct ScaledCapsule {
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float halfSegment = 0.5f;  // half the distance between the two cap centres
  int axis = 1;              // 0 x, 1 y, 2 z
};
using ScaledShape = std::variant<ScaledBox, ScaledSphere, ScaledCapsule>;

// Negative sizes count as their magnitude.
ScaledShape ScaleShape(const ColliderShape& shape, const glm::vec3& scale);

}  // namespace host::physics
