#pragma once
// Wave: spawns its instructions one after another on a repeating game-time timer. The first spawn
// comes `delayToSpawn` after Init (0.1 s when that is 0 or less); each later one its own delay
// after the frame of the previous spawn, or in the same frame when its delay is 0 or less. The
// timer drops overshoot, so frame rounding adds up. The wave completes in the frame of its last
// spawn; an empty wave completes inside Init. A wave is used once: its index is never rewound.
//
// Two events: `waveCompleted` hands over to the next wave (a timed wave raises it on its own
// clock); `spawningFinished` is raised once, right after the wave's last spawn, so the wave
// manager can tell when no agent of any wave is still to come.

#include <optional>
#include <vector>

#include "core/utilities/timed_behaviour.h"
#include "core/utilities/timer.h"
#include "host/core/event.h"
#include "tower_defense/level/spawn_instruction.h"

namespace TowerDefense::Level {

class Wave : public Core::Utilities::TimedBehaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  std::vector<SpawnInstruction> spawnInstructions;

  host::Event<> waveCompleted;
  host::Event<> spawningFinished;

  // Instructions spawned over instructions in all: 0, 1/3, 2/3 while spawning, 1 when done. An
  // empty wave reads 1.
  virtual float progress() const;
  // Starts the wave. Calling it again restarts the spawn timer at the current instruction.
  virtual void Init();

  // True once the last instruction has spawned (an empty wave: once Init has run).
  bool hasFinishedSpawning() const { return m_HasFinishedSpawning; }

 protected:
  virtual void SpawnCurrent();
  virtual void SpawnAgent(Agents::Data::AgentConfiguration* agentConfig, Nodes::Node* node);

  void Spawn();
  bool TrySetupNextSpawn();
  void SafelyBroadcastWaveCompletedEvent();
  void MarkSpawningFinished();

  int m_CurrentIndex = 0;
  std::optional<Core::Utilities::RepeatingTimer> m_SpawnTimer;

 private:
  bool m_HasFinishedSpawning = false;
};

}  // namespace TowerDefense::Level
