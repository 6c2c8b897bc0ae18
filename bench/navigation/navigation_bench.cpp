// Navigation hot paths: the level build at scene load, one path query over a tower-defence sized level, 500 agents walking to a
// home base, the worst frame after a tower closes their corridor, and the same work done with bare
// Detour calls so the cost of our layer shows as a ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_level.h"
#include "host/navigation/nav_world.h"
#include "host/navigation/tools/detour_baseline.h"
#include "support/allocation_counter.h"

namespace {

using host::navigation::DetourBaseline;
using host::navigation::NavAgentId;
using host::navigation::NavWorld;

constexpr float k_Frame = 1.0f / 60.0f;
constexpr glm::vec3 k_PathFrom{-47, 0, -40};
constexpr glm::vec3 k_PathTo{47, 0, 40};

// The world with its 500 agents planned and walking.
struct WalkingLevel {
  NavWorld world;
  std::vector<NavAgentId> agents;

  WalkingLevel() {
    nav_bench::BuildLevel(world);
    for (glm::vec3 p : nav_bench::SpawnPoints()) agents.push_back(world.AddAgent(p, {1, 0, 0}));
    for (NavAgentId id : agents) world.SetDestination(id, nav_bench::k_HomeBase);
    while (world.queuedPathRequests() > 0) world.Step(k_Frame);
  }
};

// Scene load: voxelise the level, build every tile, carve the 30 towers.
void BM_BuildLevel(benchmark::State& state) {
  for (auto _ : state) {
    NavWorld world;
    nav_bench::BuildLevel(world);
    benchmark::DoNotOptimize(world.polygonCount());
  }
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

void BM_PathQuery(benchmark::State& state) {
  NavWorld world;
  nav_bench::BuildLevel(world);
  std::vector<glm::vec3> corners(256);
  int count = 0;
  for (auto _ : state) {
    count = world.CalculatePath(k_PathFrom, k_PathTo, host::navigation::k_AllAreas, corners).cornerCount;
    benchmark::DoNotOptimize(count);
  }
  state.counters["corners"] = count;
}
BENCHMARK(BM_PathQuery)->Unit(benchmark::kMicrosecond);

void BM_PathQueryRawDetour(benchmark::State& state) {
  NavWorld world;
  nav_bench::BuildLevel(world);
  DetourBaseline detour(world);
  std::vector<glm::vec3> corners(256);
  int count = 0;
  for (auto _ : state) {
    count = detour.FindPath(k_PathFrom, k_PathTo, corners);
    benchmark::DoNotOptimize(count);
  }
  state.counters["corners"] = count;
}
BENCHMARK(BM_PathQueryRawDetour)->Unit(benchmark::kMicrosecond);

// One frame of 500 agents walking toward the home base (10 s of walking: none arrives).
void BM_AgentStep500(benchmark::State& state) {
  WalkingLevel level;
  bench_support::AllocationScope allocations;
  for (auto _ : state) level.world.Step(k_Frame);
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations.count()),
                                                      benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AgentStep500)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_AgentStep500RawDetour(benchmark::State& state) {
  NavWorld world;
  nav_bench::BuildLevel(world);
  DetourBaseline detour(world, nav_bench::k_Agents);
  for (glm::vec3 p : nav_bench::SpawnPoints()) detour.AddWalker(p, nav_bench::k_HomeBase);
  for (auto _ : state) detour.StepWalkers(k_Frame, 3.5f);
  state.counters["walkers"] = detour.walkerCount();
}
BENCHMARK(BM_AgentStep500RawDetour)->Iterations(600)->Unit(benchmark::kMillisecond);

// The worst of the 300 frames after a tower closes the corridor under 500 walking agents (each
// iteration is one drop on a fresh level; every agent's path turns partial and is planned again).
void BM_TowerDropWorstFrame500(benchmark::State& state) {
  double worstOfAll = 0.0;
  int framesToSettle = 0;
  int partial = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WalkingLevel level;
    for (int i = 0; i < 60; ++i) level.world.Step(k_Frame);
    state.ResumeTiming();
    level.world.AddObstacle(nav_bench::GapBlocker());
    double worst = 0.0;
    framesToSettle = 0;
    for (int frame = 0; frame < 300; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      level.world.Step(k_Frame);
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (level.world.queuedPathRequests() > 0 || !level.world.isUpToDate()) framesToSettle = frame + 1;
    }
    state.SetIterationTime(worst);
    worstOfAll = std::max(worstOfAll, worst);
    partial = 0;
    for (NavAgentId id : level.agents)
      partial += level.world.state(id).pathStatus == host::navigation::NavPathStatus::Partial;
  }
  state.counters["partial_paths"] = partial;
  state.counters["worst_ms"] = worstOfAll * 1e3;
  state.counters["frames_to_replan_all"] = framesToSettle;
}
BENCHMARK(BM_TowerDropWorstFrame500)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Remembers each benchmark's time per iteration, to print our-layer / raw-Detour ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) m_Seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatio(const std::string& ours, const std::string& raw) const {
    const auto a = Find(ours), b = Find(raw);
    if (a > 0 && b > 0) std::printf("%-28s %.2f x raw Detour (%s)\n", ours.c_str(), a / b, raw.c_str());
  }

 private:
  double Find(const std::string& prefix) const {
    for (const auto& [name, seconds] : m_Seconds)
      if (name == prefix || name.rfind(prefix + "/", 0) == 0) return seconds;
    return 0.0;
  }
  std::map<std::string, double> m_Seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_PathQuery", "BM_PathQueryRawDetour");
  reporter.PrintRatio("BM_AgentStep500", "BM_AgentStep500RawDetour");
  benchmark::Shutdown();
  return 0;
}
