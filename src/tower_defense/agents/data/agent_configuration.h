#pragma once
// AgentConfiguration: a data asset naming one kind of enemy for the waves — its name, description
// and the agent template that spawning instantiates (through its pool when it has one).

#include <string>

#include "host/content/data_asset.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Agents {
class Agent;
}

namespace TowerDefense::Agents::Data {

class AgentConfiguration : public host::DataAsset {
 public:
  static void Register(host::TypeRegistry& registry);

  std::string agentName;
  std::string agentDescription;
  host::Ref<Agent> agentPrefab;  // the Agent on a template's root
};

}  // namespace TowerDefense::Agents::Data
