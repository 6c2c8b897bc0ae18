// Content costs: instantiating a template of 20 entities, and loading a scene of 1 000 entities.

#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>

#include "host/content/content_store.h"
#include "host/content/type_registry.h"
#include "host/content/instantiate.h"
#include "host/content/register_host_types.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "samples/spark_fountain.h"

namespace {

// An entity with `children` children, each with a transform and two components.
host::Json EntityTree(int children) {
  // Json::array keeps the single component inside a list; bare braces round one element could be
  // read as that element itself.
  host::Json root = {{"name", "Root"}, {"components", host::Json::array({{{"type", "Samples.Spark"}}})}};
  // An explicit array, so that with no children the key holds an empty list and not null.
  host::Json list = host::Json::array();
  for (int i = 0; i < children; ++i) {
    list.push_back({{"name", fmt::format("Child{}", i)},
                    {"transform", {{"position", {i, 0, 0}}, {"scale", {0.5, 0.5, 0.5}}}},
                    {"components", host::Json::array({{{"type", "Samples.Spark"}, {"speed", i}, {"lifetime", 2.0}},
                                                      {{"type", "Core.Utilities.Poolable"}}})}});
  }
  root["children"] = list;
  return root;
}

void RegisterTypes() {
  host::Log::SetConsoleEnabled(false);
  host::RegisterHostTypes(host::TypeRegistry::Global());
  Samples::RegisterSampleTypes(host::TypeRegistry::Global());
}

void BM_InstantiateTwentyEntityTemplate(benchmark::State& state) {
  RegisterTypes();
  host::Engine engine;
  // 19 children and their root make the 20 entities. The staged set stays alive for the whole run,
  // since the original copied below is a reference into it.
  host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::array({EntityTree(19)}), "bench");
  const host::Entity& original = *staged.roots.front();
  for (auto _ : state) {
    host::Entity& copy = host::Instantiate(original);
    // The copy is destroyed and a frame stepped with the clock stopped, so the figure covers
    // Instantiate alone.
    state.PauseTiming();
    host::Destroy(&copy);
    engine.Step(1.0f / 60.0f);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTwentyEntityTemplate)->Unit(benchmark::kMicrosecond);

void BM_LoadThousandEntityScene(benchmark::State& state) {
  RegisterTypes();
  host::Json entities = host::Json::array();
  // 100 roots with 9 children each: 100 * (1 + 9) = 1000 entities.
  for (int i = 0; i < 100; ++i) entities.push_back(EntityTree(9));
  // Written out once, so each iteration pays for parsing the text as well as staging and adopting.
  const std::string text = entities.dump();
  for (auto _ : state) {
    state.PauseTiming();
    // Held by pointer so that both construction and the reset below fall in untimed stretches.
    auto engine = std::make_unique<host::Engine>();
    state.ResumeTiming();
    host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(text), "bench");
    // Only the entities are moved from; the roots are a separate member, passed as they stand.
    engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
    benchmark::DoNotOptimize(engine->entityCount());
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadThousandEntityScene)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
