/*
 * Lets a walking agent fight its way through towers that cut its path short. On a partial path the
 * weapon's sensor is placed at the path's end to find the tower there; once that tower is within
 * reach, the agent stops and its weapon is switched on. When the target is gone, the weapon goes
 * off and the agent heads for its node again. The target reference and its `removed` subscription
 * change together in SetTargetTower.
 */
#include "tower_defense/agents/attacking_agent.h"

#include <glm/glm.hpp>

#include "core/health/damageable_behaviour.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/transform.h"
#include "host/navigation/nav_mesh_agent.h"
#include "tower_defense/agents/i_agent_weapon.h"

namespace TowerDefense::Agents {

void AttackingAgent::Register(host::TypeRegistry& registry) {
  registry.Type<AttackingAgent>("TowerDefense.Agents.AttackingAgent").Base<Agent>();
}

void AttackingAgent::Initialize() {
  Agent::Initialize();
  if (IAgentWeapon* weapon = LazyLoadWeapon()) {
    weapon->Initialize(configuration.alignmentProvider());
    // The weapon stays off while walking; OnPartialPathUpdate turns it on.
    SetWeaponEnabled(false);
  }
}

void AttackingAgent::Remove() {
  Agent::Remove();
  // Ends the subscription to the tower, so its later removal does not call into an agent that has
  // left play.
  SetTargetTower(nullptr);
  SetWeaponEnabled(false);
}

void AttackingAgent::PathUpdate() {
  switch (state()) {
    case State::OnCompletePath: OnCompletePathUpdate(); break;
    case State::OnPartialPath: OnPartialPathUpdate(); break;
    case State::Attacking: AttackingUpdate(); break;
    case State::PushingThrough:
    case State::PathComplete: break;
  }
}

void AttackingAgent::OnPartialPathUpdate() {
  if (!isPathBlocked()) {
    set_state(State::OnCompletePath);
    return;
  }
  IAgentWeapon* weapon = LazyLoadWeapon();
  host::NavMeshAgent* nav = navMeshNavMeshAgent();
  if (!weapon || !nav) return;  // nothing to attack with: walk the partial path
  host::Transform* sensor = weapon->sensorTransform();
  // The path ends where the way is blocked, so searching from there finds the obstructing tower
  // rather than one beside the agent.
  if (sensor) sensor->set_position(nav->pathEndPosition());

  Core::Health::DamageableBehaviour* closest = GetClosestTower();
  if (closest != m_TargetTower.Get()) SetTargetTower(closest);
  Core::Health::DamageableBehaviour* tower = m_TargetTower.Get();
  if (!tower) return;

  // Strict comparison: with a radius of 6, a tower 5 away is attacked, while one exactly 6 away
  // lets the agent walk on.
  if (weapon->effectRadius() > glm::distance(transform().position(), tower->transform().position())) {
    auto* weaponBehaviour = dynamic_cast<host::Behaviour*>(weapon);
    if (weaponBehaviour && !weaponBehaviour->enabled()) {
      // The search is over, so the sensor returns to the agent before the weapon starts working
      // from it.
      if (sensor) sensor->set_position(transform().position());
      weaponBehaviour->set_enabled(true);
    }
    set_state(State::Attacking);
    nav->set_isStopped(true);
  }
}

void AttackingAgent::AttackingUpdate() {
  // The reference empties when the tower reports its removal through OnTargetTowerDestroyed.
  if (m_TargetTower) return;  // keep attacking
  // Picks a fresh point in the current node, since the agent has yet to reach it.
  MoveToNode();
  if (host::NavMeshAgent* nav = navMeshNavMeshAgent()) nav->set_isStopped(false);
  SetWeaponEnabled(false);
  set_state(isPathBlocked() ? State::OnPartialPath : State::OnCompletePath);
  if (IAgentWeapon* weapon = LazyLoadWeapon())
    if (host::Transform* sensor = weapon->sensorTransform()) sensor->set_position(transform().position());
}

void AttackingAgent::OnTargetTowerDestroyed(Core::Health::DamageableBehaviour* tower) {
  // A report from a tower that is no longer the target leaves the current one alone.
  if (tower && tower == m_TargetTower.Get()) SetTargetTower(nullptr);
}

Core::Health::DamageableBehaviour* AttackingAgent::GetClosestTower() {
  IAgentWeapon* weapon = LazyLoadWeapon();
  return weapon ? weapon->targetTower() : nullptr;
}

IAgentWeapon* AttackingAgent::LazyLoadWeapon() {
  if (!m_AttackAffector) m_AttackAffector = GetComponent<IAgentWeapon>();
  return m_AttackAffector.Get();
}

void AttackingAgent::SetWeaponEnabled(bool enabled) {
  // Enabling belongs to the behaviour, not to the weapon interface, hence the cast. With no weapon
  // loaded the cast gives null and nothing happens.
  if (auto* weaponBehaviour = dynamic_cast<host::Behaviour*>(m_AttackAffector.Get())) weaponBehaviour->set_enabled(enabled);
}

void AttackingAgent::SetTargetTower(Core::Health::DamageableBehaviour* tower) {
  // The old tower must be released before the reference is overwritten, or its subscription could
  // no longer be reached.
  if (Core::Health::DamageableBehaviour* old = m_TargetTower.Get())
    old->removed.Unsubscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
  m_TargetTower = tower;
  if (tower) tower->removed.Subscribe(this, &AttackingAgent::OnTargetTowerDestroyed);
}

}  // namespace TowerDefense::Agents
