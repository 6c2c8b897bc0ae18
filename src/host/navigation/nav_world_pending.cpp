// Placeholder world until the Recast build lands: no mesh, every query finds nothing.
#include "host/navigation/nav_world.h"

namespace host::navigation {

// Gives callers the whole NavWorld interface with fixed answers: builds fail with a message, ids
// come back default, changes to agents and obstacles are dropped. What does persist lives in Impl:
// the definition with its build settings and budgets, and a working copy of the area table that
// SetAreas replaces and name lookups read. No call depends on an earlier one, and Step changes
// nothing.
struct NavWorld::Impl {
  NavWorldDefinition def;
  std::vector<NavAreaDefinition> areas;
  NavAgentParams params;
  NavAgentState state;
};

NavWorld::NavWorld(NavWorldDefinition definition) : m_Impl(std::make_unique<Impl>()) {
  m_Impl->def = std::move(definition);
  m_Impl->areas = m_Impl->def.areas;
}
// Defaulted here rather than in the header, because unique_ptr needs the complete Impl to delete
// it.
NavWorld::~NavWorld() = default;
NavBuildResult NavWorld::Build(const NavGeometry&) { return {false, "navigation is not built yet", 0, 0}; }
void NavWorld::Clear() {}
bool NavWorld::hasMesh() const { return false; }
const NavBuildSettings& NavWorld::buildSettings() const { return m_Impl->def.build; }
void NavWorld::SetBuildSettings(const NavBuildSettings& s) { m_Impl->def.build = s; }
void NavWorld::SetAreas(std::vector<NavAreaDefinition> areas) { m_Impl->areas = std::move(areas); }
int NavWorld::areaCount() const { return static_cast<int>(m_Impl->areas.size()); }
int NavWorld::GetAreaFromName(std::string_view name) const {
  // The first match wins when two areas share a name.
  for (size_t i = 0; i < m_Impl->areas.size(); ++i)
    if (m_Impl->areas[i].name == name) return static_cast<int>(i);
  return -1;
}
// at() throws std::out_of_range for a bad index; the -1 that GetAreaFromName returns for an
// unknown name converts to a huge index and throws too.
const std::string& NavWorld::GetAreaName(int area) const { return m_Impl->areas.at(area).name; }
float NavWorld::GetAreaCost(int) const { return 1.0f; }
void NavWorld::SetAreaCost(int, float) {}
NavObstacleId NavWorld::AddObstacle(const NavObstacleShape&) { return {}; }
void NavWorld::MoveObstacle(NavObstacleId, const NavObstacleShape&) {}
void NavWorld::RemoveObstacle(NavObstacleId) {}
bool NavWorld::IsValid(NavObstacleId) const { return false; }
int NavWorld::obstacleCount() const { return 0; }
// Obstacle changes are never queued, so a caller waiting for carving to finish goes on at once.
bool NavWorld::isUpToDate() const { return true; }
void NavWorld::UpdateUntilUpToDate() {}
// Unlike SamplePosition, this answers true, with the hit filled from the source point.
bool NavWorld::Raycast(glm::vec3 s, glm::vec3, NavHit& hit, int) const { hit = {s, {}, 0, 0, true}; return true; }
bool NavWorld::SamplePosition(glm::vec3, NavHit& hit, float, int) const { hit = {}; return false; }
NavPathResult NavWorld::CalculatePath(glm::vec3, glm::vec3, int, std::span<glm::vec3>) { return {}; }
NavAgentId NavWorld::AddAgent(glm::vec3, glm::vec3, const NavAgentParams&) { return {}; }
void NavWorld::RemoveAgent(NavAgentId) {}
bool NavWorld::IsValid(NavAgentId) const { return false; }
int NavWorld::agentCount() const { return 0; }
// Every id shares this one object, so settings written through one id are read back through any
// other.
NavAgentParams& NavWorld::params(NavAgentId) { return m_Impl->params; }
const NavAgentState& NavWorld::state(NavAgentId) const { return m_Impl->state; }
bool NavWorld::SetDestination(NavAgentId, glm::vec3) { return false; }
void NavWorld::ResetPath(NavAgentId) {}
void NavWorld::SetStopped(NavAgentId, bool) {}
bool NavWorld::Warp(NavAgentId, glm::vec3) { return false; }
void NavWorld::Relocate(NavAgentId, glm::vec3) {}
void NavWorld::SetFacing(NavAgentId, glm::vec3) {}
float NavWorld::RemainingDistance(NavAgentId) { return 0.0f; }
int NavWorld::GetPathCorners(NavAgentId, std::span<glm::vec3>) { return 0; }
glm::vec3 NavWorld::PathEndPosition(NavAgentId) const { return {}; }
void NavWorld::Step(float) {}
int NavWorld::pathIterationsPerStep() const { return m_Impl->def.pathIterationsPerStep; }
void NavWorld::set_pathIterationsPerStep(int i) { m_Impl->def.pathIterationsPerStep = i; }
void NavWorld::set_tileRebuildsPerStep(int t) { m_Impl->def.tileRebuildsPerStep = t; }
// The error pointer is optional; the path is not touched.
bool NavWorld::DumpObj(const std::filesystem::path&, std::string* error) const {
  if (error) *error = "there is no navigation mesh to write (no surface was built)";
  return false;
}
int NavWorld::polygonCount() const { return 0; }
int NavWorld::queuedPathRequests() const { return 0; }
const dtNavMesh* NavWorld::detourNavMesh() const { return nullptr; }

}  // namespace host::navigation
