/*
 * Steps through the waves as a chain of events: starting a wave subscribes NextWave to its
 * waveCompleted, and that handler moves m_CurrentIndex on and starts the following wave. Waves
 * already left behind may still be spawning, so each started wave stays in m_ListenedWaves until
 * the manager completes or is destroyed. The end is therefore tested from both sides, when the
 * chain runs out and when a wave makes its last spawn.
 */
#include "tower_defense/level/wave_manager.h"

#include <algorithm>

#include "core/extensions/ilist_extensions.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "tower_defense/level/wave.h"

namespace TowerDefense::Level {

namespace IListExtensions = Core::Extensions::IListExtensions;

void WaveManager::Register(host::TypeRegistry& registry) {
  registry.Type<WaveManager>("TowerDefense.Level.WaveManager")
      .Base<host::Behaviour>()
      .Field("startWavesOnAwake", &WaveManager::startWavesOnAwake)
      .Field("waves", &WaveManager::waves);
}

float WaveManager::waveProgress() const {
  if (m_CurrentIndex < 0 || m_CurrentIndex >= totalWaves()) return 0.0f;
  const Wave* wave = waves[static_cast<std::size_t>(m_CurrentIndex)].Get();
  return wave ? wave->progress() : 0.0f;
}

void WaveManager::StartWaves() {
  if (m_WavesStarted) return;
  m_WavesStarted = true;
  if (waves.empty()) {
    host::Log::Warning("[LEVEL] No Waves on wave manager. Calling spawningCompleted");
    OnLastWaveCompleted();
    return;
  }
  InitCurrentWave();
}

void WaveManager::Awake() {
  if (startWavesOnAwake) StartWaves();
}

void WaveManager::OnDestroy() {
  if (m_WavesStarted && m_CurrentIndex >= 0 && m_CurrentIndex < totalWaves())
    if (Wave* current = waves[static_cast<std::size_t>(m_CurrentIndex)].Get())
      current->waveCompleted.Unsubscribe(this, &WaveManager::NextWave);
  UnsubscribeFromWaves();
}

// Dropping the subscription first keeps a wave cut short by StartNextWaveEarly from advancing the
// chain again when it completes later.
void WaveManager::NextWave() {
  if (Wave* current = waves[static_cast<std::size_t>(m_CurrentIndex)].Get())
    current->waveCompleted.Unsubscribe(this, &WaveManager::NextWave);
  if (IListExtensions::Next(waves, m_CurrentIndex, false)) InitCurrentWave();
  else OnLastWaveCompleted();
}

bool WaveManager::StartNextWaveEarly() {
  // With three waves, index 2 gives 2 + 1 >= 3 and is refused, so an early call cannot end the
  // chain.
  if (!m_WavesStarted || m_LastWaveCompleted || m_CurrentIndex + 1 >= totalWaves()) return false;
  NextWave();
  return true;
}

void WaveManager::InitCurrentWave() {
  Wave* wave = waves[static_cast<std::size_t>(m_CurrentIndex)].Get();
  if (!wave) {
    host::Log::Warning("[LEVEL] Wave {} of wave manager \"{}\" is missing; skipped", m_CurrentIndex + 1,
                       entity().name());
    waveChanged.SafelyRaise();
    NextWave();
    return;
  }
  // Subscribing has to come before Init, since an empty wave completes inside it and NextWave then
  // runs nested. The outer call still raises waveChanged afterwards, when m_CurrentIndex may
  // already name a later wave.
  wave->waveCompleted.Subscribe(this, &WaveManager::NextWave);
  // A wave that appears twice in the list gets a single spawningFinished subscription.
  if (std::find(m_ListenedWaves.begin(), m_ListenedWaves.end(), host::Ref<Wave>(wave)) == m_ListenedWaves.end()) {
    wave->spawningFinished.Subscribe(this, &WaveManager::OnWaveFinishedSpawning);
    m_ListenedWaves.emplace_back(wave);
  }
  wave->Init();
  waveChanged.SafelyRaise();
}

void WaveManager::SafelyCallSpawningCompleted() { spawningCompleted.SafelyRaise(); }

void WaveManager::OnLastWaveCompleted() {
  m_LastWaveCompleted = true;
  OnWaveFinishedSpawning();
}

void WaveManager::OnWaveFinishedSpawning() {
  if (!m_LastWaveCompleted || m_SpawningCompleted || !AllWavesFinishedSpawning()) return;
  // Set before raising, so a handler that reads hasCompletedSpawning sees true and a nested call
  // returns at once.
  m_SpawningCompleted = true;
  UnsubscribeFromWaves();
  SafelyCallSpawningCompleted();
}

bool WaveManager::AllWavesFinishedSpawning() const {
  return std::all_of(m_ListenedWaves.begin(), m_ListenedWaves.end(), [](const host::Ref<Wave>& wave) {
    // A wave destroyed before its last spawn has nothing more to send.
    return !wave || wave->hasFinishedSpawning();
  });
}

void WaveManager::UnsubscribeFromWaves() {
  for (const host::Ref<Wave>& ref : m_ListenedWaves)
    if (Wave* wave = ref.Get()) wave->spawningFinished.Unsubscribe(this, &WaveManager::OnWaveFinishedSpawning);
  m_ListenedWaves.clear();
}

}  // namespace TowerDefense::Level
