/*
 * Answers path requests with one Detour sliced search at a time, run on a single query object
 * whose state belongs to the agent in m_Searching. Request puts an agent's slot into a ring,
 * Process pops it, Begin maps both ends and opens the search, and Finish writes the corridor and
 * status into the agent record. The agent's plan field decides whether a ring entry still counts,
 * so stale entries are dropped only when popped. Init has to run before Process, since it creates
 * the query and sizes the path buffer.
 */
#include "host/navigation/runtime/path_planner.h"

#include <algorithm>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "host/navigation/runtime/mesh_queries.h"

namespace host::navigation {

namespace {
// What a request costs besides its node expansions (mapping its ends, loading the corridor),
// in expansions; it keeps a frame of many short requests within the budget too.
constexpr int k_RequestCost = 8;
}  // namespace

// The starting size must not be zero, because Push doubles it and takes positions modulo it.
PathPlanner::PathPlanner() : m_Ring(64) {}

PathPlanner::~PathPlanner() { dtFreeNavMeshQuery(m_Query); }

// May be called again for another mesh; the query object is reused. Agents are not touched here,
// so their plan marks need Clear: Request ignores an agent still marked Queued, even though the
// ring is empty.
bool PathPlanner::Init(const dtNavMesh* mesh, int maxSearchNodes, int maxPathPolys) {
  if (!m_Query) m_Query = dtAllocNavMeshQuery();
  m_Path.resize(static_cast<size_t>(maxPathPolys));
  m_Searching = k_None;
  m_Head = m_Count = 0;
  return m_Query && dtStatusSucceed(m_Query->init(mesh, maxSearchNodes));
}

// Resets the agents' marks together with the ring, so that each of them can queue again. Deferred
// agents hold no ring entry and keep their mark.
void PathPlanner::Clear(AgentPool& pool) {
  pool.ForEach([](std::uint32_t, AgentRecord& a) {
    if (a.plan == AgentRecord::Plan::Queued || a.plan == AgentRecord::Plan::Searching)
      a.SetPlan(AgentRecord::Plan::None);
  });
  m_Searching = k_None;
  m_Head = m_Count = 0;
}

void PathPlanner::Push(std::uint32_t index) {
  if (m_Count == m_Ring.size()) {
    // A full ring is unrolled into one twice as large, oldest entry first, because wrapped
    // positions mean nothing under the new size. With 64 slots and the head at 10, slot 10 moves
    // to 0 and slot 0 to 54; the next entry then goes to 64.
    std::vector<std::uint32_t> bigger(m_Ring.size() * 2);
    for (std::uint32_t i = 0; i < m_Count; ++i) bigger[i] = m_Ring[(m_Head + i) % m_Ring.size()];
    m_Ring.swap(bigger);
    m_Head = 0;
  }
  m_Ring[(m_Head + m_Count) % m_Ring.size()] = index;
  ++m_Count;
}

std::uint32_t PathPlanner::Pop() {
  // The caller must have checked that the ring is not empty.
  const std::uint32_t index = m_Ring[m_Head];
  m_Head = (m_Head + 1) % static_cast<std::uint32_t>(m_Ring.size());
  --m_Count;
  return index;
}

void PathPlanner::Request(AgentPool& pool, std::uint32_t index) {
  AgentRecord& a = pool.At(index);
  switch (a.plan) {
    // Begin reads the destination only when the search starts, so an entry already waiting picks
    // up a changed one without queueing again.
    case AgentRecord::Plan::Queued: return;
    case AgentRecord::Plan::Searching: m_Restart = true; return;
    case AgentRecord::Plan::None:
    case AgentRecord::Plan::Deferred:
      a.SetPlan(AgentRecord::Plan::Queued);
      Push(index);
      return;
  }
}

void PathPlanner::Cancel(AgentPool& pool, std::uint32_t index) {
  AgentRecord& a = pool.At(index);
  // Detour's half-done search can simply be abandoned, since the next initSlicedFindPath starts
  // afresh.
  if (m_Searching == index) m_Searching = k_None;
  // A queued entry stays in the ring and is skipped when its turn comes.
  a.SetPlan(AgentRecord::Plan::None);
}

// Ends a request without a path, and drops the old path as well. The corridor shrinks to its first
// polygon at the agent's position, which leaves Begin a start polygon for a later request.
void PathPlanner::Fail(AgentRecord& a) {
  a.SetPlan(AgentRecord::Plan::None);
  a.state.hasPath = false;
  a.state.pathStatus = NavPathStatus::Invalid;
  a.waitingAtEnd = a.cutShort = false;
  a.corridor.reset(a.corridor.getFirstPoly(), &a.state.position.x);
  ++a.remainingStamp;
}

bool PathPlanner::Begin(AgentRecord& a, std::uint32_t index, const PlanSettings& settings) {
  // The start polygon comes from the agent's corridor rather than from a new search of the mesh,
  // so it is checked first: a rebuilt tile or the agent's filter may have ruled it out.
  const dtPolyRef startRef = a.corridor.getFirstPoly();
  if (!a.state.isOnNavMesh || !m_Query->isValidPolyRef(startRef, &a.filter)) {
    Fail(a);
    return false;
  }
  dtPolyRef endRef = 0;
  float endPos[3];
  endRef = FindDestinationPoly(*m_Query, a.state.destination, settings.destinationExtents, a.filter, endPos);
  if (!endRef) {
    Fail(a);
    return false;
  }
  const dtStatus status = m_Query->initSlicedFindPath(startRef, endRef, &a.state.position.x, endPos,
                                                      &a.filter);
  if (dtStatusFailed(status)) {
    Fail(a);
    return false;
  }
  a.SetPlan(AgentRecord::Plan::Searching);
  m_Searching = index;
  m_Restart = false;
  m_SearchMeshVersion = settings.meshVersion;
  // The start is remembered because the agent may move before the search ends, while the path
  // found will still begin here.
  m_StartRef = startRef;
  m_StartPos = a.state.position;
  m_EndPos = glm::vec3(endPos[0], endPos[1], endPos[2]);
  return true;
}

void PathPlanner::Finish(AgentRecord& a, unsigned int searchStatus, const PlanSettings& settings) {
  int count = 0;
  const dtStatus status = m_Query->finalizeSlicedFindPath(m_Path.data(), &count,
                                                          static_cast<int>(m_Path.size()));
  m_Searching = k_None;
  // An unfinished but usable path is not a failure; only a failed status or an empty path is.
  if (dtStatusFailed(searchStatus) || dtStatusFailed(status) || count == 0) {
    Fail(a);
    return;
  }
  // Detour ends a path it could not complete at the visited polygon nearest the goal; the path
  // then ends at that polygon's point nearest the goal.
  float target[3] = {m_EndPos.x, m_EndPos.y, m_EndPos.z};
  // Either the goal was not reached or the path has more polygons than m_Path can hold. In both
  // cases the last polygon kept is not the goal's, so the target has to be moved onto it.
  const bool cutShort =
      dtStatusDetail(status, DT_PARTIAL_RESULT) || dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
  if (cutShort) m_Query->closestPointOnPoly(m_Path[count - 1], &m_EndPos.x, target, nullptr);
  const float dx = target[0] - a.state.destination.x;
  const float dz = target[2] - a.state.destination.z;
  // Compared as squares and without height. With a tolerance of 0.7 the limit is 0.49: an offset
  // of 0.5 and 0.4 gives 0.41 and is complete, 0.6 and 0.5 gives 0.61 and is partial.
  const bool reaches = !cutShort && dx * dx + dz * dz <= settings.reachTolerance * settings.reachTolerance;

  const glm::vec3 here = a.state.position;
  // setCorridor replaces the polygons and the target but not the position, so reset has to place
  // the corridor at the path's start first.
  a.corridor.reset(m_StartRef, &m_StartPos.x);
  a.corridor.setCorridor(target, m_Path.data(), count);
  if (here != m_StartPos) {
    // The agent walked on while the search ran over several frames: join the new path from where
    // it stands.
    a.corridor.movePosition(&here.x, m_Query, &a.filter);
    // The corridor keeps its position on the mesh, so the agent takes that position back and the
    // two stay equal.
    const float* p = a.corridor.getPos();
    a.state.position = glm::vec3(p[0], p[1], p[2]);
  }
  a.SetPlan(AgentRecord::Plan::None);
  a.state.hasPath = true;
  a.state.pathStatus = reaches ? NavPathStatus::Complete : NavPathStatus::Partial;
  a.waitingAtEnd = a.cutShort = false;
  ++a.remainingStamp;
}

// Each turn either advances the open search or starts the next request. With a budget of 100, a
// request takes 8, a search of 30 expansions leaves 62, and the next agent is served from those.
// The last request may overdraw: begun with 1 left it ends at -7, and its search first expands in
// the next call.
void PathPlanner::Process(AgentPool& pool, const PlanSettings& settings, int iterationBudget) {
  int budget = iterationBudget;
  while (budget > 0) {
    if (m_Searching != k_None) {
      const std::uint32_t index = m_Searching;
      AgentRecord& a = pool.At(index);
      if (m_Restart || m_SearchMeshVersion != settings.meshVersion) {
        // A new destination, or tiles rebuilt under the search: its nodes are stale.
        m_Searching = k_None;
        a.SetPlan(AgentRecord::Plan::None);
        budget -= k_RequestCost;
        // The agent restarts at once instead of going back to the end of the queue.
        Begin(a, index, settings);
        continue;
      }
      int done = 0;
      const dtStatus status = m_Query->updateSlicedFindPath(budget, &done);
      // Charging at least 1 keeps the loop finite even when an update reports no expansions.
      budget -= std::max(done, 1);
      if (dtStatusInProgress(status)) break;  // resumes at the next Step
      Finish(a, status, settings);
      continue;
    }
    if (m_Count == 0) break;
    const std::uint32_t index = Pop();
    AgentRecord& a = pool.At(index);
    if (!a.alive || a.plan != AgentRecord::Plan::Queued) continue;  // cancelled meanwhile
    budget -= k_RequestCost;
    Begin(a, index, settings);
  }
}

}  // namespace host::navigation
