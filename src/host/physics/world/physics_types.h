#pragma once
// Plain values the physics world takes and returns: poses, layers, query settings. Rays, boxes and
// query hits are the host's own (host::Ray, host::Bounds, host::RaycastHit). Everything is in world
// space, metres and seconds.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include "host/core/bounds.h"
#include "host/core/ray.h"
#include "host/physics/raycast_hit.h"
#include "host/physics/world/physics_ids.h"

namespace host::physics {

// Position and rotation of a frame (no scale: scale belongs to the shapes).
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// One bit per layer (bit n = layer n).
using LayerBits = std::uint32_t;
inline constexpr LayerBits k_AllLayers = 0xFFFFFFFFu;
inline constexpr int k_LayerCount = 32;

// Whether a query reports trigger colliders. UseWorldDefault follows WorldDef::queriesHitTriggers.
enum class TriggerQuery : std::uint8_t { UseWorldDefault, Collide, Ignore };

}  // namespace host::physics
