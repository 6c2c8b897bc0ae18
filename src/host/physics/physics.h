#pragma once
// Physics: the game's entry points to the physics of the current engine — gravity, ray and sphere
// queries with layer masks, ignoring collisions between colliders or layers.
//
// Queries see the world as of the last physics step, plus colliders enabled since (at the pose they
// were enabled with). Hits report colliders; a ray starting inside a collider does not hit it, and a
// sphere cast does not report what the sphere overlaps where it starts. Triggers are hit unless the
// query or queriesHitTriggers says otherwise.
// Every function needs a current engine and throws InvalidOperationError without one.

#include <glm/vec3.hpp>

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "host/physics/layer_mask.h"
#include "host/core/ray.h"
#include "host/physics/raycast_hit.h"

namespace host {

class Collider;

enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::queriesHitTriggers says
  Ignore,
  Collide,
};

class Physics {
 public:
  static constexpr float k_Infinity = std::numeric_limits<float>::infinity();
  static constexpr int IgnoreRaycastLayer = 2;
  static constexpr LayerMask AllLayers = LayerMask::all();
  // Every layer but "Ignore Raycast": what rays and casts look at unless told otherwise.
  static constexpr LayerMask DefaultRaycastLayers = ~LayerMask::Of(IgnoreRaycastLayer);

  // World gravity, (0, -9.81, 0) by default.
  static glm::vec3 gravity();
  static void set_gravity(const glm::vec3& gravity);
  // Whether queries hit triggers when they use QueryTriggerInteraction::UseGlobal (default true).
  static bool queriesHitTriggers();
  static void set_queriesHitTriggers(bool hit);

  // The nearest collider along the ray within maxDistance.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = k_Infinity,
                                           LayerMask layerMask = DefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = k_Infinity, LayerMask layerMask = DefaultRaycastLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = k_Infinity,
                                            LayerMask layerMask = DefaultRaycastLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a caller's buffer (nearest first, at most results.size()); returns the count.
  static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = k_Infinity,
                             LayerMask layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The first collider a sphere of `radius` meets moving along the ray.
  static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = k_Infinity,
                                              LayerMask layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Colliders touching or inside the sphere, written to `results` (at most its size; the rest are
  // dropped); returns how many were written.
  static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                   LayerMask layerMask = AllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask = AllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Stops (or restarts) contacts between two colliders. Both must be in the world (active and
  // enabled); the setting is forgotten when either leaves it. A touching pair that becomes ignored
  // stops touching at the next step (a trigger pair reports its exit).
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);
  // The layer collision matrix: every pair of layers collides unless switched off here or in the
  // layer data asset. Queries use layer masks, not the matrix.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace host
