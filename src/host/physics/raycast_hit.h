#pragma once
// RaycastHit: what a raycast or sphere cast found. Pointers are valid for the frame of the query.

#include <glm/vec3.hpp>

namespace host {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // the hit surface's normal at `point`
  float distance = 0.0f;   // along the ray (for a sphere cast, how far the sphere's centre went)
  Collider* collider = nullptr;

  // The collider's rigid body, or null for a static collider.
  Rigidbody* rigidbody() const;
  // The hit collider's transform.
  Transform& transform() const;
};

}  // namespace host
