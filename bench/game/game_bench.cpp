// A dragon level's rules per frame: 40 checkpoints and 3 stars watched by the HUD monitor, one of
// them taken out of play and put back every frame, the level manager counting an enemy in and out,
// and the play-state manager alongside. Heap allocations per frame are reported (the checkpoint
// label is rewritten on every change, as the HUD shows it).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/checkpoints/runtime_sets.h"
#include "game/checkpoints/star.h"
#include "game/checkpoints/thing.h"
#include "game/checkpoints/thing_monitor.h"
#include "game/level_manager_new.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/ui/text.h"
#include "play_state/game_manager.h"
#include "play_state/sound_manager.h"
#include "support/allocation_counter.h"

namespace {

constexpr float k_Frame = 1.0f / 60.0f;

void BM_DragonLevelRulesFrame(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::Engine engine;
  ThingRuntimeSet things;
  StarsRuntimeSet stars;
  engine.CreateEntity("PlayState").AddComponent<Kestrane::GameManager>();
  LevelManagerNew& level = engine.CreateEntity("Level").AddComponent<LevelManagerNew>();
  level.IncrementNumberOfEnemies();
  std::vector<Thing*> checkpoints;
  for (int i = 0; i < 40; ++i) {
    Thing& thing = engine.CreateEntity("Checkpoint").AddComponent<Thing>();
    thing.RuntimeSet = &things;
    thing.OnEnable();
    checkpoints.push_back(&thing);
  }
  for (int i = 0; i < 3; ++i) {
    Star& star = engine.CreateEntity("Star").AddComponent<Star>();
    star.RuntimeSet = &stars;
    star.OnEnable();
  }
  host::Entity& hud = engine.CreateEntity("HUD");
  hud.SetActive(false);
  ThingMonitor& monitor = hud.AddComponent<ThingMonitor>();
  monitor.Set = &things;
  monitor.StarSet = &stars;
  monitor.levelTime = 1 << 30;
  monitor.CheckpointsText = &engine.CreateEntity("Checkpoints").AddComponent<host::Text>();
  monitor.StarsText = &engine.CreateEntity("Stars").AddComponent<host::Text>();
  monitor.TimeText = &engine.CreateEntity("Time").AddComponent<host::Text>();
  hud.SetActive(true);
  for (int i = 0; i < 120; ++i) engine.Step(k_Frame);  // warm up: labels and strings at their sizes

  host::Entity& moving = checkpoints.back()->entity();
  bench_support::AllocationScope allocations;
  bool present = true;
  for (auto _ : state) {
    present = !present;
    moving.SetActive(present);
    level.IncrementNumberOfEnemies();
    level.DecrementNumberOfEnemies();
    engine.Step(k_Frame);
  }
  state.counters["allocationsPerFrame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DragonLevelRulesFrame)->Unit(benchmark::kMicrosecond);

// Eight plays of one sound per frame against its cap of seven copies, each copy freed 0.7 s later.
void BM_SoundBurst(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::Engine engine;
  host::AudioClip clip("coin", 0.05f);
  host::Entity& entity = engine.CreateEntity("Sounds");
  entity.SetActive(false);
  Kestrane::SoundManager& sounds = entity.AddComponent<Kestrane::SoundManager>();
  sounds.sfxSource = &engine.CreateEntity("Sfx").AddComponent<host::AudioSource>();
  sounds.coin.clip = &clip;
  entity.SetActive(true);
  engine.Step(k_Frame);
  const auto playedBefore = sounds.sfxSource.Get()->oneShots().total();
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    for (int i = 0; i < 8; ++i) sounds.PlaySound(sounds.coin);
    engine.Step(k_Frame);
  }
  const auto iterations = static_cast<double>(state.iterations());
  // A copy plays only while fewer than seven are counted, so about 7 per 3 frames get through.
  state.counters["playedPerFrame"] =
      static_cast<double>(sounds.sfxSource.Get()->oneShots().total() - playedBefore) / iterations;
  // Each copy that plays is a routine (one coroutine frame on the heap).
  state.counters["allocationsPerFrame"] = static_cast<double>(allocations.count()) / iterations;
}
BENCHMARK(BM_SoundBurst)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
