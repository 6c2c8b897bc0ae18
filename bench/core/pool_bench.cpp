// Pool hand-out and return: the cost, and that a warmed pool never touches the heap.

#include <benchmark/benchmark.h>

#include "core/utilities/pool.h"
#include "host/core/engine.h"
#include "support/allocation_counter.h"

namespace {

void BM_PoolGetReturn(benchmark::State& state) {
  // The factory captures next by reference, so it is declared before the pool and outlives it.
  int next = 0;
  Core::Utilities::Pool<int> pool([&] { return ++next; }, 16);
  for (int i = 0; i < 16; ++i) pool.Return(pool.Get());  // warm the hash map and vectors
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    // An element goes back before the next is taken, so one at most is out at a time and the
    // warmed pool has no reason to grow.
    const int element = pool.Get();
    benchmark::DoNotOptimize(element);
    pool.Return(element);
  }
  state.counters["allocations_per_iteration"] = benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PoolGetReturn);

void BM_EntityPoolGetReturn(benchmark::State& state) {
  host::Engine engine;
  // The engine creates the entities and the pool receives pointers to them, so the engine is
  // declared first and destroyed last.
  Core::Utilities::EntityPool pool([&] { return &engine.CreateEntity("Pooled"); }, 16);
  for (int i = 0; i < 16; ++i) pool.Return(pool.Get());
  bench_support::AllocationScope allocations;
  // Get and Return are timed together as one round trip.
  for (auto _ : state) pool.Return(pool.Get());
  state.counters["allocations_per_iteration"] = benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EntityPoolGetReturn);

}  // namespace
