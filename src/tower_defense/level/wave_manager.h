#pragma once
// WaveManager: runs the level's waves in order, each starting when the previous one completes, and
// raises `spawningCompleted` once the last has completed and no wave has a spawn still to come (a
// timed wave can complete before its last spawn). Sits on the level manager's entity.
//
// StartWaves acts once: later calls (a wave manager that starts on creation in a level whose level
// manager starts it too) are ignored. `hasCompletedSpawning` lets a level manager created after the
// waves already ended learn of it.

#include <vector>

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace TowerDefense::Level {

class Wave;

class WaveManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  bool startWavesOnAwake = false;
  std::vector<host::Ref<Wave>> waves;

  host::Event<> waveChanged;        // a wave has just started
  host::Event<> spawningCompleted;  // every wave has completed and made its last spawn

  // 1-based number of the current wave; stays on the last wave once they have all run.
  int waveNumber() const { return m_CurrentIndex + 1; }
  int totalWaves() const { return static_cast<int>(waves.size()); }
  float waveProgress() const;
  bool hasCompletedSpawning() const { return m_SpawningCompleted; }

  virtual void StartWaves();
  // Starts the next wave now, while the current one spawns on; false before the waves started and
  // on the last wave.
  bool StartNextWaveEarly();
  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void NextWave();
  virtual void InitCurrentWave();
  virtual void SafelyCallSpawningCompleted();

  int m_CurrentIndex = 0;

 private:
  // The chain of waves has ended: complete now, or once the waves still spawning are done.
  void OnLastWaveCompleted();
  void OnWaveFinishedSpawning();
  bool AllWavesFinishedSpawning() const;
  void UnsubscribeFromWaves();

  bool m_WavesStarted = false;
  bool m_LastWaveCompleted = false;
  bool m_SpawningCompleted = false;
  std::vector<host::Ref<Wave>> m_ListenedWaves;  // waves whose spawningFinished we listen to
};

}  // namespace TowerDefense::Level
