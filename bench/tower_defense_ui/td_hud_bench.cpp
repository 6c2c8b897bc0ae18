// TD_Defended with its whole HUD:
//  - BM_DefendedFrameAt32x: one displayed frame at 32× (32 engine frames of 1/60 s: simulation,
//    towers, agents and the HUD's behaviours), over the level's whole run, restarted when it ends.
//  - BM_InputAndEventSystemPerFrame: the input controller's polling and the UI event system's
//    pointer processing for one frame, with the mouse moving over the level and the HUD; must not
//    allocate.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/input/input_controller.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/input/input_system.h"
#include "host/input/screen.h"
#include "host/ui/ui_system.h"
#include "register_all_types.h"
#include "support/allocation_counter.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/ui/hud/game_speed_control.h"

namespace {

using TowerDefense::Level::LevelManager;
using TowerDefense::UI::HUD::GameSpeedControl;

constexpr float k_Frame = 1.0f / 60.0f;

struct DefendedLevel {
  std::unique_ptr<host::Engine> engine;
  LevelManager* level = nullptr;

  DefendedLevel() { Load(); }
  void Load() {
    drakeward::RegisterAllTypes();
    host::Log::SetConsoleLevel(host::LogLevel::Error);
    host::Screen::SetSize(1280, 720);
    engine.reset();
    engine = std::make_unique<host::Engine>();
    host::Random::InitState(7);
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Defended");
    level = LevelManager::instance();
    while (level->levelState() != TowerDefense::Level::LevelState::Building) engine->Step(k_Frame);
  }
};

void BM_DefendedFrameAt32x(benchmark::State& state) {
  DefendedLevel defended;
  const auto start = [&] {
    defended.level->BuildingCompleted();
    std::vector<GameSpeedControl*> controls;
    defended.engine->FindObjectsOfType(controls);
    controls.front()->SetSpeed(32);
  };
  start();
  for (auto _ : state) {
    if (defended.level->isGameOver()) {
      state.PauseTiming();
      defended.Load();
      start();
      state.ResumeTiming();
    }
    for (int step = GameSpeedControl::StepsPerFrame(); step > 0; --step) defended.engine->Step(k_Frame);
  }
  state.counters["engine frames/frame"] = 32;
}
BENCHMARK(BM_DefendedFrameAt32x)->Unit(benchmark::kMillisecond);

void BM_InputAndEventSystemPerFrame(benchmark::State& state) {
  DefendedLevel defended;
  host::InputSystem& input = host::InputSystem::Of(*defended.engine);
  host::UiSystem& ui = host::UiSystem::Of(*defended.engine);
  Core::Input::InputController* controller = Core::Input::InputController::instance();
  // Warm: every record and hover list made once.
  float x = 0.0f;
  const auto frame = [&] {
    x = x > 1270.0f ? 0.0f : x + 7.0f;
    input.Feed(host::InputEvent::Move({x, 40.0f + x * 0.5f}));
    input.BeginFrame();
    ui.BeginFrame();
    controller->Update();
  };
  for (int i = 0; i < 400; ++i) frame();
  std::uint64_t allocations = 0;
  for (auto _ : state) {
    bench_support::AllocationScope scope;
    frame();
    allocations += scope.count();
  }
  state.counters["allocations/frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_InputAndEventSystemPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
