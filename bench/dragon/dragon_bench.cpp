// Dragon-level hot paths on the shipped levels: a frame of Level1 with 40 enemies (soldiers,
// archers and enemy dragons) fighting the autopilot's dragon around it, which must not touch the
// heap once warm, and whole levels flown by the autopilot from load to win, against real time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "core/health/damageable_behaviour.h"
#include "game/checkpoints/thing_monitor.h"
#include "game/creature/creature_combat.h"
#include "game/creature/dragon_autopilot.h"
#include "game/level_manager_new.h"
#include "host/content/instantiate.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/creature/creature_controller.h"
#include "register_all_types.h"
#include "support/allocation_counter.h"

namespace {

constexpr float k_Frame = 1.0f / 60.0f;
constexpr int k_Enemies = 40;

void MakeUnbreakable(Core::Health::DamageableBehaviour& health) {
  health.configuration.SetMaxHealth(1e9f);
  health.configuration.SetHealth(1e9f);
}

// Level1 with its enemies copied until there are 40, all set round the dragon within noticing range,
// nobody able to die and the countdown out of the way, so the fight goes on for as long as it is
// measured.
struct CrowdedLevel {
  host::Engine engine;
  DragonAutopilot pilot;

  CrowdedLevel() {
    drakeward::RegisterAllTypes();
    host::Log::SetConsoleLevel(host::LogLevel::Error);
    engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow("Level1");
    std::vector<ThingMonitor*> monitors;
    engine.FindObjectsOfType(monitors);
    for (ThingMonitor* monitor : monitors) monitor->levelTime = 1 << 30;
    std::vector<CreatureCombat*> fighters;
    engine.FindObjectsOfType(fighters);
    std::vector<host::Entity*> kinds;
    for (CreatureCombat* fighter : fighters)
      if (!fighter->entity().CompareTag("Player")) kinds.push_back(&fighter->entity());
    const int originals = static_cast<int>(kinds.size());
    for (int i = originals; i < k_Enemies; ++i) host::Instantiate(*kinds[static_cast<std::size_t>(i % originals)]);
    pilot.Attach(engine);
    const glm::vec3 centre = pilot.dragon()->transform().position();
    fighters.clear();
    engine.FindObjectsOfType(fighters);
    int placed = 0;
    for (CreatureCombat* fighter : fighters) {
      if (auto* health = fighter->damageable()) MakeUnbreakable(*health);
      if (fighter->entity().CompareTag("Player")) continue;
      const float angle = 6.2831853f * static_cast<float>(placed) / k_Enemies;
      const float radius = 6.0f + static_cast<float>(placed % 4) * 2.0f;
      fighter->transform().set_position(centre + glm::vec3(std::cos(angle) * radius, 0.05f, std::sin(angle) * radius));
      ++placed;
    }
    for (int i = 0; i < 300; ++i) engine.Step(k_Frame);  // everyone noticed, pools and fireballs made
  }
};

void BM_DragonLevelFortyEnemiesFighting(benchmark::State& state) {
  CrowdedLevel level;
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const bench_support::AllocationScope scope;
    level.engine.Step(k_Frame);
    allocations += scope.count();
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
  level.pilot.Detach();
}
BENCHMARK(BM_DragonLevelFortyEnemiesFighting)->Unit(benchmark::kMicrosecond);

// Loads the level and flies it to its win; the counter is game time over wall time.
void BM_AutopilotFliesLevel(benchmark::State& state, const char* scene) {
  drakeward::RegisterAllTypes();
  host::Log::SetConsoleLevel(host::LogLevel::Error);
  double gameSeconds = 0.0, wallSeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto engine = std::make_unique<host::Engine>();
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow(scene);
    DragonAutopilot pilot;
    pilot.Attach(*engine);
    LevelManagerNew* level = LevelManagerNew::instance();
    while (!level->isGameOver() && engine->time().time < 600.0) engine->Step(k_Frame);
    pilot.Detach();
    gameSeconds += engine->time().time;
    engine.reset();
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["x real time"] = benchmark::Counter(gameSeconds / wallSeconds);
  state.counters["game s"] = benchmark::Counter(gameSeconds / state.iterations());
}
BENCHMARK_CAPTURE(BM_AutopilotFliesLevel, Level1, "Level1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutopilotFliesLevel, Level4, "Level4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AutopilotFliesLevel, HuntingLevel3, "HuntingLevel3")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
