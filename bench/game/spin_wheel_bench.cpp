// The SpinWheel scene (its page, the wheel, the reward timer and calendars, the advert managers):
//  - BM_SpinWheelFrameWhileSpinning: one engine frame of 1/60 s while the wheel turns (a new spin is
//    started whenever one lands), with heap allocations counted. Budget: well under 1 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/input/screen.h"
#include "host/meta/picker_wheel.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "register_all_types.h"
#include "support/allocation_counter.h"

namespace {

constexpr float k_Frame = 1.0f / 60.0f;

void BM_SpinWheelFrameWhileSpinning(benchmark::State& state) {
  drakeward::RegisterAllTypes();
  host::Log::SetConsoleLevel(host::LogLevel::Error);
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "drakeward-spin-wheel-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  host::Application::SetDataDirectory(data);
  host::PlayerPrefs::Load(data / "prefs.json");
  host::PlayerPrefs::SetString("AdsConsent", "granted");  // no consent dialog over the page
  host::Screen::SetSize(1280, 720);
  host::Random::InitState(7);
  {
    auto engine = std::make_unique<host::Engine>();
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("SpinWheel");
    std::vector<host::PickerWheel*> wheels;
    engine->FindObjectsOfType(wheels);
    host::PickerWheel& wheel = *wheels.at(0);
    for (int i = 0; i < 120; ++i) engine->Step(k_Frame);  // warm: adverts loaded, texts made
    std::uint64_t allocations = 0;
    for (auto _ : state) {
      if (!wheel.isSpinning()) wheel.Spin();
      bench_support::AllocationScope scope;
      engine->Step(k_Frame);
      allocations += scope.count();
    }
    state.counters["allocations/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  }
  host::PlayerPrefs::Load(data / "prefs.json");  // nothing left for the exit save
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_SpinWheelFrameWhileSpinning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
