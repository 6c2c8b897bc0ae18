/*
 * Works through a list of spawn instructions, with m_CurrentIndex marking the one due. Init starts
 * a timer whose callback is SpawnCurrent. That spawns the current agent and asks TrySetupNextSpawn
 * to advance the index, which either sets the timer to the next delay or spawns again at once.
 * When no instruction is left, the wave reports its end and stops the timer.
 */
#include "tower_defense/level/wave.h"

#include "core/extensions/ilist_extensions.h"
#include "core/utilities/poolable.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/agents/data/agent_configuration.h"
#include "tower_defense/nodes/node.h"

namespace TowerDefense::Level {

namespace IListExtensions = Core::Extensions::IListExtensions;

void Wave::Register(host::TypeRegistry& registry) {
  registry.Type<Wave>("TowerDefense.Level.Wave")
      .Base<host::Behaviour>()
      .Field("spawnInstructions", &Wave::spawnInstructions);
}

float Wave::progress() const {
  if (spawnInstructions.empty()) return 1.0f;
  return static_cast<float>(m_CurrentIndex) / static_cast<float>(spawnInstructions.size());
}

void Wave::Init() {
  if (spawnInstructions.empty()) {
    host::Log::Warning("[LEVEL] Empty Wave");
    MarkSpawningFinished();
    SafelyBroadcastWaveCompletedEvent();
    return;
  }
  // A second Init must not leave the old timer in the active list.
  if (m_SpawnTimer) StopTimer(*m_SpawnTimer);
  m_SpawnTimer.emplace(spawnInstructions.front().delayToSpawn, [this] { SpawnCurrent(); });
  StartTimer(*m_SpawnTimer);
}

void Wave::SpawnCurrent() {
  Spawn();
  if (TrySetupNextSpawn()) return;
  // Comes before the completion event, so a listener to waveCompleted already reads
  // hasFinishedSpawning() as true.
  MarkSpawningFinished();
  SafelyBroadcastWaveCompletedEvent();
  // Moves the index past the end: with three instructions progress() becomes 3/3, and the range
  // check in Spawn makes a further call do nothing.
  m_CurrentIndex = static_cast<int>(spawnInstructions.size());
  if (m_SpawnTimer) StopTimer(*m_SpawnTimer);
}

void Wave::Spawn() {
  if (m_CurrentIndex < 0 || m_CurrentIndex >= static_cast<int>(spawnInstructions.size())) return;
  const SpawnInstruction& instruction = spawnInstructions[static_cast<std::size_t>(m_CurrentIndex)];
  SpawnAgent(instruction.agentConfiguration.Get(), instruction.startingNode.Get());
}

bool Wave::TrySetupNextSpawn() {
  if (!IListExtensions::Next(spawnInstructions, m_CurrentIndex, false)) return false;
  const float delay = spawnInstructions[static_cast<std::size_t>(m_CurrentIndex)].delayToSpawn;
  if (delay > 0.0f) {
    // The repeating timer restarts from 0 after this callback, so the next spawn comes `delay`
    // after this one.
    if (m_SpawnTimer) m_SpawnTimer->SetTime(delay);
  } else {
    // Recurses in the same frame: with delays 1, 0, 0 one firing of the timer spawns all three
    // agents, and the innermost call ends the wave.
    SpawnCurrent();
  }
  // Also true when the nested call has ended the wave, so the outer SpawnCurrent does not complete
  // it again.
  return true;
}

void Wave::SpawnAgent(Agents::Data::AgentConfiguration* agentConfig, Nodes::Node* node) {
  Agents::Agent* prefab = agentConfig ? agentConfig->agentPrefab.Get() : nullptr;
  if (!prefab || !node) {
    host::Log::Warning("[LEVEL] Wave \"{}\": spawn instruction {} has no {}; skipped", entity().name(), m_CurrentIndex,
                       !prefab ? "agent template" : "starting node");
    // Only this agent is lost; the caller still moves on to the next instruction.
    return;
  }
  const glm::vec3 spawnPoint = node->GetRandomPointInNodeArea();
  host::Entity& instance = Core::Utilities::Poolable::TryGetPoolable(prefab->entity());
  Agents::Agent* agent = instance.GetComponent<Agents::Agent>();
  if (!agent) return;
  agent->transform().set_position(spawnPoint);
  agent->Initialize();
  agent->SetNode(node);
  // Set last, so the agent ends up turned the way its node is, whatever the calls above did to its
  // rotation.
  agent->transform().set_rotation(node->transform().rotation());
}

void Wave::SafelyBroadcastWaveCompletedEvent() { waveCompleted.SafelyRaise(); }

void Wave::MarkSpawningFinished() {
  if (m_HasFinishedSpawning) return;
  // Set before the event is raised, so a listener that leads back here cannot raise it twice.
  m_HasFinishedSpawning = true;
  spawningFinished.SafelyRaise();
}

}  // namespace TowerDefense::Level
