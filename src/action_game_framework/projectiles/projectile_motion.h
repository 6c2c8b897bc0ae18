#pragma once
// Small steps shared by the projectile movers.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "host/core/transform.h"
#include "host/physics/rigidbody.h"

namespace ActionGameFramework::Projectiles::Motion {

// Directions shorter than this have no heading.
inline constexpr float k_MinimumDirection = 0.00001f;

// The unit vector along `v`, or the zero vector when `v` is (nearly) zero.
inline glm::vec3 SafeNormalize(const glm::vec3& v) {
  const float length = glm::length(v);
  return length < k_MinimumDirection ? glm::vec3(0.0f) : v / length;
}

// Turns the body (or, without one, the transform) to face along `direction`; a zero direction
// leaves the rotation alone.
inline void FaceAlong(host::Rigidbody* body, host::Transform& transform, const glm::vec3& direction) {
  if (glm::length(direction) < k_MinimumDirection) return;
  const glm::quat rotation = host::LookRotation(direction);
  if (body) body->set_rotation(rotation);
  else transform.set_rotation(rotation);
}

inline glm::vec3 VelocityOf(const host::Rigidbody* body) { return body ? body->velocity() : glm::vec3(0.0f); }

inline void SetVelocity(host::Rigidbody* body, const glm::vec3& velocity) {
  if (body) body->set_velocity(velocity);
}

}  // namespace ActionGameFramework::Projectiles::Motion
