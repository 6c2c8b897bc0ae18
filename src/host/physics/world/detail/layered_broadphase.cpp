// Bullet 3.24 internals relied on: as listed at the top of layered_broadphase.h.
#include "host/physics/world/detail/layered_broadphase.h"

#include <bit>
#include <memory>
#include <vector>

#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {

// Bullet's hashed pair cache, keeping each proxy's partners up to date so that the operations that
// concern one proxy visit only its pairs.
class LayeredBroadphase::PairCache final : public btHashedOverlappingPairCache {
 public:
  // The base call returns the existing pair for a duplicate and null when the filter refuses, so
  // the pair count is what tells whether a pair was really made. Linking only then keeps the
  // partner lists free of duplicates. The casts need both proxies to come from createProxy.
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() != before) {
      static_cast<Proxy*>(a)->partners.push_back(static_cast<Proxy*>(b));
      static_cast<Proxy*>(b)->partners.push_back(static_cast<Proxy*>(a));
    }
    return pair;
  }

  // Unlinks both sides only if a pair really went away, so that each proxy stays in the other's
  // list exactly as long as their pair exists.
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override {
    const int before = getNumOverlappingPairs();
    void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() != before) {
      Unlink(*static_cast<Proxy*>(a), static_cast<Proxy*>(b));
      Unlink(*static_cast<Proxy*>(b), static_cast<Proxy*>(a));
    }
    return info;
  }

  // Cleaning frees what the dispatcher holds for a pair but leaves the pair in the cache, so the
  // partner list does not change during this loop.
  void cleanProxyFromPairs(btBroadphaseProxy* base, btDispatcher* dispatcher) override {
    for (Proxy* partner : static_cast<Proxy*>(base)->partners) {
      if (btBroadphasePair* pair = findPair(base, partner)) cleanOverlappingPair(*pair, dispatcher);
    }
  }

  void removeOverlappingPairsContainingProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) override {
    auto& partners = static_cast<Proxy*>(base)->partners;
    // Each removal unlinks the partner from this same list, so the loop takes the last entry until
    // none is left instead of iterating over it.
    while (!partners.empty()) {
      Proxy* partner = partners.back();
      const std::size_t before = partners.size();
      removeOverlappingPair(base, partner, dispatcher);
      if (partners.size() == before) partners.pop_back();  // never happens: the pair was there
    }
  }

 private:
  static void Unlink(Proxy& proxy, Proxy* partner) {
    auto& partners = proxy.partners;
    for (std::size_t i = 0; i < partners.size(); ++i) {
      if (partners[i] != partner) continue;
      // The last partner fills the gap, so the order of the list is not kept. RemoveSeparatedPairs
      // depends on this when it walks from the end.
      partners[i] = partners.back();
      partners.pop_back();
      return;
    }
  }
};

namespace {

// Adds a pair of one moved proxy with every leaf its leaf overlaps (the pair cache applies the
// overlap filter and keeps pairs unique).
struct PairFinder final : btDbvt::ICollide {
  btOverlappingPairCache& pairs;
  btBroadphaseProxy* moved = nullptr;
  explicit PairFinder(btOverlappingPairCache& cache) : pairs(cache) {}
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
    // The moved proxy's own leaf is in one of the searched trees when its layer may collide with
    // itself, so it can find itself.
    if (other != moved) pairs.addOverlappingPair(moved, other);
  }
};

// Leaves are larger than the objects' boxes, so the callback can be handed a proxy whose exact box
// the ray misses.
struct RayTester final : btDbvt::ICollide {
  btBroadphaseRayCallback& callback;
  explicit RayTester(btBroadphaseRayCallback& ray) : callback(ray) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

struct AabbTester final : btDbvt::ICollide {
  btBroadphaseAabbCallback& callback;
  explicit AabbTester(btBroadphaseAabbCallback& box) : callback(box) {}
  void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

// With the margin of 0.1, a box from 0 to 1 on an axis gets a leaf from -0.1 to 1.1.
btDbvtVolume Fattened(const btVector3& aabbMin, const btVector3& aabbMax) {
  btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
  volume.Expand(btVector3(LayeredBroadphase::k_Margin, LayeredBroadphase::k_Margin, LayeredBroadphase::k_Margin));
  return volume;
}

}  // namespace

LayeredBroadphase::LayeredBroadphase(const WorldState& state) : m_State(state), m_Pairs(std::make_unique<PairCache>()) {}

LayeredBroadphase::~LayeredBroadphase() = default;

btOverlappingPairCache* LayeredBroadphase::getOverlappingPairCache() { return m_Pairs.get(); }
const btOverlappingPairCache* LayeredBroadphase::getOverlappingPairCache() const { return m_Pairs.get(); }
int LayeredBroadphase::pairCount() const { return m_Pairs->getNumOverlappingPairs(); }

// The layer bits 0b0100 give group 2, while 0b0110 has two bits set and gives k_Mixed.
int LayeredBroadphase::GroupOf(const void* clientObject) const {
  const LayerBits layers = m_State.ObjectLayers(static_cast<const btCollisionObject*>(clientObject));
  if (layers == 0) return k_Inert;
  if (std::has_single_bit(layers)) return std::countr_zero(layers);
  return k_Mixed;
}

// Inert is tested before mixed, so an inert object does not pair even with a mixed one. Past those
// tests both numbers are real layers and can index the mask. Only a's mask is read, so both orders
// agree as long as the masks are symmetric.
bool LayeredBroadphase::GroupsMayPair(int a, int b) const {
  if (a == k_Inert || b == k_Inert) return false;
  if (a == k_Mixed || b == k_Mixed) return true;
  return ((m_State.layers.MaskOf(a) >> b) & 1u) != 0;
}

bool LayeredBroadphase::QueriesGroup(int group) const {
  if (group == k_Mixed) return true;
  if (group == k_Inert) return false;
  return ((m_QueryLayers >> group) & 1u) != 0;
}

btBroadphaseProxy* LayeredBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher*) {
  (void)shapeType;
  Proxy* proxy;
  // A recycled proxy keeps its unique id and the capacity of its partner list. The list itself is
  // empty, because destroyProxy removed its pairs.
  if (!m_FreeProxies.empty()) {
    proxy = m_FreeProxies.back();
    m_FreeProxies.pop_back();
  } else {
    // A deque does not move its elements when it grows at the end, which matters because trees,
    // pairs and m_Moved hold plain pointers to proxies.
    proxy = &m_ProxyStore.emplace_back();
    // Room for the partners of a crowded spot, so that proxies passed from object to object by the
    // pools seldom grow their lists in play.
    proxy->partners.reserve(k_PartnersReserved);
    // The store does not shrink, so its size after the insertion is a new id each time, starting
    // at 1.
    proxy->m_uniqueId = static_cast<int>(m_ProxyStore.size());
  }
  proxy->m_clientObject = userPtr;
  proxy->m_collisionFilterGroup = collisionFilterGroup;
  proxy->m_collisionFilterMask = collisionFilterMask;
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  proxy->group = GroupOf(userPtr);
  const auto* object = static_cast<const btCollisionObject*>(userPtr);
  proxy->body = m_State.ObjectBody(object);
  proxy->layers = m_State.ObjectLayers(object);
  proxy->collider =
      object->getUserIndex2() == k_ColliderObject ? static_cast<std::uint32_t>(object->getUserIndex()) : k_NotACollider;
  Group& group = m_Groups[static_cast<std::size_t>(proxy->group)];
  // The proxy is stored as the leaf's data, which is what PairFinder and the ray and box testers
  // read back.
  proxy->leaf = group.tree.insert(Fattened(aabbMin, aabbMax), proxy);
  group.moved = true;
  // A proxy destroyed and reused before the next pair search is still in m_Moved with its flag
  // set, so this does not add it twice.
  Queue(*proxy);
  ++m_LiveProxies;
  return proxy;
}

void LayeredBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* dispatcher) {
  auto* proxy = static_cast<Proxy*>(base);
  // Pairs go while the leaf still exists, so every partner found in a list has a leaf, as
  // RemoveSeparatedPairs needs.
  m_Pairs->removeOverlappingPairsContainingProxy(proxy, dispatcher);
  m_Groups[static_cast<std::size_t>(proxy->group)].tree.remove(proxy->leaf);
  // The proxy may still be waiting in m_Moved; the null leaf makes calculateOverlappingPairs pass
  // over it.
  proxy->leaf = nullptr;
  proxy->m_clientObject = nullptr;
  m_FreeProxies.push_back(proxy);
  --m_LiveProxies;
}

void LayeredBroadphase::setAabb(btBroadphaseProxy* base, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
  auto* proxy = static_cast<Proxy*>(base);
  // Must be taken before the stored box is overwritten. It follows the lower corner, so a box that
  // grows or shrinks also counts as motion.
  const btVector3 motion = aabbMin - proxy->m_aabbMin;
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
  // The exact box is already stored at this point, so getAabb stays current even when the leaf is
  // left alone.
  if (proxy->leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) return;
  Group& group = m_Groups[static_cast<std::size_t>(proxy->group)];
  btDbvtVolume volume = Fattened(aabbMin, aabbMax);
  // Room ahead for a few more moves like the last one, so a walker keeps its leaf for several steps.
  btVector3 ahead = motion * k_Lookahead;
  // Limits each axis separately. A move of 0.05 reaches 0.5 ahead, while a move of 0.3 would reach
  // 3 and is cut to 2.
  ahead.setMax(btVector3(-k_MaxLookahead, -k_MaxLookahead, -k_MaxLookahead));
  ahead.setMin(btVector3(k_MaxLookahead, k_MaxLookahead, k_MaxLookahead));
  // Extends each axis only on the side the motion points to, so the leaf does not grow behind the
  // object.
  volume.SignedExpand(ahead);
  group.tree.update(proxy->leaf, volume);
  group.moved = true;
  Queue(*proxy);
}

void LayeredBroadphase::Queue(Proxy& proxy) {
  if (proxy.queued) return;
  proxy.queued = true;
  m_Moved.push_back(&proxy);
}

void LayeredBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

// Only leaves that changed can have gained or lost pairs: each moved leaf drops the partners it no
// longer overlaps and is looked up in the trees of the layers it may pair with.
void LayeredBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  // Dropping comes first for all moved proxies, when every leaf already has its final volume for
  // this step. The second loop then only adds pairs.
  for (Proxy* proxy : m_Moved) {
    if (proxy->leaf != nullptr) RemoveSeparatedPairs(*proxy, dispatcher);
  }
  PairFinder finder(*m_Pairs);
  for (Proxy* proxy : m_Moved) {
    proxy->queued = false;
    if (proxy->leaf == nullptr) continue;  // destroyed since it moved
    finder.moved = proxy;
    for (int g = 0; g < k_GroupCount; ++g) {
      const btDbvt& tree = m_Groups[static_cast<std::size_t>(g)].tree;
      if (tree.m_root == nullptr || !GroupsMayPair(proxy->group, g)) continue;
      // The node stack is a member so that its memory is reused between walks. Box queries share
      // it, so one must not start inside another walk that uses it.
      tree.collideTVNoStackAlloc(tree.m_root, proxy->leaf->volume, m_QueryStack, finder);
    }
  }
  m_Moved.clear();
  for (Group& group : m_Groups) {
    // Does a small part of the tree's upkeep per search, after the walks are finished, and leaves
    // trees without changes untouched.
    if (group.moved) group.tree.optimizeIncremental(1);
    group.moved = false;
  }
}

void LayeredBroadphase::RemoveSeparatedPairs(Proxy& proxy, btDispatcher* dispatcher) {
  // Removing a pair moves the last partner into its place: walking from the end visits each once.
  for (std::size_t i = proxy.partners.size(); i-- > 0;) {
    if (i >= proxy.partners.size()) continue;
    Proxy* partner = proxy.partners[i];
    // Compares the leaves and not the exact boxes, to match the test that made the pair.
    if (!Intersect(proxy.leaf->volume, partner->leaf->volume)) m_Pairs->removeOverlappingPair(&proxy, partner, dispatcher);
  }
}

void LayeredBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                                const btVector3& aabbMin, const btVector3& aabbMax) {
  RayTester tester(rayCallback);
  for (int g = 0; g < k_GroupCount; ++g) {
    const btDbvt& tree = m_Groups[static_cast<std::size_t>(g)].tree;
    if (tree.m_root == nullptr || !QueriesGroup(g)) continue;
    // The ray's current m_lambda_max is read for each tree, so a callback that shortens the ray
    // while one tree is walked also narrows the search in the later ones.
    tree.rayTestInternal(tree.m_root, rayFrom, rayTo, rayCallback.m_rayDirectionInverse, rayCallback.m_signs,
                         rayCallback.m_lambda_max, aabbMin, aabbMax, m_RayStack, tester);
  }
}

void LayeredBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
  AabbTester tester(callback);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
  for (int g = 0; g < k_GroupCount; ++g) {
    const btDbvt& tree = m_Groups[static_cast<std::size_t>(g)].tree;
    if (tree.m_root != nullptr && QueriesGroup(g)) tree.collideTVNoStackAlloc(tree.m_root, bounds, m_QueryStack, tester);
  }
}

// Merges the root volumes, so the result includes the leaves' margins and lookahead and can be
// larger than the objects' own boxes. Without proxies it is an empty box at the origin.
void LayeredBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  bool any = false;
  btDbvtVolume bounds;
  for (const Group& group : m_Groups) {
    if (group.tree.m_root == nullptr) continue;
    if (any) {
      Merge(bounds, group.tree.m_root->volume, bounds);
    } else {
      bounds = group.tree.m_root->volume;
      any = true;
    }
  }
  if (!any) bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
  aabbMin = bounds.Mins();
  aabbMax = bounds.Maxs();
}

}  // namespace host::physics
