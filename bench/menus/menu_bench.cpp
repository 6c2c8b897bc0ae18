// The menus, headless, with the shipped content (run from the repository root):
//  - BM_OpenMainMenu: a fresh engine loads MainMenu (game manager with its save, sound, the pages,
//    the level lists built) and steps until the start page is up and clickable: the time from start
//    to the first interactive frame.
//  - BM_MenuFramesWhileLoading: the menu on its level select starts loading a level in the
//    background (TD_Sample, and Level4, the largest dragon level); each iteration is the whole load,
//    timed frame by frame. "max_frame_ms" is the
//    longest frame the menu drew while loading (the frame that swaps scenes included).
// The save and preferences go to a private folder under the system's temporary folder.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "core/ui/main_menu.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "register_all_types.h"
#include "tower_defense/ui/menus/loading_menu.h"
#include "tower_defense/ui/menus/tower_defense_main_menu.h"

namespace {

constexpr float k_Frame = 1.0f / 60.0f;

void Prepare() {
  static const bool prepared = [] {
    drakeward::RegisterAllTypes();
    host::Log::SetConsoleLevel(host::LogLevel::Error);
    const auto folder = std::filesystem::temp_directory_path() / "drakeward-menu-bench";
    std::filesystem::create_directories(folder);
    host::Application::SetDataDirectory(folder);
    host::PlayerPrefs::Load(folder / "prefs.json");
    return true;
  }();
  (void)prepared;
}

bool StartPageUp(const host::Engine& engine) {
  const host::Entity* menu = engine.Find("Menu");
  const auto* stack = menu ? menu->GetComponent<Core::UI::MainMenu>() : nullptr;
  return stack && stack->currentPage() != nullptr;
}

void BM_OpenMainMenu(benchmark::State& state) {
  Prepare();
  for (auto _ : state) {
    auto engine = std::make_unique<host::Engine>();
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("MainMenu");
    while (!StartPageUp(*engine)) engine->Step(k_Frame);
    benchmark::DoNotOptimize(engine.get());
    state.PauseTiming();
    engine.reset();  // teardown is not part of opening
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMillisecond);

void BM_MenuFramesWhileLoading(benchmark::State& state, const char* scene) {
  Prepare();
  double longest = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<host::Engine>();
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("MainMenu");
    engine->Step(k_Frame);
    auto* menu = engine->Find("Menu")->GetComponent<TowerDefense::UI::HUD::TowerDefenseMainMenu>();
    menu->ShowLevelSelectMenu();
    engine->Step(k_Frame);
    state.ResumeTiming();
    menu->LoadThroughLoadingPage(scene);
    while (engine->activeScene().name() == "MainMenu") {
      const auto begin = std::chrono::steady_clock::now();
      engine->Step(k_Frame);
      longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["max_frame_ms"] = longest;
}
BENCHMARK_CAPTURE(BM_MenuFramesWhileLoading, TD_Sample, "TD_Sample")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuFramesWhileLoading, Level4, "Level4")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
