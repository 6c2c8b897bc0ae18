#pragma once
// Budgeted path planning. Agents that need a path join a first-in first-out queue; each Step the
// planner spends at most its iteration budget (A* node expansions, plus a fixed charge per request)
// on the queue, so a frame in which hundreds of agents ask for paths costs no more than any other
// and the requests are answered over the next frames. Until its answer an agent keeps its old path
// (if any) and reports pathPending.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "host/navigation/runtime/agent_pool.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace host::navigation {

struct PlanSettings {
  glm::vec3 destinationExtents{5.0f, 2.0f, 5.0f};  // first search box for the destination's polygon
                                                   // (FindDestinationPoly widens it sideways)
  float reachTolerance = 0.7f;  // a path ending farther than this (sideways) from the destination
                                // is partial
  std::uint64_t meshVersion = 0;  // changes whenever tiles are rebuilt
};

class PathPlanner {
 public:
  PathPlanner();
  ~PathPlanner();
  PathPlanner(const PathPlanner&) = delete;
  PathPlanner& operator=(const PathPlanner&) = delete;

  // Binds to a mesh (again, after a rebuild) and forgets every request.
  bool Init(const dtNavMesh* mesh, int maxSearchNodes, int maxPathPolys);
  void Clear(AgentPool& pool);

  // Queues the agent (once); a request for an agent being searched restarts its search, since the
  // destination changed.
  void Request(AgentPool& pool, std::uint32_t index);
  // Forgets the agent's request; call before removing the agent.
  void Cancel(AgentPool& pool, std::uint32_t index);

  void Process(AgentPool& pool, const PlanSettings& settings, int iterationBudget);

  int queuedCount() const { return static_cast<int>(m_Count); }
  bool searching() const { return m_Searching != k_None; }

 private:
  static constexpr std::uint32_t k_None = UINT32_MAX;

  void Push(std::uint32_t index);
  std::uint32_t Pop();
  // Starts the search for the agent; false when it was answered at once (invalid).
  bool Begin(AgentRecord& agent, std::uint32_t index, const PlanSettings& settings);
  void Finish(AgentRecord& agent, unsigned int status, const PlanSettings& settings);
  void Fail(AgentRecord& agent);

  dtNavMeshQuery* m_Query = nullptr;
  std::vector<unsigned int> m_Path;  // dtPolyRef
  // Ring buffer of agent slots.
  std::vector<std::uint32_t> m_Ring;
  std::uint32_t m_Head = 0;
  std::uint32_t m_Count = 0;
  // The search in progress.
  std::uint32_t m_Searching = k_None;
  bool m_Restart = false;
  std::uint64_t m_SearchMeshVersion = 0;
  unsigned int m_StartRef = 0;
  glm::vec3 m_StartPos{0.0f};
  glm::vec3 m_EndPos{0.0f};
};

}  // namespace host::navigation
