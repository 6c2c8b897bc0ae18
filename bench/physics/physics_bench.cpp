// Physics hot paths: a crowded level's trigger detection (2 000 kinematic capsules through 200 static
// trigger spheres, one fixed step per iteration) on our components and on raw Bullet, and ray and
// sphere-overlap queries in a 1 000-collider scene. After the run it prints the ratio of our step to
// the raw-Bullet step.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/physics/box_collider.h"
#include "host/physics/capsule_collider.h"
#include "host/physics/physics.h"
#include "host/physics/physics_system.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "host/physics/world/baseline/raw_trigger_scene.h"
#include "support/allocation_counter.h"
#include "trigger_scene.h"

namespace {

using physics_bench::TriggerLayout;

// With 50 capsules to a lane this makes 40 lanes, z from 0.6 to 49.35, over 10 rows of 20
// triggers, z from 2.5 to 47.5. The two counts belong together: changing one alone changes how
// much of the crowd meets a trigger.
constexpr int k_Capsules = 2000;
constexpr int k_Triggers = 200;

// What a path node or a tower's range does with its trigger: count who is inside.
struct Occupancy : host::Behaviour {
  int inside = 0;
  // Only ever grows, so the benchmark can take the difference between two readings.
  int enters = 0;
  void OnTriggerEnter(host::Collider&) override { ++inside, ++enters; }
  void OnTriggerExit(host::Collider&) override { --inside; }
};

// Builds the layout out of entities, then times one move of all capsules plus one fixed step. The
// setup and step numbering mirror the raw Bullet benchmark below, which is what makes the printed
// ratio meaningful, so change both together.
void BM_TriggerStepOnComponents(benchmark::State& state) {
  host::Log::SetConsoleEnabled(false);
  const TriggerLayout layout(k_Triggers, k_Capsules);
  host::Engine engine;
  std::vector<Occupancy*> nodes;
  for (const glm::vec3& center : layout.triggers) {
    host::Entity& node = engine.CreateEntity("Node");
    node.transform().set_position(center);
    auto& sphere = node.AddComponent<host::SphereCollider>();
    sphere.set_radius(TriggerLayout::k_TriggerRadius);
    sphere.set_isTrigger(true);
    nodes.push_back(&node.AddComponent<Occupancy>());
  }
  std::vector<host::Transform*> agents;
  for (const glm::vec3& start : layout.capsuleStarts) {
    host::Entity& agent = engine.CreateEntity("Agent");
    agent.transform().set_position(start);
    // Kinematic, because the benchmark sets each position itself instead of leaving the motion to
    // the simulation.
    agent.AddComponent<host::Rigidbody>().set_isKinematic(true);
    auto& capsule = agent.AddComponent<host::CapsuleCollider>();
    capsule.set_radius(TriggerLayout::k_CapsuleRadius);
    capsule.set_height(TriggerLayout::k_CapsuleHeight);
    agents.push_back(&agent.transform());
  }
  host::PhysicsSystem& physics = host::PhysicsSystem::Of(engine);
  int step = 0;
  const auto advance = [&] {
    ++step;
    // Positions come from the step number, not from the previous position, so both benchmarks put
    // capsule i at the same place on the same step. Moving the capsules is part of the measured
    // time in both.
    for (int i = 0; i < k_Capsules; ++i) agents[static_cast<std::size_t>(i)]->set_position(layout.CapsuleAt(i, step));
    physics.FixedStep(TriggerLayout::k_Step);
  };
  // 200 steps of 0.02 s at 3 units per second carry each capsule 12 units, more than two trigger
  // spacings.
  for (int i = 0; i < 200; ++i) advance();  // warm up: pairs, caches and buffers reach their size
  int enters = 0;
  // Subtracts the warm-up's enters here and adds the final totals after the loop: 900 before and
  // 1100 after leave 200 for the measured steps.
  for (const Occupancy* node : nodes) enters -= node->enters;
  const bench_support::AllocationScope allocations;
  for (auto _ : state) advance();
  for (const Occupancy* node : nodes) enters += node->enters;
  state.counters["enters_per_step"] = static_cast<double>(enters) / static_cast<double>(state.iterations());
  state.counters["allocs_per_step"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerStepOnComponents)->Unit(benchmark::kMillisecond);

void BM_TriggerStepOnRawBullet(benchmark::State& state) {
  const TriggerLayout layout(k_Triggers, k_Capsules);
  host::physics::baseline::RawTriggerScene scene(layout.triggers, TriggerLayout::k_TriggerRadius,
                                                 layout.capsuleStarts, TriggerLayout::k_CapsuleRadius,
                                                 TriggerLayout::k_CapsuleHeight);
  int step = 0;
  int changes = 0;
  const auto advance = [&] {
    // Counted from 1 as in the component benchmark, with the same warm-up length, so the timed
    // steps start from the same positions.
    ++step;
    for (int i = 0; i < k_Capsules; ++i) scene.MoveCapsule(i, layout.CapsuleAt(i, step));
    changes += scene.Step();
  };
  for (int i = 0; i < 200; ++i) advance();
  // Drops the changes seen during warm-up.
  changes = 0;
  for (auto _ : state) advance();
  // Halving treats the changes as enters and exits in equal number: 600 changes over 100 steps
  // report 3 enters per step.
  state.counters["enters_per_step"] = static_cast<double>(changes) / 2.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerStepOnRawBullet)->Unit(benchmark::kMillisecond);

// ----- Queries in a 1 000-collider scene

struct QueryScene {
  host::Engine engine;
  std::vector<host::Ray> rays;
  std::vector<glm::vec3> centers;

  QueryScene() {
    host::Log::SetConsoleEnabled(false);
    // The fixed seed gives both query benchmarks the same scene. All draws share this one
    // generator, so an extra draw shifts every value after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(0.0f, 100.0f), size(0.5f, 2.0f), unit(-1.0f, 1.0f);
    for (int i = 0; i < 1000; ++i) {
      host::Entity& entity = engine.CreateEntity("Thing");
      entity.transform().set_position({across(random), size(random), across(random)});
      // Layers 8 to 11 get 250 colliders each. Since 4 and 3 share no factor, every layer holds
      // all three shapes. Each query benchmark masks two layers and so can match at most 500
      // colliders.
      entity.set_layer(8 + i % 4);
      switch (i % 3) {
        case 0: entity.AddComponent<host::BoxCollider>().set_size(glm::vec3(size(random))); break;
        // The drawn size is a full width, so it is halved to a radius of 0.25 to 1.
        case 1: entity.AddComponent<host::SphereCollider>().set_radius(size(random) * 0.5f); break;
        default: entity.AddComponent<host::CapsuleCollider>().set_radius(size(random) * 0.4f); break;
      }
    }
    // Run here, so that whatever the first step has to set up is not charged to the timed queries.
    host::PhysicsSystem::Of(engine).FixedStep(0.02f);
    // The count must stay 1024: the benchmarks wrap their index with & 1023, so query 1024 uses
    // entry 0 again.
    for (int i = 0; i < 1024; ++i) {
      // Picking rays from a camera above the level, and tower-range spheres on the ground.
      rays.emplace_back(glm::vec3(across(random), 30.0f, across(random)), glm::vec3(unit(random) * 0.3f, -1.0f, unit(random) * 0.3f));
      centers.emplace_back(across(random), 0.5f, across(random));
    }
  }
};

void BM_Raycast(benchmark::State& state) {
  QueryScene scene;
  const host::LayerMask mask = host::LayerMask::Of(8) | host::LayerMask::Of(9);
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto hit = host::Physics::Raycast(scene.rays[i++ & 1023], 100.0f, mask);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereNonAlloc(benchmark::State& state) {
  QueryScene scene;
  // Reused by every query, so the loop itself needs no heap memory for results. It has room for 64
  // colliders per query.
  std::array<host::Collider*, 64> buffer{};
  std::size_t i = 0;
  long found = 0;
  const bench_support::AllocationScope allocations;
  for (auto _ : state) {
    found += host::Physics::OverlapSphereNonAlloc(scene.centers[i++ & 1023], 4.0f, buffer, host::LayerMask::Of(8) | host::LayerMask::Of(10));
    benchmark::DoNotOptimize(buffer);
  }
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["allocs"] = static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapSphereNonAlloc)->Unit(benchmark::kMicrosecond);

// Prints what the console reporter prints and remembers each run's time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // The time is per iteration and in the unit the benchmark was registered with. If a name is
    // reported twice, the later run replaces the earlier one.
    for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The lookup needs the exact run name. Registering either benchmark with an argument or a fixed
  // iteration count would add a suffix to its name, and the ratio would silently disappear.
  const auto ours = reporter.times.find("BM_TriggerStepOnComponents");
  const auto raw = reporter.times.find("BM_TriggerStepOnRawBullet");
  // A command-line filter can leave out either benchmark; then there is no ratio to print. The
  // printed "ms" relies on both being registered in milliseconds.
  if (ours != reporter.times.end() && raw != reporter.times.end() && raw->second > 0.0) {
    std::printf("Trigger step: our layer %.3f ms, raw Bullet %.3f ms, ratio %.2fx (target: within 1.5x)\n",
                ours->second, raw->second, ours->second / raw->second);
  }
  benchmark::Shutdown();
  return 0;
}
