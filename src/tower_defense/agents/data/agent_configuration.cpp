/*
 * Describes the agent configuration asset to the type registry: its base and the three fields that
 * can be set in data, each bound by name to its member.
 */
#include "tower_defense/agents/data/agent_configuration.h"

#include "host/content/type_registry.h"
#include "tower_defense/agents/agent.h"

namespace TowerDefense::Agents::Data {

void AgentConfiguration::Register(host::TypeRegistry& registry) {
  registry.Type<AgentConfiguration>("TowerDefense.Agents.Data.AgentConfiguration")
      .Base<host::DataAsset>()
      .Field("agentName", &AgentConfiguration::agentName)
      .Field("agentDescription", &AgentConfiguration::agentDescription)
      .Field("agentPrefab", &AgentConfiguration::agentPrefab);
}

}  // namespace TowerDefense::Agents::Data
