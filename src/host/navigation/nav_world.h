#pragma once
// NavWorld: a tiled navigation mesh with carving obstacles and the agents that walk it, on
// Recast/Detour and DetourTileCache, knowing nothing of entities.
//
// Rules for callers:
// - Build() makes the mesh from geometry (at scene load); it may be called again, which re-places
//   every agent and re-carves every obstacle. Before the first Build the world has no mesh: agents
//   are off it and queries find nothing.
// - Obstacle changes are carved by Step(), a bounded number of tiles per Step, so a change shows in
//   the mesh within the next Steps. Agents whose path crosses a rebuilt tile, or whose path is
//   partial, plan again once the carving is done; until their new path arrives they keep walking
//   what is left of the old one and report pathPending.
// - Path requests (SetDestination) are answered by Step() within a per-Step iteration budget, in
//   the order asked; pathPending is true meanwhile.
// - Each Step then moves every agent (see agent_motion.h). Agent settings written through params()
//   apply from the next Step.
// - Ids are generation-checked: a stale id is ignored by writes and reads back a default state.
// - Not thread-safe: one thread (the engine's) owns a world.

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "host/navigation/nav_geometry.h"
#include "host/navigation/nav_types.h"

class dtNavMesh;

namespace host::navigation {

struct NavWorldDefinition {
  NavBuildSettings build;
  std::vector<NavAreaDefinition> areas = DefaultAreas();  // at most k_MaxAreas
  int pathIterationsPerStep = 4096;  // A* expansions the planner may spend per Step
  int tileRebuildsPerStep = 4;       // tiles re-carved per Step
  int maxPathPolys = 512;            // longest path, in polygons
  int maxSearchNodes = 4096;         // A* node pool; a search that exhausts it ends partial
  NavLogSink log;                    // optional
};

class NavWorld {
 public:
  // The most corners GetPathCorners reports (longer paths are cut at that many).
  static constexpr int k_MaxReportedCorners = 256;

  explicit NavWorld(NavWorldDefinition definition = {});
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // ---- Building ----
  [[nodiscard]] NavBuildResult Build(const NavGeometry& geometry);
  // Drops the mesh; agents go off it, obstacles wait for the next Build.
  void Clear();
  bool hasMesh() const;
  const NavBuildSettings& buildSettings() const;
  void SetBuildSettings(const NavBuildSettings& settings);  // used by the next Build

  // ---- Areas ----
  // Replaces the area table (at most k_MaxAreas); used by the next Build, and by queries at once.
  void SetAreas(std::vector<NavAreaDefinition> areas);
  int areaCount() const;
  int GetAreaFromName(std::string_view name) const;  // -1 when unknown
  const std::string& GetAreaName(int area) const;
  float GetAreaCost(int area) const;
  void SetAreaCost(int area, float cost);

  // ---- Carving obstacles ----
  NavObstacleId AddObstacle(const NavObstacleShape& shape);
  void MoveObstacle(NavObstacleId id, const NavObstacleShape& shape);
  void RemoveObstacle(NavObstacleId id);
  bool IsValid(NavObstacleId id) const;
  int obstacleCount() const;
  // True when every obstacle change has been carved into the mesh.
  bool isUpToDate() const;
  // Carves everything outstanding now, without a budget (scene start, tools, tests).
  void UpdateUntilUpToDate();

  // ---- Queries ----
  bool Raycast(glm::vec3 source, glm::vec3 target, NavHit& hit, int areaMask = k_AllAreas) const;
  bool SamplePosition(glm::vec3 position, NavHit& hit, float maxDistance,
                      int areaMask = k_AllAreas) const;
  // Plans at once, outside the budget. `corners` receives the straightened path.
  NavPathResult CalculatePath(glm::vec3 from, glm::vec3 to, int areaMask, std::span<glm::vec3> corners);

  // ---- Agents ----
  NavAgentId AddAgent(glm::vec3 position, glm::vec3 facing, const NavAgentParams& params = {});
  void RemoveAgent(NavAgentId id);
  bool IsValid(NavAgentId id) const;
  int agentCount() const;
  NavAgentParams& params(NavAgentId id);  // a scratch value for a stale id
  const NavAgentState& state(NavAgentId id) const;

  // False (nothing queued) when the agent is not on the mesh.
  bool SetDestination(NavAgentId id, glm::vec3 destination);
  void ResetPath(NavAgentId id);
  void SetStopped(NavAgentId id, bool stopped);
  // Teleports onto the mesh at `position`, dropping the path. False when nothing is near enough.
  bool Warp(NavAgentId id, glm::vec3 position);
  // The owner moved the agent (its entity was moved by other code): stand there and, if it was
  // heading somewhere, plan again from there.
  void Relocate(NavAgentId id, glm::vec3 position);
  void SetFacing(NavAgentId id, glm::vec3 facing);

  // Along the path; 0 without a path, infinity when longer than can be measured.
  float RemainingDistance(NavAgentId id);
  // The straightened remaining path, the agent's position first; returns the count written.
  int GetPathCorners(NavAgentId id, std::span<glm::vec3> out);
  // Where the current path ends (for a partial path: the reachable point nearest the destination).
  glm::vec3 PathEndPosition(NavAgentId id) const;

  // ---- Frame ----
  void Step(float dt);
  int pathIterationsPerStep() const;
  void set_pathIterationsPerStep(int iterations);
  void set_tileRebuildsPerStep(int tiles);

  // ---- Tools ----
  bool DumpObj(const std::filesystem::path& path, std::string* error = nullptr) const;
  int polygonCount() const;
  int queuedPathRequests() const;
  // The Detour mesh itself, for tools and benchmarks that compare against raw Detour.
  const dtNavMesh* detourNavMesh() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_Impl;
};

}  // namespace host::navigation
