/*
 * Carries an agent along a chain of nodes, from being put into play to being returned to its pool.
 * Initialize readies and counts it, and each GetNextNode call for the current node then picks the
 * following node, whose random point becomes the stored destination. Update runs the concrete
 * kind's path handler first, then repairs the case of an agent left without a path. Remove undoes
 * what Initialize set up, and the counted and removed flags keep the two balanced across pooled
 * lives.
 */
#include "tower_defense/agents/agent.h"

#include <glm/gtx/norm.hpp>

#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/navigation/nav_mesh_agent.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/nodes/node.h"

namespace TowerDefense::Agents {

std::string_view ToString(Agent::State state) {
  switch (state) {
    case Agent::State::OnCompletePath: return "OnCompletePath";
    case Agent::State::OnPartialPath: return "OnPartialPath";
    case Agent::State::Attacking: return "Attacking";
    case Agent::State::PushingThrough: return "PushingThrough";
    case Agent::State::PathComplete: return "PathComplete";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

void Agent::Register(host::TypeRegistry& registry) {
  registry.Enum<State>("TowerDefense.Agents.Agent.State", {{"OnCompletePath", State::OnCompletePath},
                                                           {"OnPartialPath", State::OnPartialPath},
                                                           {"Attacking", State::Attacking},
                                                           {"PushingThrough", State::PushingThrough},
                                                           {"PathComplete", State::PathComplete}});
  registry.Type<Agent>("TowerDefense.Agents.Agent")
      .Base<ActionGameFramework::Health::Targetable>()
      .Field("appliedEffectOffset", &Agent::appliedEffectOffset)
      .Field("appliedEffectScale", &Agent::appliedEffectScale);
}

// The event is built on the first call, so subscribing does not depend on the order in which
// static objects are initialised.
host::Event<Agent*>& Agent::enteredPlay() {
  static host::Event<Agent*> event;
  return event;
}

host::NavMeshAgent* Agent::navMeshNavMeshAgent() const { return m_NavMeshAgent.Get(); }

void Agent::set_navMeshNavMeshAgent(host::NavMeshAgent* agent) { m_NavMeshAgent = agent; }

int Agent::navMeshMask() const {
  const host::NavMeshAgent* nav = m_NavMeshAgent.Get();
  return nav ? nav->areaMask() : host::NavMesh::AllAreas;
}

Nodes::Node* Agent::currentNode() const { return m_CurrentNode.Get(); }

glm::vec3 Agent::velocity() const {
  const host::NavMeshAgent* nav = m_NavMeshAgent.Get();
  return nav ? nav->velocity() : glm::vec3(0.0f);
}

void Agent::Awake() {
  Targetable::Awake();
  LazyLoad();
  // Navigation stays off until the agent is put into play.
  if (host::NavMeshAgent* nav = m_NavMeshAgent.Get()) nav->set_enabled(false);
}

void Agent::Remove() {
  Targetable::Remove();
  // Once per life: a second removal (nothing should cause one) must neither uncount the agent
  // again nor hand it to its pool twice.
  if (m_Removed) return;
  m_Removed = true;
  if (m_Counted) {
    m_Counted = false;
    if (Level::LevelManager* levelManager = m_LevelManager.Get()) levelManager->DecrementNumberOfEnemies();
  }
  if (host::NavMeshAgent* nav = m_NavMeshAgent.Get()) {
    // Stopping is requested only while navigation is enabled, so it has to come before the
    // switch-off.
    if (nav->enabled()) nav->set_isStopped(true);
    nav->set_enabled(false);
  }
  // Last, because the entity may be handed back for reuse here; nothing of this life may be
  // touched afterwards.
  Core::Utilities::Poolable::TryPool(entity());
}

bool Agent::isPathBlocked() const {
  const host::NavMeshAgent* nav = m_NavMeshAgent.Get();
  return nav && nav->pathStatus() == host::NavMeshPathStatus::Partial;
}

bool Agent::isAtDestination() const {
  const host::NavMeshAgent* nav = m_NavMeshAgent.Get();
  return nav && nav->remainingDistance() <= nav->stoppingDistance();
}

void Agent::SetNode(Nodes::Node* node) { m_CurrentNode = node; }

void Agent::Initialize() {
  ResetPositionData();
  LazyLoad();
  configuration.SetHealth(configuration.maxHealth);
  m_State = isPathBlocked() ? State::OnPartialPath : State::OnCompletePath;
  if (host::NavMeshAgent* nav = m_NavMeshAgent.Get()) {
    nav->set_enabled(true);
    nav->set_isStopped(false);
  }
  // Cleared before enteredPlay is raised, so a listener that removes the agent at once still gets
  // a full removal.
  m_Removed = false;
  if (Level::LevelManager* levelManager = m_LevelManager.Get()) {
    // Counted once per life even if Initialize runs twice.
    if (!m_Counted) levelManager->IncrementNumberOfEnemies();
    m_Counted = true;
  }
  enteredPlay().SafelyRaise(this);
}

void Agent::GetNextNode(Nodes::Node* currentlyEnteredNode) {
  // If both are null the comparison passes, and the call ends in the error below.
  if (currentlyEnteredNode != m_CurrentNode.Get()) return;
  Nodes::Node* node = m_CurrentNode.Get();
  if (!node) {
    host::Log::Error("Cannot find current node");
    return;
  }
  if (Nodes::Node* next = node->GetNextNode()) {
    // The node must be set first, because MoveToNode takes its point from the current node.
    SetNode(next);
    MoveToNode();
    return;
  }
  if (host::NavMeshAgent* nav = m_NavMeshAgent.Get(); nav && nav->enabled()) nav->set_isStopped(true);
  HandleDestinationReached();
}

void Agent::MoveToNode() {
  const Nodes::Node* node = m_CurrentNode.Get();
  if (!node) return;
  glm::vec3 point = node->GetRandomPointInNodeArea();
  // Only x and z of the random point are kept: with the node at height 2, (3, 0, 5) becomes (3, 2,
  // 5).
  point.y = node->transform().position().y;
  // Stored even when NavigateTo makes no request because the agent is off the mesh; Update asks
  // for this point again once it is on it.
  m_Destination = point;
  NavigateTo(point);
}

void Agent::HandleDestinationReached() {
  // Set before the event, so listeners already see PathComplete.
  m_State = State::PathComplete;
  destinationReached.Raise(m_CurrentNode.Get());
}

void Agent::Update() {
  PathUpdate();
  host::NavMeshAgent* nav = m_NavMeshAgent.Get();
  if (!nav || !nav->enabled() || !nav->isOnNavMesh() || nav->hasPath() || nav->pathPending()) return;
  // Standing without a path: move on if this is the destination and a next node exists (asking the
  // node has its side effects; GetNextNode asks once more), else ask for the path again.
  Nodes::Node* node = m_CurrentNode.Get();
  const float stopping = nav->stoppingDistance();
  // Both sides are squared to avoid a root: with a stopping distance of 0.5, an agent 0.4 away
  // passes, as 0.16 < 0.25.
  if (node && glm::distance2(transform().position(), m_Destination) < stopping * stopping && node->GetNextNode())
    GetNextNode(node);
  else
    nav->SetDestination(m_Destination);
}

void Agent::NavigateTo(glm::vec3 nextPoint) {
  LazyLoad();
  host::NavMeshAgent* nav = m_NavMeshAgent.Get();
  if (nav && nav->isOnNavMesh()) nav->SetDestination(nextPoint);
}

void Agent::LazyLoad() {
  if (!m_NavMeshAgent) {
    m_NavMeshAgent = GetComponent<host::NavMeshAgent>();
    // Read only when the component is first found, so later calls cannot take a slowed speed for
    // the original one.
    if (const host::NavMeshAgent* nav = m_NavMeshAgent.Get()) m_OriginalMovementSpeed = nav->speed();
  }
  if (!m_LevelManager) m_LevelManager = Level::LevelManager::instance();
}

// Handles one direction only; nothing here returns the state to OnCompletePath.
void Agent::OnCompletePathUpdate() {
  if (isPathBlocked()) m_State = State::OnPartialPath;
}

}  // namespace TowerDefense::Agents
