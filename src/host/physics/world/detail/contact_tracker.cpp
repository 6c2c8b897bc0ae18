// Bullet 3.24 internals relied on: as listed at the top of contact_tracker.h.
#include "host/physics/world/detail/contact_tracker.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>

#include "host/physics/world/detail/primitive_contacts.h"
#include "host/physics/world/detail/world_state.h"
#include "host/physics/world/detail/bullet_version.h"

namespace host::physics {
namespace {

// A swept hit brings no measured depth, so it stands in as the deepest possible value. It is below
// zero, so a new pair enters, and below k_StaySeparation, so a touching pair stays.
constexpr float k_SweptSeparation = -std::numeric_limits<float>::infinity();

// For this tag the object's user index is itself the collider slot, which AddManifold reads
// directly. A body's object has to go through ColliderOf instead.
bool OursAndStandalone(const btCollisionObject* object) { return object->getUserIndex2() == k_ColliderObject; }
bool Ours(const btCollisionObject* object) {
  return object->getUserIndex2() == k_ColliderObject || object->getUserIndex2() == k_BodyObject;
}

// Strict order by a, then b: (2, 9) comes before (3, 4), and (3, 4) does not come before itself.
// The sorts and the merge in Update must agree on this order, or pairs would exit and enter again
// while still touching.
template <class Pair>
bool Before(const Pair& x, std::uint32_t a, std::uint32_t b) {
  return x.a < a || (x.a == a && x.b < b);
}

}  // namespace

void ContactTracker::Update(const WorldState& state, const btDispatcher& dispatcher, const SweptContacts& sweeps,
                            const PrimitiveContacts& primitives, ContactEvents& events) {
  // Gather and AppendContacts read both sources through these members, and candidates hold indices
  // into them, so neither may change until the merge is done.
  m_Sweeps = &sweeps;
  m_Primitives = &primitives;
  Gather(state, dispatcher);

  // Pairs whose collider left the world since the last step end silently.
  std::erase_if(m_Touching, [&](const TouchingPair& pair) {
    // The presence numbers were recorded when the pair entered. If such a slot has candidates
    // again in this step, the pair is treated as new and enters afresh. Erasing keeps the
    // remaining pairs in order, which the merge needs.
    return state.colliders[pair.a].presence != pair.presenceA || state.colliders[pair.b].presence != pair.presenceB;
  });

  m_Next.clear();
  std::size_t previous = 0;
  std::size_t group = 0;
  // Runs until both lists are used up, because touching pairs that sort after the last candidate
  // still need their exits. Each turn moves past one previous pair, one group, or both.
  while (group < m_Candidates.size() || previous < m_Touching.size()) {
    std::size_t groupEnd = group;
    float separation = std::numeric_limits<float>::infinity();
    if (group < m_Candidates.size()) {
      // Sorting has put the candidates of one pair side by side, and the deepest decides for all.
      // Two points at 0.02 and -0.01 give -0.01, enough to enter.
      while (groupEnd < m_Candidates.size() && m_Candidates[groupEnd].a == m_Candidates[group].a &&
             m_Candidates[groupEnd].b == m_Candidates[group].b) {
        separation = std::min(separation, m_Candidates[groupEnd].separation);
        ++groupEnd;
      }
    }
    const bool haveGroup = group < m_Candidates.size();
    const bool havePrevious = previous < m_Touching.size();

    // A previous pair that sorts before the group has no candidate in this step, so it has ended.
    // With (1, 2) and (3, 4) touching and only (3, 4) found, (1, 2) exits here and (3, 4) is
    // matched on the next turn.
    if (havePrevious && (!haveGroup || Before(m_Touching[previous], m_Candidates[group].a, m_Candidates[group].b))) {
      const TouchingPair& ended = m_Touching[previous++];
      const ColliderPair pair{state.ColliderHandle(ended.a), state.ColliderHandle(ended.b)};
      (ended.trigger ? events.triggerExits : events.collisionExits).push_back(pair);
      continue;  // the group is looked at again against the next previous pair
    }

    const Candidate& first = m_Candidates[group];
    // From here on there is a group, and the next previous pair either equals it or sorts after
    // it.
    const bool wasTouching = havePrevious && m_Touching[previous].a == first.a && m_Touching[previous].b == first.b;
    if (wasTouching) {
      const TouchingPair& kept = m_Touching[previous++];
      // Leaving takes more distance than entering: at 0.004 a touching pair stays, while a new
      // pair at 0.004 would not enter. This stops a resting contact from flickering between enter
      // and exit.
      if (separation <= k_StaySeparation) {
        // The whole record is carried over, so the trigger flag stays as it was on entering and
        // the exit goes to the list that matches the enter.
        m_Next.push_back(kept);
      } else {
        const ColliderPair pair{state.ColliderHandle(kept.a), state.ColliderHandle(kept.b)};
        (kept.trigger ? events.triggerExits : events.collisionExits).push_back(pair);
      }
    } else if (separation < 0.0f) {
      Enter(state, group, groupEnd, events);
    }
    group = groupEnd;
  }
  // m_Next was filled in slot pair order, so the next step can merge against it without sorting.
  std::swap(m_Touching, m_Next);
}

// Sources are added as manifolds, then primitive contacts, then swept hits. The sort keeps that
// order within a pair, so it is also the order of the contacts written on entering.
void ContactTracker::Gather(const WorldState& state, const btDispatcher& dispatcher) {
  m_Candidates.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    // Bullet declares this getter non-const; the manifold is only read here.
    const btPersistentManifold* manifold = const_cast<btDispatcher&>(dispatcher).getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() > 0) AddManifold(state, *manifold);
  }
  const auto& contacts = m_Primitives->contacts();
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const auto& contact = contacts[i];
    m_Candidates.push_back({contact.a, contact.b, contact.separation, nullptr, static_cast<std::int32_t>(i),
                            Source::Primitive, false});
  }
  const auto& hits = m_Sweeps->hits();
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const auto& hit = hits[i];
    // The mover may have either slot, so the pair is put in order here and AppendContacts compares
    // the mover with a to orient the normal.
    m_Candidates.push_back({std::min(hit.mover, hit.other), std::max(hit.mover, hit.other), k_SweptSeparation,
                            nullptr, static_cast<std::int32_t>(i), Source::Swept, false});
  }
  SortCandidates();
}

// By slot pair, keeping the order of a pair's candidates. Crowded levels have tens of thousands of
// candidates, so long lists go through a radix sort of small keys (the slot pair over the candidate's
// index), and the candidates themselves move once, in key order.
void ContactTracker::SortCandidates() {
  constexpr std::size_t k_ShortList = 64;
  if (m_Candidates.size() <= k_ShortList) {
    // An insertion sort: stable like std::stable_sort, without the buffer that one takes each call.
    for (std::size_t i = 1; i < m_Candidates.size(); ++i) {
      // The shift stops at an equal pair because Before is strict, which is what keeps the sort
      // stable.
      Candidate moving = m_Candidates[i];
      std::size_t j = i;
      for (; j > 0 && Before(moving, m_Candidates[j - 1].a, m_Candidates[j - 1].b); --j)
        m_Candidates[j] = m_Candidates[j - 1];
      m_Candidates[j] = moving;
    }
    return;
  }
  std::uint32_t largest = 0;
  for (const Candidate& candidate : m_Candidates) largest = std::max(largest, candidate.b);  // b > a
  // Since b is the larger slot, one width serves both. A largest slot of 1000 needs 10 bits and
  // 5000 candidates need 13, so a key takes 33 bits and the loop below makes two passes.
  const int slotBits = std::bit_width(largest);
  const int indexBits = std::bit_width(m_Candidates.size());
  if (2 * slotBits + indexBits > 64) {  // never in practice: slots and lists would need billions
    std::stable_sort(m_Candidates.begin(), m_Candidates.end(),
                     [](const Candidate& x, const Candidate& y) { return Before(x, y.a, y.b); });
    return;
  }
  m_Keys.resize(m_Candidates.size());
  for (std::size_t i = 0; i < m_Candidates.size(); ++i) {
    const Candidate& candidate = m_Candidates[i];
    // With 10 slot bits, the pair (3, 5) becomes 3 * 1024 + 5 = 3077. Comparing these numbers is
    // the same as comparing by a, then by b.
    const std::uint64_t pair = (std::uint64_t{candidate.a} << slotBits) | candidate.b;
    m_Keys[i] = (pair << indexBits) | i;
  }
  // Least significant digit first over the pair's bits only: each pass is stable, so candidates of
  // one pair stay in their order.
  constexpr int k_DigitBits = 11;
  constexpr std::uint64_t k_DigitMask = (std::uint64_t{1} << k_DigitBits) - 1;
  m_KeysSorted.resize(m_Keys.size());
  for (int shift = indexBits; shift < indexBits + 2 * slotBits; shift += k_DigitBits) {
    // Counts are stored one place above their digit, so the running sum leaves in starts[d] the
    // number of keys with a smaller digit. Digits 0, 2, 0 give starts of 0, 2, 2, 3, and the key
    // with digit 2 lands at place 2.
    std::array<std::uint32_t, (1u << k_DigitBits) + 1> starts{};
    for (const std::uint64_t key : m_Keys) ++starts[((key >> shift) & k_DigitMask) + 1];
    for (std::size_t digit = 1; digit < starts.size(); ++digit) starts[digit] += starts[digit - 1];
    for (const std::uint64_t key : m_Keys) m_KeysSorted[starts[(key >> shift) & k_DigitMask]++] = key;
    // After each pass m_Keys holds the newest order, whether the number of passes is odd or even.
    std::swap(m_Keys, m_KeysSorted);
  }
  const std::uint64_t indexMask = (std::uint64_t{1} << indexBits) - 1;
  m_Sorted.resize(m_Candidates.size());
  for (std::size_t i = 0; i < m_Keys.size(); ++i) m_Sorted[i] = m_Candidates[m_Keys[i] & indexMask];
  std::swap(m_Candidates, m_Sorted);
}

void ContactTracker::AddManifold(const WorldState& state, const btPersistentManifold& manifold) {
  const btCollisionObject* object0 = manifold.getBody0();
  const btCollisionObject* object1 = manifold.getBody1();
  if (!Ours(object0) || !Ours(object1)) return;

  // Two standalone colliders make one pair, so the whole manifold becomes one candidate with its
  // deepest distance. The point index -1 tells AppendContacts to go through all its points.
  if (OursAndStandalone(object0) && OursAndStandalone(object1)) {
    const auto c0 = static_cast<std::uint32_t>(object0->getUserIndex());
    const auto c1 = static_cast<std::uint32_t>(object1->getUserIndex());
    float separation = std::numeric_limits<float>::infinity();
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      separation = std::min(separation, float(manifold.getContactPoint(p).getDistance()));
    }
    m_Candidates.push_back({std::min(c0, c1), std::max(c0, c1), separation, &manifold, -1, Source::Manifold, c0 > c1});
    return;
  }
  // A compound's points each name the child they belong to.
  for (int p = 0; p < manifold.getNumContacts(); ++p) {
    const btManifoldPoint& point = manifold.getContactPoint(p);
    const std::uint32_t c0 = state.ColliderOf(object0, point.m_index0);
    const std::uint32_t c1 = state.ColliderOf(object1, point.m_index1);
    // Points of one manifold can belong to different collider pairs, so the check is made for each
    // point.
    if (c0 == k_NoSlot || c1 == k_NoSlot || !state.CollidersMayTouch(c0, c1)) continue;
    m_Candidates.push_back(
        {std::min(c0, c1), std::max(c0, c1), float(point.getDistance()), &manifold, p, Source::Manifold, c0 > c1});
  }
}

void ContactTracker::Enter(const WorldState& state, std::size_t first, std::size_t last, ContactEvents& events) {
  const Candidate& candidate = m_Candidates[first];
  const ColliderSlot& a = state.colliders[candidate.a];
  const ColliderSlot& b = state.colliders[candidate.b];
  const bool trigger = a.isTrigger || b.isTrigger;
  // Recorded before the trigger branch returns, so that trigger pairs are followed and get their
  // exits too.
  m_Next.push_back({candidate.a, candidate.b, a.presence, b.presence, trigger});

  const ColliderPair pair{state.ColliderHandle(candidate.a), state.ColliderHandle(candidate.b)};
  if (trigger) {
    events.triggerEnters.push_back(pair);
    return;
  }
  // All enters share one contact list and hold a range of it. If 7 contacts are already there and
  // this pair adds 2, it gets firstContact 7 and contactCount 2. The velocity is that of b
  // relative to a.
  CollisionEnter enter{pair.a, pair.b, static_cast<std::uint32_t>(events.contacts.size()), 0,
                       state.StepStartVelocity(b) - state.StepStartVelocity(a)};
  for (std::size_t i = first; i < last; ++i) AppendContacts(m_Candidates[i], events);
  enter.contactCount = static_cast<std::uint32_t>(events.contacts.size()) - enter.firstContact;
  events.collisionEnters.push_back(enter);
}

void ContactTracker::AppendContacts(const Candidate& candidate, ContactEvents& events) const {
  const auto index = static_cast<std::size_t>(candidate.point);
  if (candidate.source == Source::Swept) {
    const auto& hit = m_Sweeps->hits()[index];
    const glm::vec3 normal = hit.mover == candidate.a ? hit.normal : -hit.normal;
    events.contacts.push_back({hit.point, normal, 0.0f});
    return;
  }
  if (candidate.source == Source::Primitive) {
    const auto& contact = m_Primitives->contacts()[index];
    events.contacts.push_back({contact.point, contact.normal, contact.separation});
    return;
  }
  const btPersistentManifold& manifold = *candidate.manifold;
  const int begin = candidate.point < 0 ? 0 : candidate.point;
  const int end = candidate.point < 0 ? manifold.getNumContacts() : candidate.point + 1;
  for (int p = begin; p < end; ++p) {
    const btManifoldPoint& point = manifold.getContactPoint(p);
    // One deep point is enough for a manifold to enter, so its other points may lie too far apart
    // to count as contacts.
    if (point.getDistance() > k_StaySeparation) continue;
    // Bullet's normal points from body 1 toward body 0. Turning it when body 0 is collider b makes
    // it point from b toward a, as primitive contacts do.
    const btVector3 normal = candidate.swapped ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
    const btVector3 position = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5);
    events.contacts.push_back({ToGlm(position), ToGlm(normal), float(point.getDistance())});
  }
}

}  // namespace host::physics
