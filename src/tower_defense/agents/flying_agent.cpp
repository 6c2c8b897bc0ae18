/*
 * Steps a flying agent through its path states. PathUpdate picks the step: on a blocked path the
 * agent walks to the end of the partial path, then navigation goes off and PushingThrough moves
 * the transform itself until CanLand accepts the ground below. m_CurrentWaitTime, refilled on
 * take-off, carries the landing countdown from step to step.
 */
#include "tower_defense/agents/flying_agent.h"

#include <glm/glm.hpp>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/time.h"
#include "host/navigation/nav_mesh.h"
#include "host/navigation/nav_mesh_agent.h"

namespace TowerDefense::Agents {

namespace {
// How far (sideways) the walkable ground found under a flying agent may lie for it to land there.
constexpr float k_LandingTolerance = 0.1f;
}  // namespace

void FlyingAgent::Register(host::TypeRegistry& registry) {
  registry.Type<FlyingAgent>("TowerDefense.Agents.FlyingAgent").Base<Agent>();
}

void FlyingAgent::PathUpdate() {
  switch (state()) {
    case State::OnCompletePath: OnCompletePathUpdate(); break;
    case State::OnPartialPath: OnPartialPathUpdate(); break;
    case State::PushingThrough: PushingThrough(); break;
    case State::Attacking:
    case State::PathComplete: break;
  }
}

void FlyingAgent::OnPartialPathUpdate() {
  if (!isPathBlocked()) {
    set_state(State::OnCompletePath);
    return;
  }
  if (!isAtDestination()) return;
  // Navigation goes off before the state changes, so PushingThrough alone moves the agent.
  if (host::NavMeshAgent* nav = navMeshNavMeshAgent()) nav->set_enabled(false);
  m_CurrentWaitTime = m_WaitTime;
  set_state(State::PushingThrough);
}

void FlyingAgent::PushingThrough() {
  const float dt = host::Time::deltaTime();
  m_CurrentWaitTime -= dt;
  host::NavMeshAgent* nav = navMeshNavMeshAgent();
  transform().LookAt(m_Destination, glm::vec3(0.0f, 1.0f, 0.0f));
  const float speed = nav ? nav->speed() : 0.0f;
  transform().set_position(transform().position() + transform().forward() * speed * dt);
  // With a wait of 0.5 and steps of 0.2 the countdown runs 0.3, 0.1, -0.1, so the third step tests
  // the ground; a failed test starts a full wait again.
  if (m_CurrentWaitTime > 0.0f) return;
  if (!CanLand()) {
    m_CurrentWaitTime = m_WaitTime;
    return;
  }
  // Navigation has to be back on before the new route is requested, and the next state depends on
  // that route.
  if (nav) nav->set_enabled(true);
  NavigateTo(m_Destination);
  set_state(isPathBlocked() ? State::OnPartialPath : State::OnCompletePath);
}

bool FlyingAgent::CanLand() const {
  const glm::vec3 position = transform().position();
  const host::NavMeshAgent* nav = navMeshNavMeshAgent();
  const float reach = nav ? nav->height() : 2.0f;
  host::NavMeshHit hit;
  if (!host::NavMesh::SamplePosition(position, hit, reach, navMeshMask())) return false;
  // Ground under the agent, not the edge of the hole it is flying over.
  const glm::vec2 sideways(hit.position.x - position.x, hit.position.z - position.z);
  return glm::length(sideways) <= k_LandingTolerance;
}

}  // namespace TowerDefense::Agents

