#pragma once
// How an agent stands on and walks over the mesh. Each Step an agent with a path follows the
// straightened path (its corners) at a speed that rises and falls by its acceleration, brakes so as
// to stop at its stopping distance, stays on the mesh (the move is slid along the surface), and
// turns its facing toward the way at its angular speed. Reaching the end of a complete path clears
// the path; at the end of a partial (or cut-short) path it waits with the path kept.

#include <glm/vec3.hpp>

#include "host/navigation/runtime/agent_pool.h"

class dtNavMeshQuery;

namespace host::navigation {

struct MotionSettings {
  glm::vec3 placeExtents{0.9f, 2.0f, 0.9f};    // how far from the mesh an agent may stand
  glm::vec3 recoverExtents{4.0f, 2.0f, 4.0f};  // how far carving may push an agent aside
};

class AgentMotion {
 public:
  explicit AgentMotion(dtNavMeshQuery& query) : m_Query(query) {}

  // Puts the agent at the mesh point nearest `position`; off the mesh when none is near.
  // Drops its path.
  bool Place(AgentRecord& agent, glm::vec3 position, const MotionSettings& settings);

  // After tiles were rebuilt: moves the agent off carved ground and cuts its path where it broke.
  // Returns whether the agent needs a new path.
  bool Revalidate(AgentRecord& agent, const MotionSettings& settings);

  void Move(AgentRecord& agent, float dt);

  // The whole remaining path, the agent's position first; returns the count written.
  int Corners(AgentRecord& agent, glm::vec3* out, int maxCorners);
  float RemainingDistance(AgentRecord& agent);

 private:
  static constexpr int k_StepCorners = AgentRecord::k_StepCorners;
  static constexpr int k_MaxCorners = 256;

  void Arrive(AgentRecord& agent);
  // The corners ahead for this step into m_Corners and m_CornerFlags: the agent's kept ones when
  // still right, else found anew.
  int StepCorners(AgentRecord& agent);

  dtNavMeshQuery& m_Query;
  float m_Corners[k_MaxCorners * 3];
  unsigned char m_CornerFlags[k_MaxCorners];
  unsigned int m_CornerPolys[k_MaxCorners];
};

}  // namespace host::navigation
