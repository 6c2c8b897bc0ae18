/*
 * Registers the agent types together with what they build on. Health, node and navigation types go
 * first, through their own registration functions, and the agents' own set follows.
 */
#include "tower_defense/agents/register_types.h"

#include "action_game_framework/health/register_types.h"
#include "host/content/type_registry.h"
#include "host/navigation/register_navigation_types.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/agents/agent_effect.h"
#include "tower_defense/agents/agent_slower.h"
#include "tower_defense/agents/attacking_agent.h"
#include "tower_defense/agents/data/agent_configuration.h"
#include "tower_defense/agents/flying_agent.h"
#include "tower_defense/agents/home_base_attacker.h"
#include "tower_defense/nodes/register_types.h"

namespace TowerDefense::Agents {

void RegisterAgentsTypes(host::TypeRegistry& registry) {
  ActionGameFramework::Health::RegisterActionGameFrameworkHealthTypes(registry);
  Nodes::RegisterNodesTypes(registry);
  host::RegisterNavigationTypes(registry);
  // The function's own address is the key that identifies this set, so it needs no separate name
  // or flag.
  registry.EnsureRegistered(reinterpret_cast<const void*>(&RegisterAgentsTypes), [](host::TypeRegistry& r) {
    // Agent goes ahead of AttackingAgent and FlyingAgent, which derive from it.
    Agent::Register(r);
    AttackingAgent::Register(r);
    FlyingAgent::Register(r);
    HomeBaseAttacker::Register(r);
    AgentEffect::Register(r);
    AgentSlower::Register(r);
    Data::AgentConfiguration::Register(r);
  });
}

}  // namespace TowerDefense::Agents
