#pragma once
// Plain values the physics world takes and returns: poses, rays, boxes, query results.
// Everything is in world space, metres and seconds.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "host/physics/world/physics_ids.h"

namespace host::physics {

// Position and rotation of a frame (no scale: scale belongs to the shapes).
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // need not be unit length; zero length hits nothing
};

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  glm::vec3 size() const { return max - min; }
};

// One bit per layer (bit n = layer n).
using LayerBits = std::uint32_t;
inline constexpr LayerBits k_AllLayers = 0xFFFFFFFFu;
inline constexpr int k_LayerCount = 32;

// Whether a query reports trigger colliders. UseWorldDefault follows WorldDef::queriesHitTriggers.
enum class TriggerQuery : std::uint8_t { UseWorldDefault, Collide, Ignore };

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // surface normal of the hit collider at `point`
  float distance = 0.0f;   // along the ray (for a sphere cast: how far the sphere's centre travelled)
  ColliderId collider;
};

}  // namespace host::physics
