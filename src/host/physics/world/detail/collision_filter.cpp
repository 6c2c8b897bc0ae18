// Bullet 3.24 internals relied on: as listed at the top of collision_filter.h.
#include "host/physics/world/detail/collision_filter.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <mutex>

#include "host/core/prefetch.h"
#include "host/physics/world/detail/primitive_contacts.h"
#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {
namespace {

const WorldState* OwnerOf(const btCollisionShape* shape) {
  return static_cast<const WorldState*>(shape->getUserPointer());
}

bool ChildShapesMayTouch(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  const WorldState* state = OwnerOf(shape0);
  if (state == nullptr || state != OwnerOf(shape1)) return true;
  return state->CollidersMayTouch(static_cast<std::uint32_t>(shape0->getUserIndex()),
                                  static_cast<std::uint32_t>(shape1->getUserIndex()));
}

}  // namespace

// ObjectsMayPair, from what the proxies keep of their objects.
bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
  const auto& first = static_cast<const LayeredBroadphase::Proxy&>(*proxy0);
  const auto& second = static_cast<const LayeredBroadphase::Proxy&>(*proxy1);
  if (first.body == second.body) return false;  // two static colliders, or one body's own
  return m_State.layers.AnyCollide(first.layers, second.layers);
}

FilteringDispatcher::FilteringDispatcher(btCollisionConfiguration* configuration, const WorldState& state,
                                         PrimitiveContacts& primitives)
    : btCollisionDispatcher(configuration), m_State(state), m_Primitives(primitives) {
  setNearCallback(&NearCallback);
}

void FilteringDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
  auto& dispatcher = static_cast<FilteringDispatcher&>(base);
  // The proxies hold the objects' own boxes, grown by the contact threshold (the tree's leaves are
  // larger still): apart, the two cannot touch, and an algorithm the pair holds from when they were
  // close goes back to the pool with its manifold (every point in it is past the threshold).
  const btBroadphaseProxy& first = *pair.m_pProxy0;
  const btBroadphaseProxy& second = *pair.m_pProxy1;
  if (!TestAabbAgainstAabb2(first.m_aabbMin, first.m_aabbMax, second.m_aabbMin, second.m_aabbMax)) {
    if (pair.m_algorithm != nullptr) {
      pair.m_algorithm->~btCollisionAlgorithm();
      base.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  if (pair.m_algorithm == nullptr) {
    const auto x = static_cast<const LayeredBroadphase::Proxy&>(first).collider;
    const auto y = static_cast<const LayeredBroadphase::Proxy&>(second).collider;
    if (dispatcher.m_Primitives.Handles(x, y)) {
      // Of needsCollision only the ignore list can change while a pair of two standalone colliders
      // lives: one of them always moves with a body and never sleeps (two static colliders never
      // pair), and a change of layer or body re-inserts their proxies.
      if (!dispatcher.m_State.IsIgnored(x, y)) dispatcher.m_Primitives.Process(x, y);
      return;
    }
  }
  defaultNearCallback(pair, base, info);
}

void FilteringDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                                    btDispatcher*) {
  // Crowded levels have tens of thousands of pairs whose proxies and shape records lie scattered:
  // the proxies are asked for eight pairs ahead, the records (found through the proxies) four ahead.
  constexpr int k_ProxiesAhead = 8;
  constexpr int k_RecordsAhead = 4;
  btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
  const int count = pairs.size();
  for (int i = 0; i < count; ++i) {
    if (i + k_ProxiesAhead < count) {
      const btBroadphasePair& ahead = pairs[i + k_ProxiesAhead];
      host::PrefetchRange(ahead.m_pProxy0, sizeof(LayeredBroadphase::Proxy));
      host::PrefetchRange(ahead.m_pProxy1, sizeof(LayeredBroadphase::Proxy));
    }
    if (i + k_RecordsAhead < count) {
      const btBroadphasePair& ahead = pairs[i + k_RecordsAhead];
      m_Primitives.Prefetch(static_cast<const LayeredBroadphase::Proxy*>(ahead.m_pProxy0)->collider);
      m_Primitives.Prefetch(static_cast<const LayeredBroadphase::Proxy*>(ahead.m_pProxy1)->collider);
    }
    NearCallback(pairs[i], *this, info);
  }
}

bool FilteringDispatcher::needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) {
  return btCollisionDispatcher::needsCollision(body0, body1) && m_State.ObjectsMayTouch(body0, body1);
}

bool FilteringDispatcher::needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) {
  return btCollisionDispatcher::needsResponse(body0, body1) && m_State.ObjectsMayTouch(body0, body1);
}

void InstallCompoundChildFilter() {
  static std::once_flag once;
  std::call_once(once, [] {
    gCompoundChildShapePairCallback = &ChildShapesMayTouch;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayTouch;
  });
}

}  // namespace host::physics
