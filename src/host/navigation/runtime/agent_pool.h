#pragma once
// The navigation world's agents: one record per agent in stable storage (a record never moves, so
// Detour may keep pointers to its filter during a search), reused through a free list with a
// generation per slot.

#include <cstdint>
#include <memory>
#include <vector>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "host/navigation/nav_types.h"

namespace host::navigation {

struct AgentRecord {
  enum class Plan : std::uint8_t {
    None,      // no path request
    Deferred,  // the mesh is still being carved; the request goes to the queue once it is done
    Queued,    // waiting in the planner's queue
    Searching, // the planner's current search
  };

  std::uint32_t generation = 0;
  bool alive = false;
  NavAgentParams params;
  NavAgentState state;

  Plan plan = Plan::None;  // change through SetPlan, which keeps state.pathPending in step
  bool hasDestination = false;
  bool waitingAtEnd = false;   // stopped at the end of a partial or cut-short path
  bool cutShort = false;       // the mesh changed under the path; it was cut where it broke
  bool lostByCarving = false;  // carved off the mesh: placed again when the mesh changes back

  // The corridor holds the agent's polygon and position even without a path (one polygon then).
  dtPathCorridor corridor;
  dtQueryFilter filter;
  int filterMask = 0;
  std::uint32_t filterVersion = 0;  // AreaTable::version() the filter was configured from
  float speed = 0.0f;               // along the path, units per second

  // Remaining distance is costly (the whole straightened path), so it is computed on demand and
  // kept until the agent next moves or its path changes.
  std::uint64_t remainingStamp = 1;       // bumped by every move or path change
  std::uint64_t remainingComputedAt = 0;  // the stamp `remaining` was computed at
  float remaining = 0.0f;

  // The next corners of the path, as the last move found them. The rest of a shortest path is the
  // shortest path from any point on it, so while the agent only walks straight toward the first
  // corner they stay right and the next move needs no new string-pulling.
  static constexpr int k_StepCorners = 4;
  float stepCorners[k_StepCorners * 3] = {};
  unsigned char stepCornerFlags[k_StepCorners] = {};
  int stepCornerCount = 0;
  std::uint64_t stepCornersAt = 0;  // the remainingStamp they hold for (any other change makes them stale)

  void SetPlan(Plan p) {
    plan = p;
    state.pathPending = p != Plan::None;
  }
};

class AgentPool {
 public:
  explicit AgentPool(int maxPathPolys) : m_MaxPathPolys(maxPathPolys) {}

  NavAgentId Add();
  void Remove(NavAgentId id);
  // Asked many times per agent per frame (every state read of a component): kept inline.
  AgentRecord* Find(NavAgentId id) {
    return const_cast<AgentRecord*>(static_cast<const AgentPool&>(*this).Find(id));
  }
  const AgentRecord* Find(NavAgentId id) const {
    if (id.index >= m_Records.size()) return nullptr;
    const AgentRecord& r = *m_Records[id.index];
    return r.alive && r.generation == id.generation ? &r : nullptr;
  }
  AgentRecord& At(std::uint32_t index) { return *m_Records[index]; }
  std::uint32_t slotCount() const { return static_cast<std::uint32_t>(m_Records.size()); }
  int count() const { return m_Alive; }

  template <typename F>
  void ForEach(F&& f) {
    for (std::uint32_t i = 0; i < m_Records.size(); ++i)
      if (m_Records[i]->alive) f(i, *m_Records[i]);
  }

 private:
  int m_MaxPathPolys;
  std::vector<std::unique_ptr<AgentRecord>> m_Records;  // a record never moves
  std::vector<std::uint32_t> m_FreeSlots;
  int m_Alive = 0;
};

}  // namespace host::navigation
