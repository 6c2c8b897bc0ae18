/*
 * Connects an agent component to its record in the NavigationSystem's world, where path and motion
 * state live. Enabling registers the agent and disabling removes it; in between, m_System is the
 * link that the methods test before looking up the agent's id. While it is null, queries return
 * fallbacks and settings stay in the component's own fields. SetDestination and Warp sync the
 * agent with the system before they act on the world.
 */
#include "host/navigation/nav_mesh_agent.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/navigation/navigation_system.h"

namespace host {

namespace {

NavMeshPathStatus ToPublic(navigation::NavPathStatus status) {
  switch (status) {
    case navigation::NavPathStatus::Complete: return NavMeshPathStatus::Complete;
    case navigation::NavPathStatus::Partial: return NavMeshPathStatus::Partial;
    case navigation::NavPathStatus::Invalid: break;
  }
  return NavMeshPathStatus::Invalid;
}

}  // namespace

void NavMeshAgent::Register(TypeRegistry& registry) {
  registry.Type<NavMeshAgent>("NavMeshAgent")
      .Base<Behaviour>()
      .Field("speed", &NavMeshAgent::m_Speed)
      .Field("acceleration", &NavMeshAgent::m_Acceleration)
      .Field("angularSpeed", &NavMeshAgent::m_AngularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::m_StoppingDistance)
      .Field("autoBraking", &NavMeshAgent::m_AutoBraking)
      .Field("radius", &NavMeshAgent::m_Radius)
      .Field("height", &NavMeshAgent::m_Height)
      .Field("baseOffset", &NavMeshAgent::m_BaseOffset)
      .Field("areaMask", &NavMeshAgent::m_AreaMask)
      .Field("isStopped", &NavMeshAgent::m_IsStopped)
      .Field("updatePosition", &NavMeshAgent::m_UpdatePosition)
      .Field("updateRotation", &NavMeshAgent::m_UpdateRotation)
      .Method("ResetPath", &NavMeshAgent::ResetPath);
}

void NavMeshAgent::OnEnable() {
  Behaviour::OnEnable();
  // Kept rather than looked up again, so OnDisable removes the agent from the same system that
  // added it.
  m_System = NavigationSystem::Current();
  if (m_System) m_System->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  // Removal needs the pointer, so it is cleared only afterwards; from then on the queries take
  // their fallbacks.
  if (m_System) m_System->RemoveAgent(*this);
  m_System = nullptr;
  Behaviour::OnDisable();
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  // This also fails when m_System is null, so the calls below can use the pointer unchecked.
  if (!isOnNavMesh()) {
    Log::Error("NavMeshAgent \"{}\": SetDestination needs an enabled agent placed on the navigation mesh",
               entity().name());
    return false;
  }
  m_System->SyncAgent(*this);
  return m_System->world().SetDestination(m_System->AgentId(*this), target);
}

glm::vec3 NavMeshAgent::destination() const {
  if (!m_System) return transform().position();
  return m_System->world().state(m_System->AgentId(*this)).destination;
}

void NavMeshAgent::ResetPath() {
  if (m_System) m_System->world().ResetPath(m_System->AgentId(*this));
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (!m_System) {
    // A disabled agent is put exactly at `position`, with no mesh search and no offset.
    transform().set_position(position);
    return false;
  }
  m_System->SyncAgent(*this);
  // The world works at mesh height while the entity's origin sits m_BaseOffset above it: with an
  // offset of 1, warping to y = 5 asks for mesh height 4.
  const bool placed = m_System->world().Warp(m_System->AgentId(*this), position - glm::vec3(0, m_BaseOffset, 0));
  // Runs whether or not a mesh point was found, so the entity is updated in both cases.
  m_System->WriteBack(*this, /*force=*/true);
  return placed;
}

void NavMeshAgent::set_isStopped(bool stopped) {
  // Stored even while disabled, when there is no world to tell.
  m_IsStopped = stopped;
  if (m_System) m_System->world().SetStopped(m_System->AgentId(*this), stopped);
}

bool NavMeshAgent::isOnNavMesh() const {
  if (!m_System) return false;
  // Unlike the other state queries, this one may trigger a build, so the answer doesn't come from
  // before the mesh existed.
  m_System->EnsureBuilt();
  return m_System->world().state(m_System->AgentId(*this)).isOnNavMesh;
}

bool NavMeshAgent::hasPath() const {
  return m_System && m_System->world().state(m_System->AgentId(*this)).hasPath;
}

bool NavMeshAgent::pathPending() const {
  return m_System && m_System->world().state(m_System->AgentId(*this)).pathPending;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (!m_System) return NavMeshPathStatus::Invalid;
  return ToPublic(m_System->world().state(m_System->AgentId(*this)).pathStatus);
}

float NavMeshAgent::remainingDistance() const {
  // 0 also means disabled or without a path, so it doesn't prove arrival by itself.
  return m_System ? m_System->world().RemainingDistance(m_System->AgentId(*this)) : 0.0f;
}

glm::vec3 NavMeshAgent::velocity() const {
  return m_System ? m_System->world().state(m_System->AgentId(*this)).velocity : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::pathEndPosition() const {
  if (!m_System) return transform().position();
  // Adds back the offset that Warp subtracts, giving the height of the entity's origin.
  return m_System->world().PathEndPosition(m_System->AgentId(*this)) + glm::vec3(0, m_BaseOffset, 0);
}

void NavMeshAgent::GetPathCorners(std::vector<glm::vec3>& corners) const {
  corners.clear();
  if (!m_System) return;
  corners.resize(navigation::NavWorld::k_MaxReportedCorners);
  const int n = m_System->world().GetPathCorners(m_System->AgentId(*this), corners);
  corners.resize(static_cast<std::size_t>(n));
}

NavMeshPath NavMeshAgent::path() const {
  NavMeshPath result;
  GetPathCorners(result.corners);
  // The state's status starts as Complete even before any path exists, so hasPath decides first.
  result.status = hasPath() ? pathStatus() : NavMeshPathStatus::Invalid;
  return result;
}

}  // namespace host
