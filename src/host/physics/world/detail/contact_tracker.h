#pragma once
// Bullet 3.24 internals relied on (bullet_version.h):
// after detection the dispatcher's manifold list holds every manifold of the step, and a
// point of a compound's manifold names the child it belongs to in m_index0 / m_index1.
//
// ContactTracker: the touching-pair diff of one step. It reads the pairs Bullet's manifolds, the
// primitive narrowphase and the swept tests found touching, compares them with the pairs touching after the previous step, and
// writes the enters and exits (contact_events.h). Its lists are sorted by slot pair, so the diff is a
// merge; they keep their capacity between steps.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "host/physics/world/contact_events.h"

namespace host::physics {

class WorldState;
class PrimitiveContacts;
class SweptContacts;

class ContactTracker {
 public:
  // A pair touches once its colliders penetrate, and keeps touching while they stay within this
  // distance of each other (resting contacts hover around zero).
  static constexpr float k_StaySeparation = 0.01f;

  void Update(const WorldState& state, const btDispatcher& dispatcher, const SweptContacts& sweeps,
              const PrimitiveContacts& primitives, ContactEvents& events);
  int touchingCount() const { return static_cast<int>(m_Touching.size()); }

 private:
  enum class Source : std::uint8_t { Manifold, Swept, Primitive };
  struct Candidate {
    std::uint32_t a = 0;  // collider slots, a < b
    std::uint32_t b = 0;
    float separation = 0.0f;
    const btPersistentManifold* manifold = nullptr;  // Source::Manifold only
    // A manifold's one point, or -1 for all of them; the index of a swept hit or primitive contact.
    std::int32_t point = -1;
    Source source = Source::Manifold;
    bool swapped = false;  // the manifold's body 0 is collider b
  };
  struct TouchingPair {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t presenceA = 0;
    std::uint32_t presenceB = 0;
    bool trigger = false;
  };

  void Gather(const WorldState& state, const btDispatcher& dispatcher);
  void SortCandidates();
  void AddManifold(const WorldState& state, const btPersistentManifold& manifold);
  void Enter(const WorldState& state, std::size_t first, std::size_t last, ContactEvents& events);
  void AppendContacts(const Candidate& candidate, ContactEvents& events) const;

  // The step's other sources, while Update runs
  const SweptContacts* m_Sweeps = nullptr;
  const PrimitiveContacts* m_Primitives = nullptr;

  std::vector<Candidate> m_Candidates;
  std::vector<Candidate> m_Sorted;  // the sorted candidates, before they are swapped in
  std::vector<std::uint64_t> m_Keys;  // the radix sort's keys: slot pair above, candidate index below
  std::vector<std::uint64_t> m_KeysSorted;
  std::vector<TouchingPair> m_Touching;
  std::vector<TouchingPair> m_Next;
};

}  // namespace host::physics
