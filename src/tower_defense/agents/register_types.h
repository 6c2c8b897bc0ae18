#pragma once

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Agents {
// Registers the agents, their home-base attacker and effects, and AgentConfiguration (and the
// health, node and navigation types they build on). Safe to call more than once.
void RegisterAgentsTypes(host::TypeRegistry& registry);
}  // namespace TowerDefense::Agents
