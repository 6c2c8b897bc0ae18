#pragma once
// SpawnInstruction: one enemy of a wave — which kind, how long after the wave's previous spawn (for
// the first: after the wave starts), and the node it is placed in and sets out from.

#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace TowerDefense::Agents::Data {
class AgentConfiguration;
}
namespace TowerDefense::Nodes {
class Node;
}

namespace TowerDefense::Level {

struct SpawnInstruction {
  static void Register(host::TypeRegistry& registry);

  host::Ref<Agents::Data::AgentConfiguration> agentConfiguration;
  float delayToSpawn = 0.0f;  // seconds of game time
  host::Ref<Nodes::Node> startingNode;
};

}  // namespace TowerDefense::Level
