// What every agent asks of the path graph: the next node (a weighted random choice here) and a
// random point of a node's area. Both run per agent and per frame in the walking fallback, so they
// must stay cheap and allocation-free.

#include <benchmark/benchmark.h>

#include "host/core/engine.h"
#include "support/allocation_counter.h"
#include "tower_defense/mesh_creator/area_mesh_creator.h"
#include "tower_defense/nodes/node.h"
#include "tower_defense/nodes/random_node_selector.h"

namespace {

using TowerDefense::MeshCreator::Triangle;

void BM_RandomPointInNodeArea(benchmark::State& state) {
  host::Engine engine;
  host::Entity& entity = engine.CreateEntity("Node");
  auto& area = entity.AddComponent<TowerDefense::MeshCreator::AreaMeshCreator>();
  std::vector<Triangle> triangles;
  for (int i = 0; i < 8; ++i)
    triangles.emplace_back(glm::vec3(i, 0, 0), glm::vec3(i + 1, 0, 0), glm::vec3(i, 0, 1 + i % 3));
  area.meshObject.set_triangles(std::move(triangles));
  auto& node = entity.AddComponent<TowerDefense::Nodes::Node>();
  node.areaMesh = &area;
  bench_support::AllocationScope allocations;
  for (auto _ : state) benchmark::DoNotOptimize(node.GetRandomPointInNodeArea());
  state.counters["allocations"] = static_cast<double>(allocations.count());
}
BENCHMARK(BM_RandomPointInNodeArea);

void BM_RandomNextNode(benchmark::State& state) {
  host::Engine engine;
  std::vector<host::Ref<TowerDefense::Nodes::Node>> links;
  for (int i = 0; i < 4; ++i) {
    auto& linked = engine.CreateEntity("Branch").AddComponent<TowerDefense::Nodes::Node>();
    linked.weight = i + 1;
    links.emplace_back(&linked);
  }
  host::Entity& fork = engine.CreateEntity("Fork");
  auto& node = fork.AddComponent<TowerDefense::Nodes::Node>();
  fork.SetActive(false);
  fork.AddComponent<TowerDefense::Nodes::RandomNodeSelector>().linkedNodes = links;
  fork.SetActive(true);
  bench_support::AllocationScope allocations;
  for (auto _ : state) benchmark::DoNotOptimize(node.GetNextNode());
  state.counters["allocations"] = static_cast<double>(allocations.count());
}
BENCHMARK(BM_RandomNextNode);

}  // namespace
BENCHMARK_MAIN();
