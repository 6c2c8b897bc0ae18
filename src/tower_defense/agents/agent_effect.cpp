/*
 * Gives effects a cached reference to the agent on their own entity, found on creation or on a
 * later LazyLoad.
 */
#include "tower_defense/agents/agent_effect.h"

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "tower_defense/agents/agent.h"

namespace TowerDefense::Agents {

void AgentEffect::Register(host::TypeRegistry& registry) {
  registry.Type<AgentEffect>("TowerDefense.Agents.AgentEffect").Base<host::Behaviour>();
}

Agent* AgentEffect::agent() const { return m_Agent.Get(); }

void AgentEffect::Awake() { LazyLoad(); }

void AgentEffect::LazyLoad() {
  // Searches only while the reference is empty, so derived kinds can call this before each use at
  // little cost.
  if (!m_Agent) m_Agent = GetComponent<Agent>();
}

}  // namespace TowerDefense::Agents
