// Runner mode at top speed: a frame of the shipped Runner scene with the character flying at its
// highest speed and weaving from wall to wall, segments recycled to the front about every 0.6 s,
// coins collected and the screens' texts refreshed. Obstacles are left in place but do not crash
// the character, so the run goes on for as long as it is measured. A warm frame must not touch the heap.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/prefs/player_prefs.h"
#include "play_state/game_manager.h"
#include "play_state/runner/input_manager.h"
#include "play_state/runner/part_of_road_manager.h"
#include "play_state/runner/plane_controller.h"
#include "play_state/runner/player_controller.h"
#include "play_state/runner/road_manager.h"
#include "register_all_types.h"
#include "support/allocation_counter.h"

namespace {

constexpr float k_Frame = 1.0f / 60.0f;

struct TopSpeedRun {
  host::Engine engine;

  TopSpeedRun() {
    drakeward::RegisterAllTypes();
    host::Log::SetConsoleLevel(host::LogLevel::Error);
    for (const char* obstacle : {"templates/runner/block.json", "templates/runner/pillar.json", "templates/runner/blade.json"})
      host::ContentStore::Current().LoadTemplate(obstacle).set_tag("Untagged");
    engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow("Runner");
    Kestrane::GameManager* manager = Kestrane::GameManager::Instance();
    manager->minMoveSpeed = manager->maxMoveSpeed;
    manager->StartGame();
    for (int i = 0; i < 30; ++i) engine.Step(k_Frame);
    // Every floor makes its copy of every kind of item now, as a long run would.
    for (const auto& segment : Kestrane::RoadManager::Instance()->segments())
      for (int i = 0; i < 40; ++i) {
        segment.Get()->floor()->CreateEnemy();
        segment.Get()->floor()->CreateItem();
      }
    for (int i = 0; i < 600; ++i) Frame();
  }

  void Frame() {
    if (Kestrane::InputManager* input = Kestrane::InputManager::Instance())
      input->touchX = std::sin(static_cast<float>(engine.time().frameCount) * 0.05f);
    engine.Step(k_Frame);
  }
};

void BM_RunnerFrameAtTopSpeed(benchmark::State& state) {
  TopSpeedRun run;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const bench_support::AllocationScope scope;
    run.Frame();
    allocations += scope.count();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  const Kestrane::PlayerController* player = Kestrane::PlayerController::Instance();
  state.counters["speed"] = benchmark::Counter(player ? player->speed : 0.0f);
  state.counters["crashed"] = benchmark::Counter(player && !player->crashed() ? 0.0 : 1.0);
}
BENCHMARK(BM_RunnerFrameAtTopSpeed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
