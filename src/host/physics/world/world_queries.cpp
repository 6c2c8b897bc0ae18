// Bullet 3.24 internals relied on (detail/bullet_version.h):
// ray and convex results against a compound name the child hit in m_localShapeInfo->m_triangleIndex.
// PhysicsWorld: ray, sphere-cast and overlap queries. Bullet's broadphase finds the candidates and its
// ray and convex casts the hits; the callbacks below apply the query's layer mask and trigger setting
// per collider (compound children included).
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/physics_world.h"
#include "host/physics/world/shape_geometry.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {
namespace {

struct QueryFilter {
  const WorldState& state;
  LayerBits mask;
  TriggerQuery triggers;

  bool AcceptsObject(const btCollisionObject* object) const {
    const auto index = static_cast<std::uint32_t>(object->getUserIndex());
    if (object->getUserIndex2() == k_ColliderObject) return state.QueryAccepts(index, mask, triggers);
    // A body passes as soon as one of its compound's layers is in the mask, whatever the trigger
    // setting. The children are judged one by one later, in Accepted or Consider, so a body let
    // through here can still yield no hit.
    if (object->getUserIndex2() == k_BodyObject) return (state.bodies[index].compoundLayers & mask) != 0;
    return false;
  }
  // The accepted collider behind a hit, or k_NoSlot.
  std::uint32_t Accepted(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) const {
    // Without shape info there is no child index to pass on, so -1 stands in for it.
    const std::uint32_t collider = state.ColliderOf(object, info != nullptr ? info->m_triangleIndex : -1);
    return collider != k_NoSlot && state.QueryAccepts(collider, mask, triggers) ? collider : k_NoSlot;
  }
  // Measures from the point to the closest point of the scaled shape in its world pose. Squared
  // lengths are compared, which saves a root, and touching counts: an offset of 0.5 with radius
  // 0.5 gives 0.25 <= 0.25. With radius 0 the closest point has to coincide with the point itself.
  bool Contains(std::uint32_t collider, const glm::vec3& point, float radius) const {
    const ColliderSlot& slot = state.colliders[collider];
    const glm::vec3 closest = ShapeClosestPoint(slot.scaled, ToPose(state.FrameWorld(slot)), point);
    const glm::vec3 offset = closest - point;
    return glm::dot(offset, offset) <= radius * radius;
  }
};

// The query segment: the ray cut to maxDistance and to the world's bounds (so an infinite ray keeps
// float precision), or nothing when it cannot hit anything.
struct Segment {
  btVector3 from;
  btVector3 to;
  glm::vec3 direction;
  float length;
};

// Intersects the ray with the bounds one axis at a time; enter and exit keep the stretch of
// distances that lies inside on all axes so far. With x bounds of -11 and 11 after the margin, a
// ray from x = -20 along +x gets t0 = 9 and t1 = 31, so an infinite ray is cut to 31. The segment
// still begins at the ray's origin and not at enter, because hit distances are measured from the
// origin.
std::optional<Segment> ClipRay(const WorldState& state, const Ray& ray, float maxDistance, float inflate) {
  const float directionLength = glm::length(ray.direction);
  // Written as negated comparisons so that NaN is turned away too. A direction of almost no length
  // would make the division below meaningless.
  if (!(directionLength > 1e-12f) || !(maxDistance > 0.0f)) return std::nullopt;
  const glm::vec3 direction = ray.direction / directionLength;
  btVector3 low, high;
  state.broadphase.getBroadphaseAabb(low, high);
  // The extra unit puts the cut beyond the outermost surfaces, so a hit there does not fall on the
  // very end of the segment. The inflate term admits a sphere whose centre passes outside the
  // bounds while its surface reaches in.
  const glm::vec3 boundsMin = ToGlm(low) - glm::vec3(inflate + 1.0f);
  const glm::vec3 boundsMax = ToGlm(high) + glm::vec3(inflate + 1.0f);
  float enter = 0.0f;
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of bounds never crosses them: it either stays between them or
    // misses. Dividing by the near-zero component would give unusable distances.
    if (std::abs(direction[axis]) < 1e-12f) {
      if (ray.origin[axis] < boundsMin[axis] || ray.origin[axis] > boundsMax[axis]) return std::nullopt;
      continue;
    }
    float t0 = (boundsMin[axis] - ray.origin[axis]) / direction[axis];
    float t1 = (boundsMax[axis] - ray.origin[axis]) / direction[axis];
    if (t0 > t1) std::swap(t0, t1);
    // Since enter starts at 0, bounds wholly behind the origin are a miss: from x = 20 along +x
    // the distances are -31 and -9, and enter 0 exceeds exit -9.
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
  }
  if (enter > exit) return std::nullopt;
  const float length = std::min(maxDistance, exit);
  // An origin exactly on the boundary and facing outwards has exit 0, which passes the test above
  // but leaves no segment to cast.
  if (!(length > 0.0f)) return std::nullopt;
  return Segment{ToBt(ray.origin), ToBt(ray.origin + direction * length), direction, length};
}

// Serves both ray queries. Without a list it keeps the nearest hit and lowers
// m_closestHitFraction, so Bullet can skip what lies farther; with a list it appends each accepted
// hit. The filter, segment and ray are held by reference and must outlive the cast.
class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const QueryFilter& filter, const Segment& segment, const Ray& ray, std::vector<RaycastHit>* all)
      : m_Filter(filter), m_Segment(segment), m_Ray(ray), m_All(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return m_Filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const std::uint32_t collider = m_Filter.Accepted(result.m_collisionObject, result.m_localShapeInfo);
    // Returning the fraction unchanged ignores the hit: the cast goes on as if nothing had been
    // there, and colliders farther along can still be found.
    if (collider == k_NoSlot) return m_closestHitFraction;
    // A ray that starts inside a collider does not hit it.
    if (result.m_hitFraction <= btScalar(1e-6) && m_Filter.Contains(collider, m_Ray.origin, 0.0f)) {
      // The small fraction alone is not enough, since a ray starting just outside a surface has
      // one too and must still hit. Testing it first spares ordinary hits the closest-point work.
      return m_closestHitFraction;
    }
    btVector3 normal = result.m_hitNormalLocal;
    // A local normal needs the object's rotation only, as a direction has no position.
    if (!normalInWorldSpace) normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
    // The fraction refers to the clipped segment, not to the caller's maxDistance: 0.25 of a 40
    // unit segment is a distance of 10.
    const float distance = float(result.m_hitFraction) * m_Segment.length;
    const RaycastHit hit{m_Ray.origin + m_Segment.direction * distance, ToGlm(normal.normalized()), distance,
                         m_Filter.state.colliders[collider].owner};
    // The base class's hasHit() tests this pointer and Raycast depends on it, so it is set after
    // the rejections above.
    m_collisionObject = result.m_collisionObject;
    if (m_All != nullptr) {
      m_All->push_back(hit);
      return m_closestHitFraction;  // stays 1: every hit is wanted
    }
    closest = hit;
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  RaycastHit closest;

 private:
  const QueryFilter& m_Filter;
  const Segment& m_Segment;
  const Ray& m_Ray;
  std::vector<RaycastHit>* m_All;
};

class SphereCastCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  SphereCastCallback(const QueryFilter& filter, const Segment& segment, const Ray& ray, float radius)
      : m_Filter(filter), m_Segment(segment), m_Ray(ray), m_Radius(radius) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return m_Filter.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const std::uint32_t collider = m_Filter.Accepted(result.m_hitCollisionObject, result.m_localShapeInfo);
    // A hit no nearer than the kept one is dropped here, so closest and m_closestHitFraction
    // always describe the same hit.
    if (collider == k_NoSlot || result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    // What the sphere overlaps where it starts is not a hit.
    if (m_Filter.Contains(collider, m_Ray.origin, m_Radius)) return m_closestHitFraction;
    btVector3 normal = result.m_hitNormalLocal;
    if (!normalInWorldSpace) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
    // The distance is how far the sphere's centre travels, not how far away the hit point is: a
    // sphere of radius 0.5 moving head-on at a wall 10 units away reports 9.5.
    closest = {ToGlm(result.m_hitPointLocal), ToGlm(normal.normalized()), float(result.m_hitFraction) * m_Segment.length,
               m_Filter.state.colliders[collider].owner};
    hit = true;
    m_closestHitFraction = result.m_hitFraction;
    return m_closestHitFraction;
  }

  RaycastHit closest;
  bool hit = false;

 private:
  const QueryFilter& m_Filter;
  const Segment& m_Segment;
  const Ray& m_Ray;
  float m_Radius;
};

// Receives the proxies whose boxes meet the sphere's box and puts each collider through the exact
// test. Results come in broadphase order, not by distance, and count is both the number found and
// the next free place in m_Out.
class OverlapCallback final : public btBroadphaseAabbCallback {
 public:
  OverlapCallback(const QueryFilter& filter, const glm::vec3& center, float radius, std::span<ColliderId> out)
      : m_Filter(filter), m_Center(center), m_Radius(radius), m_Out(out) {}

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto index = static_cast<std::uint32_t>(object->getUserIndex());
    if (object->getUserIndex2() == k_ColliderObject) {
      Consider(index);
    } else if (object->getUserIndex2() == k_BodyObject) {
      for (const std::uint32_t child : m_Filter.state.bodies[index].compoundChildren) Consider(child);
    }
    // Asks the broadphase to carry on with the next proxy.
    return true;
  }

  int count = 0;

 private:
  void Consider(std::uint32_t collider) {
    // Once the caller's span is full, further colliders are dropped, which also keeps the write
    // below within bounds.
    if (static_cast<std::size_t>(count) >= m_Out.size()) return;
    if (!m_Filter.state.QueryAccepts(collider, m_Filter.mask, m_Filter.triggers)) return;
    if (!m_Filter.Contains(collider, m_Center, m_Radius)) return;
    m_Out[static_cast<std::size_t>(count++)] = m_Filter.state.ColliderHandle(collider);
  }

  const QueryFilter& m_Filter;
  glm::vec3 m_Center;
  float m_Radius;
  std::span<ColliderId> m_Out;
};

// Narrows the broadphase to the query's layers while it lives.
struct QueryLayers {
  LayeredBroadphase& broadphase;
  // The cast is needed because queries are const while the layer setting belongs to the world's
  // own broadphase.
  QueryLayers(const WorldState& state, LayerBits mask) : broadphase(const_cast<LayeredBroadphase&>(state.broadphase)) {
    broadphase.SetQueryLayers(mask);
  }
  // Restores all layers, not the previous mask, so two of these must not be nested: the end of the
  // inner one would widen the outer query.
  ~QueryLayers() { broadphase.SetQueryLayers(k_AllLayers); }
  QueryLayers(const QueryLayers&) = delete;
  QueryLayers& operator=(const QueryLayers&) = delete;
};

// Bullet reports float-rounded fractions; a ray's hits sort nearest first.
bool Nearer(const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerBits layerMask,
                                                TriggerQuery triggers) const {
  const WorldState& state = *m_State;
  const auto segment = ClipRay(state, ray, maxDistance, 0.0f);
  if (!segment) return std::nullopt;
  const QueryFilter filter{state, layerMask, triggers};
  RayCallback callback(filter, *segment, ray, nullptr);
  // Lives until the method returns, so the layers are restored on each way out after the cast.
  const QueryLayers scope(state, layerMask);
  state.world.rayTest(segment->from, segment->to, callback);
  if (!callback.hasHit()) return std::nullopt;
  return callback.closest;
}

int PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::span<RaycastHit> hits, LayerBits layerMask,
                             TriggerQuery triggers) const {
  const WorldState& state = *m_State;
  const auto segment = ClipRay(state, ray, maxDistance, 0.0f);
  if (!segment || hits.empty()) return 0;
  const QueryFilter filter{state, layerMask, triggers};
  // The buffer belongs to the world and is reused, which saves an allocation per call; its
  // contents last until the next RaycastAll.
  state.queryHits.clear();
  RayCallback callback(filter, *segment, ray, &state.queryHits);
  const QueryLayers scope(state, layerMask);
  state.world.rayTest(segment->from, segment->to, callback);
  // Sorting comes before the cut to the caller's span, so a span of 2 with 5 hits receives the 2
  // nearest. Hits at equal distance have no fixed order.
  std::sort(state.queryHits.begin(), state.queryHits.end(), Nearer);
  const std::size_t count = std::min(hits.size(), state.queryHits.size());
  std::copy_n(state.queryHits.begin(), count, hits.begin());
  return static_cast<int>(count);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance,
                                                   LayerBits layerMask, TriggerQuery triggers) const {
  const WorldState& state = *m_State;
  // A zero, negative or NaN radius falls back to a plain ray.
  if (!(radius > 0.0f)) return Raycast(ray, maxDistance, layerMask, triggers);
  const auto segment = ClipRay(state, ray, maxDistance, radius);
  if (!segment) return std::nullopt;
  const QueryFilter filter{state, layerMask, triggers};
  SphereCastCallback callback(filter, *segment, ray, radius);
  const btSphereShape sphere(radius);
  const btTransform from(btQuaternion::getIdentity(), segment->from);
  const btTransform to(btQuaternion::getIdentity(), segment->to);
  const QueryLayers scope(state, layerMask);
  state.world.convexSweepTest(&sphere, from, to, callback);
  if (!callback.hit) return std::nullopt;
  return callback.closest;
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, std::span<ColliderId> colliders,
                                LayerBits layerMask, TriggerQuery triggers) const {
  const WorldState& state = *m_State;
  // A radius of 0 is allowed and tests a single point; negative and NaN radii find nothing.
  if (colliders.empty() || !(radius >= 0.0f)) return 0;
  const QueryFilter filter{state, layerMask, triggers};
  OverlapCallback callback(filter, center, radius, colliders);
  const QueryLayers scope(state, layerMask);
  // Goes through the scope's reference because state is const here. The box is a coarse first
  // pass, and its corners reach beyond the sphere, so Contains decides.
  scope.broadphase.aabbTest(ToBt(center - glm::vec3(radius)), ToBt(center + glm::vec3(radius)), callback);
  return callback.count;
}

}  // namespace host::physics
