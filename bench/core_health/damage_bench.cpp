// Damage through the health model: a behaviour's TakeDamage with the alignment gate, every health
// event raised to a listener, and the heal that brings the target back, over 1000 targets.
// With event listeners a warmed set of targets must not touch the heap per hit; the variant through
// DamageableListener shows what the configured events that scene data wires add on top.

#include <benchmark/benchmark.h>

#include <vector>

#include "core/health/damageable_behaviour.h"
#include "core/health/damageable_listener.h"
#include "core/health/simple_alignment.h"
#include "host/core/engine.h"
#include "support/allocation_counter.h"

namespace {

using Core::Health::DamageableBehaviour;
using Core::Health::HealthChangeInfo;

void RunDamage(benchmark::State& state, bool throughConfiguredEvents) {
  constexpr int k_Targets = 1000;
  host::Engine engine;
  Core::Health::SimpleAlignment towers, enemies;
  towers.opponents = {&enemies};
  std::vector<DamageableBehaviour*> behaviours;
  float heard = 0.0f;
  for (int i = 0; i < k_Targets; ++i) {
    host::Entity& entity = engine.CreateEntity("Enemy");
    entity.SetActive(false);
    auto& behaviour = entity.AddComponent<DamageableBehaviour>();
    behaviour.configuration.maxHealth = behaviour.configuration.startingHealth = 100.0f;
    behaviour.configuration.alignment.objectReference = &enemies;
    auto listen = [&heard](HealthChangeInfo info) { heard += info.absHealthDifference(); };
    if (throughConfiguredEvents) entity.AddComponent<Core::Health::DamageableListener>().damaged.AddListener(listen);
    else behaviour.configuration.damaged.Subscribe(listen);
    entity.SetActive(true);
    behaviours.push_back(&behaviour);
  }
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    for (DamageableBehaviour* behaviour : behaviours) {
      behaviour->TakeDamage(10.0f, {1.0f, 0.0f, 2.0f}, &towers);
      behaviour->configuration.IncreaseHealth(10.0f);
    }
  }
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations() * k_Targets);
  state.counters["allocations per hit"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations() * k_Targets);
}

void BM_TakeDamage(benchmark::State& state) { RunDamage(state, false); }
BENCHMARK(BM_TakeDamage);

void BM_TakeDamageThroughDamageableListener(benchmark::State& state) { RunDamage(state, true); }
BENCHMARK(BM_TakeDamageThroughDamageableListener);

}  // namespace

BENCHMARK_MAIN();
