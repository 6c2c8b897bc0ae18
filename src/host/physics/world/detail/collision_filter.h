#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// dispatchAllCollisionPairs calls the near callback once for every pair in the cache; a
// pair's algorithm is disposed of by its destructor and freeCollisionAlgorithm (as the pair cache does);
// the compound algorithms ask gCompoundChildShapePairCallback and
// gCompoundCompoundChildShapePairCallback for every child pair; every proxy is a LayeredBroadphase::Proxy.
//
// The world's collision rules, wired into Bullet at every place it decides whether two things touch:
// - BroadphaseFilter: whether two objects become a broadphase pair at all (not two static colliders,
//   not two colliders of one body, layers allowed by the matrix). Rule changes that affect these
//   re-insert the objects' broadphase proxies.
// - FilteringDispatcher: checked by the narrowphase every step, and by Bullet's own continuous
//   collision before it stops a body, so ignored pairs stop at once. Its near callback hands the
//   pairs PrimitiveContacts can measure to it and the rest to Bullet's algorithms.
// - the compound child callbacks: the same rules per child, for dynamic bodies made of several colliders.

#include <btBulletDynamicsCommon.h>

namespace host::physics {

class PrimitiveContacts;
class WorldState;

class BroadphaseFilter final : public btOverlapFilterCallback {
 public:
  explicit BroadphaseFilter(const WorldState& state) : m_State(state) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const WorldState& m_State;
};

class FilteringDispatcher final : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* configuration, const WorldState& state, PrimitiveContacts& primitives);
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
  bool needsResponse(const btCollisionObject* body0, const btCollisionObject* body1) override;
  // Bullet's walk over the pairs, asking ahead for the memory the pairs a few places on will read.
  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  const WorldState& m_State;
  PrimitiveContacts& m_Primitives;
};

// Installs the process-wide compound child callbacks once. They only act on shapes a WorldState made;
// any other Bullet use in the process is left alone.
void InstallCompoundChildFilter();

}  // namespace host::physics
