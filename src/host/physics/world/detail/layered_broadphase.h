#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// the calls btCollisionWorld makes on its broadphase and when (createProxy and destroyProxy
// as objects come and go, setAabb from updateSingleAabb, calculateOverlappingPairs once per detection,
// rayTest and aabbTest from queries); btHashedOverlappingPairCache's add and remove, overridden here to
// keep each proxy's partner list; btDbvt's nodes for the query walks.
//
// LayeredBroadphase: the world's broadphase, a bounding-volume tree per layer. Bullet's own tree
// broadphase keeps every moving object in one tree and tests that tree against itself each step, so
// a crowd of agents that never collide with each other (their layer ignores itself) still costs a
// tree walk over every agent close to another, only for the pair filter to throw each pair away.
// Here a step looks up only the leaves that were made or moved since the last step, each in the
// trees of the layers the matrix lets it collide with; pairs the matrix forbids are never visited,
// and a crowd that stays inside its leaves costs nothing.
//
// - An object's group is its layer, read from the world when its proxy is made (a layer change
//   re-inserts the proxy). An object on several layers (a dynamic body whose colliders differ) goes
//   to a mixed group tested against every tree; one on no layer (a body without solid colliders)
//   to an inert group that pairs with nothing.
// - Leaves are fattened by k_Margin, and stretched ahead of a moving object, so an object that
//   moves a little stays in its leaf and its tree is left alone; a pair lives while the two leaves
//   overlap (the narrowphase decides contact).
// - Pairs still pass the world's overlap filter (collision_filter.h) as they are added.
// - Ray and box queries walk only the trees of the layers in the query mask (SetQueryLayers).
// Proxies are recycled, so adding and removing objects in steady state makes no new proxies. Each
// proxy knows its pair partners, so removing an object, or dropping its contacts after a teleport,
// costs its own pairs instead of a scan of every pair in the world (Bullet's pair cache scans).

#include <btBulletCollisionCommon.h>

#include <array>
#include <deque>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/physics/world/physics_types.h"
#include "host/physics/world/detail/bullet_memory.h"

namespace host::physics {

class WorldState;

class LayeredBroadphase final : public btBroadphaseInterface {
 public:
  // How much a leaf is larger than its object's box on every side, and how far ahead of a moving
  // object it reaches (that many moves like its last one, at most k_MaxLookahead).
  static constexpr btScalar k_Margin = btScalar(0.1);
  static constexpr btScalar k_Lookahead = btScalar(10);
  static constexpr btScalar k_MaxLookahead = btScalar(2);
  static constexpr std::size_t k_PartnersReserved = 16;

  static constexpr std::uint32_t k_NotACollider = 0xFFFFFFFFu;
  // What the pair rules ask of an object, read once when its proxy is made: none of it changes while
  // the proxy lives (a change of layer, body or a body's colliders re-inserts the object).
  struct Proxy : btBroadphaseProxy {
    std::uint32_t collider = k_NotACollider;  // the collider slot of a standalone collider's object
    std::uint32_t body = k_NotACollider;      // the body slot the object belongs to, if any
    LayerBits layers = 0;                     // the layers of its colliders
    btDbvtNode* leaf = nullptr;
    int group = 0;
    bool queued = false;           // in m_Moved: its leaf changed since the last pair search
    std::vector<Proxy*, PooledAllocator<Proxy*>> partners;  // the proxies it has a pair with
  };

  explicit LayeredBroadphase(const WorldState& state);
  ~LayeredBroadphase() override;

  LayeredBroadphase(const LayeredBroadphase&) = delete;
  LayeredBroadphase& operator=(const LayeredBroadphase&) = delete;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
               const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override;
  const btOverlappingPairCache* getOverlappingPairCache() const override;
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}

  // The layers ray and box queries look at, until changed again (all by default). Objects of the
  // mixed group are always looked at.
  void SetQueryLayers(LayerBits layers) { m_QueryLayers = layers; }

  // Diagnostics for tests and benchmarks.
  int proxyCount() const { return m_LiveProxies; }
  int pairCount() const;

 private:
  static constexpr int k_Mixed = k_LayerCount;
  static constexpr int k_Inert = k_LayerCount + 1;
  static constexpr int k_GroupCount = k_LayerCount + 2;

  class PairCache;
  struct Group {
    btDbvt tree;
    bool moved = false;  // a leaf was added or changed since the last pair search
  };

  int GroupOf(const void* clientObject) const;
  bool GroupsMayPair(int a, int b) const;
  bool QueriesGroup(int group) const;
  void Queue(Proxy& proxy);
  void RemoveSeparatedPairs(Proxy& proxy, btDispatcher* dispatcher);

  const WorldState& m_State;
  std::unique_ptr<PairCache> m_Pairs;
  std::array<Group, k_GroupCount> m_Groups;
  std::deque<Proxy> m_ProxyStore;  // every proxy ever made, live or free, side by side
  std::vector<Proxy*> m_FreeProxies;
  int m_LiveProxies = 0;
  std::vector<Proxy*> m_Moved;  // proxies whose leaf was made or moved since the last pair search
  LayerBits m_QueryLayers = k_AllLayers;
  btAlignedObjectArray<const btDbvtNode*> m_RayStack;
  btAlignedObjectArray<const btDbvtNode*> m_QueryStack;
};

}  // namespace host::physics
