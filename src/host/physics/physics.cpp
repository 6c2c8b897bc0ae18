/*
 * Implements the static physics calls by forwarding them to the world of the current
 * PhysicsSystem, which is looked up on each call. Layer masks and trigger options are converted to
 * the world's own types on the way, and overlap results are turned from collider ids back into
 * Collider pointers. The calls that return vectors are built on the buffer-filling ones, repeated
 * with larger buffers until the results fit.
 */
#include "host/physics/physics.h"

#include <string>

#include "host/core/entity.h"
#include "host/core/errors.h"
#include "host/core/layers.h"
#include "host/core/log.h"
#include "host/physics/collider.h"
#include "host/physics/collision.h"
#include "host/physics/physics_system.h"
#include "host/physics/rigidbody.h"

namespace host {
namespace {

physics::TriggerQuery ToWorld(QueryTriggerInteraction triggers) {
  switch (triggers) {
    case QueryTriggerInteraction::Ignore: return physics::TriggerQuery::Ignore;
    case QueryTriggerInteraction::Collide: return physics::TriggerQuery::Collide;
    case QueryTriggerInteraction::UseGlobal: break;
  }
  // UseGlobal ends up here and leaves the choice to the world's queriesHitTriggers setting.
  return physics::TriggerQuery::UseWorldDefault;
}

void CheckLayer(int layer, const char* operation) {
  if (layer < 0 || layer >= Layers::k_Count) {
    throw ArgumentOutOfRangeError(std::string(operation) + ": layer " + std::to_string(layer) +
                                      " is outside 0..31",
                                  "layer");
  }
}

// The scratch buffer of the overlap query (queries run on the main thread only).
std::vector<physics::ColliderId>& IdScratch(std::size_t size) {
  // Grows to the largest size asked for and never shrinks, so it can be longer than `size`. The
  // next call may reallocate or overwrite it, so results must be read out before then.
  static std::vector<physics::ColliderId> ids;
  if (ids.size() < size) ids.resize(size);
  return ids;
}

// Runs a buffer-filling query with a growing buffer until everything fits.
template <typename T, typename Query>
std::vector<T> CollectAll(const Query& query) {
  // A count equal to the buffer size may mean that more was left out, so only a smaller count is
  // accepted. With 20 hits the first pass fills 16, the second has room for 64 and returns 20.
  // Exactly 16 hits also take a second pass. Each pass runs the whole query again and overwrites
  // the earlier results.
  std::vector<T> results(16);
  for (;;) {
    const auto count = static_cast<std::size_t>(query(std::span<T>(results)));
    if (count < results.size()) {
      results.resize(count);
      return results;
    }
    results.resize(results.size() * 4);
  }
}

}  // namespace

// Accepts a hit without a collider, unlike transform() below, which needs one.
Rigidbody* RaycastHit::rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }
Transform& RaycastHit::transform() const { return collider->transform(); }
// Both accessors need `collider` to be set.
Entity& Collision::entity() const { return collider->entity(); }
Transform& Collision::transform() const { return collider->transform(); }

glm::vec3 Physics::gravity() { return PhysicsSystem::Current().world().gravity(); }

void Physics::set_gravity(const glm::vec3& gravity) { PhysicsSystem::Current().world().set_gravity(gravity); }

bool Physics::queriesHitTriggers() { return PhysicsSystem::Current().world().queriesHitTriggers(); }

void Physics::set_queriesHitTriggers(bool hit) { PhysicsSystem::Current().world().set_queriesHitTriggers(hit); }

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask,
                                           QueryTriggerInteraction triggers) {
  return PhysicsSystem::Current().world().Raycast(ray, maxDistance, layerMask.value(), ToWorld(triggers));
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
  return Raycast(Ray{origin, direction}, maxDistance, layerMask, triggers);
}

// CollectAll relies on a returned count below the span's size meaning that every hit fitted.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, LayerMask layerMask,
                             QueryTriggerInteraction triggers) {
  return PhysicsSystem::Current().world().RaycastAll(ray, maxDistance, results, layerMask.value(), ToWorld(triggers));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  return CollectAll<RaycastHit>(
      [&](std::span<RaycastHit> buffer) { return RaycastNonAlloc(ray, buffer, maxDistance, layerMask, triggers); });
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  return PhysicsSystem::Current().world().SphereCast(ray, radius, maxDistance, layerMask.value(), ToWorld(triggers));
}

// Fills the caller's span and returns how many entries were written; entries past that count keep
// their old values.
int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                   LayerMask layerMask, QueryTriggerInteraction triggers) {
  const physics::PhysicsWorld& world = PhysicsSystem::Current().world();
  auto& ids = IdScratch(results.size());
  // The span is cut to the caller's size because the scratch buffer may be longer. If an earlier
  // call grew it to 64 and `results` holds 16, passing all of it could yield more ids than the
  // loop below has room for.
  const int count =
      world.OverlapSphere(center, radius, std::span(ids.data(), results.size()), layerMask.value(), ToWorld(triggers));
  for (int i = 0; i < count; ++i) {
    results[static_cast<std::size_t>(i)] = world.GetColliderOwner(ids[static_cast<std::size_t>(i)]);
  }
  return count;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  return CollectAll<Collider*>(
      [&](std::span<Collider*> buffer) { return OverlapSphereNonAlloc(center, radius, buffer, layerMask, triggers); });
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  PhysicsSystem& system = PhysicsSystem::Current();
  // Comparing with the current system rejects disabled colliders, whose m_System is null, and also
  // colliders of another system, whose ids belong to a different world.
  if (a.m_System != &system || b.m_System != &system) {
    Log::Warning("Physics::IgnoreCollision: {} and {} must both be active and enabled", a.ToString(), b.ToString());
    return;
  }
  system.world().IgnoreCollision(a.m_Id, b.m_Id, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) {
  PhysicsSystem& system = PhysicsSystem::Current();
  // A pair that IgnoreCollision would refuse is reported as not ignored, without a warning.
  if (a.m_System != &system || b.m_System != &system) return false;
  return system.world().IsCollisionIgnored(a.m_Id, b.m_Id);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Both layers are checked before anything changes, so a bad one throws and leaves the settings
  // as they were.
  CheckLayer(layerA, "Physics::IgnoreLayerCollision");
  CheckLayer(layerB, "Physics::IgnoreLayerCollision");
  // The world stores whether two layers collide, the opposite of `ignore`, so the value is
  // inverted here and again in GetIgnoreLayerCollision.
  PhysicsSystem::Current().world().SetLayerCollision(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  CheckLayer(layerA, "Physics::GetIgnoreLayerCollision");
  CheckLayer(layerB, "Physics::GetIgnoreLayerCollision");
  return !PhysicsSystem::Current().world().GetLayerCollision(layerA, layerB);
}

}  // namespace host
