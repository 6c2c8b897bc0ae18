// The frame loop's own cost: a step over many behaviours with an empty Update, and raising an event.

#include <benchmark/benchmark.h>

#include "host/core/behaviour.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/event.h"
#include "host/core/log.h"
#include "support/allocation_counter.h"

namespace {

// The body is empty so that the measured time is the engine's dispatch and not work done by the
// behaviour.
struct Idle : host::Behaviour {
  void Update() override {}
};

void BM_FrameStep(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  host::Engine engine;
  const auto behaviours = static_cast<int>(state.range(0));
  for (int i = 0; i < behaviours; ++i) engine.CreateEntity("Idle").AddComponent<Idle>();
  // Runs before the timed loop so that first-frame work does not count towards the steady cost.
  engine.Step(1.0f / 60.0f);  // Start pass
  for (auto _ : state) engine.Step(1.0f / 60.0f);
  // A rate divides the count by the elapsed time, and the invert flag turns that into seconds per
  // behaviour. With 10000 behaviours, a step of 100 microseconds gives 1e-8, printed as 10n.
  state.counters["ns_per_behaviour"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * behaviours, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Adding value to a member gives the handler a visible effect at almost no cost.
struct Listener : host::Behaviour {
  int calls = 0;
  void OnValue(int value) { calls += value; }
};

void BM_EventRaiseTenListeners(benchmark::State& state) {
  host::Engine engine;
  host::Event<int> changed;
  // Each listener sits on its own entity, so one Raise makes ten separate calls.
  for (int i = 0; i < 10; ++i) changed.Subscribe(&engine.CreateEntity("L").AddComponent<Listener>(), &Listener::OnValue);
  for (auto _ : state) changed.Raise(1);
}
BENCHMARK(BM_EventRaiseTenListeners);

// A pooled object's life: subscribe on hand-out, unsubscribe on return. Steady state must not allocate.
void BM_EventSubscribeUnsubscribe(benchmark::State& state) {
  host::Engine engine;
  host::Event<int> changed;
  Listener& listener = engine.CreateEntity("L").AddComponent<Listener>();
  for (int i = 0; i < 4; ++i) changed.Subscribe(&engine.CreateEntity("Other").AddComponent<Listener>(), &Listener::OnValue);
  // One round before counting lets the event grow to five subscribers, the largest number the loop
  // reaches.
  changed.Subscribe(&listener, &Listener::OnValue);
  changed.Unsubscribe(&listener, &Listener::OnValue);
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    changed.Subscribe(&listener, &Listener::OnValue);
    changed.Unsubscribe(&listener, &Listener::OnValue);
  }
  // kAvgIterations divides the total by the iteration count, so a single stray allocation shows up
  // as a small fraction and not as zero.
  state.counters["allocations_per_iteration"] = benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EventSubscribeUnsubscribe);

// Activating and deactivating a pooled entity tree (walks the tree, runs OnEnable / OnDisable).
void BM_ToggleEntityTree(benchmark::State& state) {
  host::Engine engine;
  host::Entity& root = engine.CreateEntity("Agent");
  // Six children with one behaviour each: a toggle of the root has to reach all of them through
  // the hierarchy.
  for (int i = 0; i < 6; ++i) engine.CreateEntity("Part", &root.transform()).AddComponent<Idle>();
  // One off-and-on round comes before the counting, and it leaves the tree active, the state in
  // which each iteration starts and ends.
  root.SetActive(false);
  root.SetActive(true);
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    root.SetActive(false);
    root.SetActive(true);
  }
  state.counters["allocations_per_iteration"] = benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ToggleEntityTree);

}  // namespace
