/*
 * Runs a second timer beside the inherited spawn timer, so the handover to the next wave depends
 * on time and not on the last spawn.
 */
#include "tower_defense/level/timed_wave.h"

#include "host/content/type_registry.h"

namespace TowerDefense::Level {

void TimedWave::Register(host::TypeRegistry& registry) {
  registry.Type<TimedWave>("TowerDefense.Level.TimedWave")
      .Base<Wave>()
      .Field("timeToNextWave", &TimedWave::timeToNextWave);
}

float TimedWave::progress() const { return m_WaveTimer ? m_WaveTimer->normalizedProgress() : 0.0f; }

void TimedWave::Init() {
  Wave::Init();
  // Wave::Init has already completed an empty wave; a timer started here would raise waveCompleted
  // a second time.
  if (spawnInstructions.empty()) return;
  if (m_WaveTimer) StopTimer(*m_WaveTimer);
  m_WaveTimer.emplace(timeToNextWave, [this] { SafelyBroadcastWaveCompletedEvent(); });
  StartTimer(*m_WaveTimer);
}

void TimedWave::SpawnCurrent() {
  Spawn();
  if (TrySetupNextSpawn()) return;
  // Completion belongs to the wave timer; only the spawning ends here.
  if (m_SpawnTimer) StopTimer(*m_SpawnTimer);
  MarkSpawningFinished();
}

}  // namespace TowerDefense::Level
