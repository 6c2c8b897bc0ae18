// The main-thread executor: 1 000 000 tasks posted from 4 threads while the main thread drains
// them, as the engine does at every frame start; and what a frame with nothing queued costs.

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ads/thread_save_executor.h"
#include "host/core/engine.h"
#include "host/platform/main_thread_queue.h"

namespace {

void BM_ExecutorMillionTasksFromFourThreads(benchmark::State& state) {
  constexpr int k_Threads = 4, k_Tasks = 1'000'000;
  host::Engine engine;
  ThreadSaveExecutor::EnsureInstance(engine);
  host::MainThreadDispatch& dispatch = host::MainThreadDispatch::Of(engine);
  std::int64_t ran = 0;  // main thread only
  for (auto _ : state) {
    ran = 0;
    std::vector<std::thread> producers;
    for (int t = 0; t < k_Threads; ++t)
      producers.emplace_back([&] {
        for (int i = 0; i < k_Tasks / k_Threads; ++i) ThreadSaveExecutor::Execute([&ran] { ++ran; });
      });
    while (ran < k_Tasks) dispatch.DrainAll();
    for (std::thread& producer : producers) producer.join();
  }
  benchmark::DoNotOptimize(ran);
  state.SetItemsProcessed(state.iterations() * k_Tasks);
  // Wall seconds per task (the counter's rate inverted), printed with an SI prefix (n = nanoseconds).
  state.counters["per_task"] = benchmark::Counter(static_cast<double>(state.iterations()) * k_Tasks,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ExecutorMillionTasksFromFourThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_IdleFrameDrain(benchmark::State& state) {
  host::Engine engine;
  ThreadSaveExecutor::EnsureInstance(engine);
  host::MainThreadDispatch& dispatch = host::MainThreadDispatch::Of(engine);
  for (auto _ : state) benchmark::DoNotOptimize(dispatch.DrainAll());
}
BENCHMARK(BM_IdleFrameDrain);

}  // namespace

BENCHMARK_MAIN();
