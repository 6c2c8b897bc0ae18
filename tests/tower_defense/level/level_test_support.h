#pragma once
// Small stand-ins for the level tests: an intro that completes when told, a wave that finishes when
// told, and waves that record their spawns instead of placing agents.

#include <vector>

#include "host/core/time.h"
#include "tower_defense/level/level_intro.h"
#include "tower_defense/level/timed_wave.h"
#include "tower_defense/level/wave.h"

namespace level_test {

struct ManualIntro : TowerDefense::Level::LevelIntro {
  void Complete() { SafelyCallIntroCompleted(); }
};

// A wave whose spawning ends when the test says so.
struct ManualWave : TowerDefense::Level::Wave {
  void Init() override {}
  void Finish() {
    MarkSpawningFinished();
    SafelyBroadcastWaveCompletedEvent();
  }
};

struct Spawn {
  std::uint64_t frame;
  float progress;  // the wave's progress while it spawns
};

// A wave of kind W that records each spawn (frame and progress) instead of placing an agent.
template <typename W>
struct Recording : W {
  std::vector<Spawn> spawns;
  std::vector<std::uint64_t> Frames() const {
    std::vector<std::uint64_t> frames;
    for (const Spawn& spawn : spawns) frames.push_back(spawn.frame);
    return frames;
  }

 protected:
  void SpawnAgent(TowerDefense::Agents::Data::AgentConfiguration*, TowerDefense::Nodes::Node*) override {
    spawns.push_back({host::Time::frameCount(), this->progress()});
  }
};

// Instructions with the given delays (no agent: the recording waves do not spawn one).
inline std::vector<TowerDefense::Level::SpawnInstruction> Delays(std::initializer_list<float> delays) {
  std::vector<TowerDefense::Level::SpawnInstruction> instructions;
  for (float delay : delays) instructions.push_back({nullptr, delay, nullptr});
  return instructions;
}

}  // namespace level_test
