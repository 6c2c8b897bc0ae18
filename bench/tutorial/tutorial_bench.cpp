// The controls tutorial's step change on the shipped Level1: the frame in which a control is used,
// its step ends, the index is stored (preferences written to disk) and the next step shows its
// instruction, button and demonstration. Reported: the mean and the slowest such frame
// ("max ms", which should stay under 1 ms), beside an ordinary frame of the same level.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "register_all_types.h"
#include "tutorial/tutorial_manager.h"

namespace {

constexpr float k_Frame = 1.0f / 60.0f;
using Mirelok::TutorialStep;

struct TutorialLevel {
  std::filesystem::path directory = std::filesystem::temp_directory_path() / "drakeward_tutorial_bench";
  host::Engine engine;
  Mirelok::TutorialManager* tutorial = nullptr;

  TutorialLevel() {
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    host::Application::SetDataDirectory(directory);
    host::PlayerPrefs::Load(directory / "prefs.json");
    drakeward::RegisterAllTypes();
    host::Log::SetConsoleLevel(host::LogLevel::Error);
    engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow("Level1");
    tutorial = Mirelok::TutorialManager::Instance();
    // Only control steps, so that every measured frame changes the step.
    tutorial->tutorialOrderList = {TutorialStep::Joystick, TutorialStep::DodgeR, TutorialStep::DodgeL,
                                   TutorialStep::Jump,     TutorialStep::Fly,    TutorialStep::Sprint,
                                   TutorialStep::Melee,    TutorialStep::FireBtn, TutorialStep::FireMode};
    for (int i = 0; i < 30; ++i) engine.Step(k_Frame);  // the welcome popup is up
    tutorial->StartTutorial();
    engine.Step(k_Frame);
  }
  ~TutorialLevel() { std::filesystem::remove_all(directory); }

  // Back to the first step once the last is taught (outside the measured frames).
  void RestartWhenFinished() {
    if (Mirelok::IsControlStep(tutorial->CurrentTutorialStep())) return;
    tutorial->ResetTutorial();
    tutorial->CheckTutorial();
    tutorial->StartTutorial();
    engine.Step(k_Frame);
  }
};

void BM_TutorialStepChangeFrame(benchmark::State& state) {
  TutorialLevel level;
  double slowest = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    level.RestartWhenFinished();
    level.tutorial->CompletionFlag(level.tutorial->CurrentTutorialStep()) = true;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    level.engine.Step(k_Frame);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["max ms"] = benchmark::Counter(slowest);
}
BENCHMARK(BM_TutorialStepChangeFrame)->Unit(benchmark::kMicrosecond);

void BM_TutorialWaitingFrame(benchmark::State& state) {
  TutorialLevel level;
  double slowest = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    level.engine.Step(k_Frame);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["max ms"] = benchmark::Counter(slowest);
}
BENCHMARK(BM_TutorialWaitingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
