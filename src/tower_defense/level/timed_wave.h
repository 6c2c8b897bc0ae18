#pragma once
// TimedWave: a wave that hands over to the next one `timeToNextWave` seconds after it starts,
// whether or not all its agents are out; the spawns still pending carry on meanwhile, so waves
// overlap. Its `spawningFinished` still waits for its last spawn.

#include "tower_defense/level/wave.h"

namespace TowerDefense::Level {

class TimedWave : public Wave {
 public:
  static void Register(host::TypeRegistry& registry);

  float timeToNextWave = 10.0f;  // seconds of game time from Init to waveCompleted

  // The wave timer's progress; 0 before the wave starts.
  float progress() const override;
  void Init() override;

 protected:
  void SpawnCurrent() override;

  std::optional<Core::Utilities::Timer> m_WaveTimer;
};

}  // namespace TowerDefense::Level
