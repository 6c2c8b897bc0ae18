// Bullet 3.24 internals relied on: as listed at the top of swept_contacts.h.
#include "host/physics/world/detail/swept_contacts.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "host/core/prefetch.h"
#include "host/physics/world/detail/primitive_contacts.h"
#include "host/physics/world/detail/sphere_casts.h"
#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {
namespace {

// A body moving less than half its thinnest collider per step cannot pass through anything: its
// centre stays on the near side of any surface until the step where it touches, so the next step's
// detection finds the contact and its solver pushes it back the way it came. (What it can miss
// is a graze: a thin pole passing the edge of a sphere's path, within the outer eighth of its radius.)
constexpr btScalar k_SweepFraction = btScalar(0.5);
// Crossings at the very start of the motion are contacts the solver already knows about.
constexpr float k_StartFraction = 1e-4f;
// A stopped body is left this deep in what it hit (a fraction of its thinnest collider, at most
// k_StopDepth), so the detection that follows reports a penetrating contact for the solver.
constexpr float k_StopDepthFraction = 0.05f;
constexpr float k_StopDepth = 0.01f;

// Whether the mover may meet the object at all: not its own body, and layers that collide.
bool MayMeet(const WorldState& state, const ColliderSlot& mover, const btCollisionObject* object) {
  if (state.ObjectBody(object) == mover.body) return false;
  return state.layers.AnyCollide(LayerBits{1} << mover.layer, state.ObjectLayers(object));
}

// Writes down every object whose broadphase box the query box overlaps.
class NearbyObjects final : public btBroadphaseAabbCallback {
 public:
  explicit NearbyObjects(std::vector<const btCollisionObject*>& objects) : m_Objects(objects) {}
  bool process(const btBroadphaseProxy* proxy) override {
    m_Objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<const btCollisionObject*>& m_Objects;
};

// Collects every collider the swept shape crosses (not only the nearest), under the world's rules.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const WorldState& state, std::uint32_t mover, std::vector<SweptContacts::Hit>& hits)
      : m_State(state), m_Mover(mover), m_Hits(hits) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayMeet(m_State, m_State.colliders[m_Mover], static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    const std::uint32_t other = m_State.ColliderOf(result.m_hitCollisionObject, child);
    if (other == k_NoSlot || !m_State.CollidersMayTouch(m_Mover, other)) return m_closestHitFraction;
    btVector3 normal = result.m_hitNormalLocal;
    if (!normalInWorldSpace) normal = result.m_hitCollisionObject->getWorldTransform().getBasis() * normal;
    m_Hits.push_back({m_Mover, other, ToGlm(result.m_hitPointLocal), ToGlm(normal.normalized()),
                      float(result.m_hitFraction)});
    return m_closestHitFraction;  // keep going: every crossing counts
  }

 private:
  const WorldState& m_State;
  std::uint32_t m_Mover;
  std::vector<SweptContacts::Hit>& m_Hits;
};

}  // namespace

// Only Bullet's step (detection, solver, integration) runs between BeginStep and Sweep, and it adds or
// removes no body, so the body a start records still stands when it is swept. Both walks ask a few bodies ahead for the memory they will read.
void SweptContacts::BeginStep(WorldState& state) {
  constexpr std::size_t k_SlotsAhead = 8;
  constexpr std::size_t k_BodiesAhead = 4;
  const auto& bodies = state.dynamicBodies;
  m_Starts.clear();
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    if (i + k_SlotsAhead < bodies.size()) host::Prefetch(&state.bodies[bodies[i + k_SlotsAhead]].rigidBody);
    if (i + k_BodiesAhead < bodies.size()) {
      host::PrefetchRange(state.bodies[bodies[i + k_BodiesAhead]].rigidBody.get(), 128);
    }
    BodySlot& body = state.bodies[bodies[i]];
    btRigidBody* rigidBody = body.rigidBody.get();
    body.stepStartVelocity = ToGlm(rigidBody->getLinearVelocity());
    m_Starts.push_back({bodies[i], rigidBody, rigidBody->getWorldTransform()});
  }
}

void SweptContacts::Sweep(WorldState& state) {
  constexpr std::size_t k_Ahead = 4;
  m_Hits.clear();
  for (std::size_t i = 0; i < m_Starts.size(); ++i) {
    if (i + k_Ahead < m_Starts.size()) {
      host::PrefetchRange(m_Starts[i + k_Ahead].rigidBody, 128);
      host::PrefetchRange(&state.bodies[m_Starts[i + k_Ahead].body], sizeof(BodySlot));
    }
    const Start& start = m_Starts[i];
    const BodySlot& body = state.bodies[start.body];
    const btTransform& end = start.rigidBody->getWorldTransform();
    const btScalar moved = (end.getOrigin() - start.pose.getOrigin()).length();
    if (moved <= body.thickness * k_SweepFraction) continue;
    const std::size_t first = m_Hits.size();
    // The colliders in the world: the compound's children and the triggers carried along.
    for (const std::uint32_t collider : body.compoundChildren) SweepCollider(state, collider, start.pose, end);
    for (const std::uint32_t collider : body.followers) SweepCollider(state, collider, start.pose, end);
    if (m_Hits.size() > first) StopAtFirstSolidHit(state, start, first);
  }
}

void SweptContacts::SweepCollider(const WorldState& state, std::uint32_t collider, const btTransform& fromBody,
                                  const btTransform& toBody) {
  const ColliderSlot& slot = state.colliders[collider];
  const btTransform local = slot.frame * state.ShapeOffset(slot);
  btTransform from = fromBody * local;
  const btTransform to = toBody * local;
  from.setBasis(to.getBasis());  // sweeps translate only
  if ((to.getOrigin() - from.getOrigin()).length2() <= SIMD_EPSILON) return;
  // Only the layers this collider can meet are worth walking.
  auto& broadphase = const_cast<LayeredBroadphase&>(state.broadphase);
  broadphase.SetQueryLayers(state.layers.MaskOf(slot.layer));
  const bool cast = slot.btShape->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
                    CastSphere(state, collider, from.getOrigin(), to.getOrigin());
  if (!cast) {
    SweepCallback callback(state, collider, m_Hits);
    state.world.convexSweepTest(slot.btShape.get(), from, to, callback);
  }
  broadphase.SetQueryLayers(k_AllLayers);
}

bool SweptContacts::CastSphere(const WorldState& state, std::uint32_t collider, const btVector3& from,
                               const btVector3& to) {
  const ColliderSlot& mover = state.colliders[collider];
  const btScalar radius = static_cast<const btSphereShape&>(*mover.btShape).getRadius();
  const btVector3 reach(radius, radius, radius);
  btVector3 low = from;
  btVector3 high = from;
  low.setMin(to);
  high.setMax(to);
  m_Nearby.clear();
  NearbyObjects nearby(m_Nearby);
  const_cast<LayeredBroadphase&>(state.broadphase).aabbTest(low - reach, high + reach, nearby);

  const std::size_t first = m_Hits.size();
  for (const btCollisionObject* object : m_Nearby) {
    if (!MayMeet(state, mover, object)) continue;
    const PrimitiveShape* shape =
        object->getUserIndex2() == k_ColliderObject ? state.primitives.ShapeOf(object->getUserIndex()) : nullptr;
    if (shape == nullptr) {
      m_Hits.resize(first);
      return false;
    }
    const auto other = static_cast<std::uint32_t>(object->getUserIndex());
    if (!state.CollidersMayTouch(collider, other)) continue;
    const std::optional<SphereCastHit> hit =
        shape->kind == PrimitiveShape::Kind::Box
            ? CastSphereAgainstBox(from, to, radius, shape->pose, shape->halfExtents, shape->radius)
            : CastSphereAgainstCapsule(from, to, radius, shape->from, shape->to, shape->radius);
    if (hit) m_Hits.push_back({collider, other, ToGlm(hit->point), ToGlm(hit->normal), float(hit->fraction)});
  }
  return true;
}

void SweptContacts::StopAtFirstSolidHit(WorldState& state, const Start& start, std::size_t first) {
  const BodySlot& body = state.bodies[start.body];
  btRigidBody& rigidBody = *start.rigidBody;
  const glm::vec3 motion = ToGlm(rigidBody.getWorldTransform().getOrigin() - start.pose.getOrigin());
  float stop = 1.0f;
  for (std::size_t i = first; i < m_Hits.size(); ++i) {
    const Hit& hit = m_Hits[i];
    if (state.colliders[hit.mover].isTrigger || state.colliders[hit.other].isTrigger) continue;
    // Only motion into the surface stops the body: sliding along a floor does not.
    if (hit.fraction > k_StartFraction && glm::dot(hit.normal, motion) < 0.0f) stop = std::min(stop, hit.fraction);
  }
  if (stop >= 1.0f) return;
  m_Hits.erase(std::remove_if(m_Hits.begin() + static_cast<std::ptrdiff_t>(first), m_Hits.end(),
                              [stop](const Hit& hit) { return hit.fraction > stop; }),
               m_Hits.end());
  const float length = glm::length(motion);
  const float depth = std::min(k_StopDepth, body.thickness * k_StopDepthFraction);
  const float at = std::min(1.0f, stop + depth / length);
  btTransform stopped = rigidBody.getWorldTransform();
  stopped.setOrigin(start.pose.getOrigin().lerp(stopped.getOrigin(), at));
  rigidBody.setWorldTransform(stopped);
  rigidBody.setInterpolationWorldTransform(stopped);
}

}  // namespace host::physics
