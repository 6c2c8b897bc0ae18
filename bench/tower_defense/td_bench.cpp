// Tower-defence hot paths on the shipped TD_Sample level (64 × 44 units, six path nodes, a home
// base): 1 000 agents walking the node graph and counted by the level manager, and spawning and
// removing agents through their pool, which must not touch the heap once the pool is warm.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "core/utilities/poolable.h"
#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/core/engine.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "register_all_types.h"
#include "support/allocation_counter.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/agents/data/agent_configuration.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/nodes/node.h"

namespace {

using TowerDefense::Agents::Agent;
using TowerDefense::Agents::Data::AgentConfiguration;
using TowerDefense::Level::LevelManager;
using TowerDefense::Nodes::Node;

constexpr float k_Frame = 1.0f / 60.0f;

// TD_Sample loaded, its base made unbreakable so the level keeps running, and its agent kinds and
// path nodes at hand.
struct SampleLevel {
  host::Engine engine;
  LevelManager* level = nullptr;
  std::vector<AgentConfiguration*> kinds;
  std::vector<Node*> nodes;  // every node but the home base, where agents can set out from

  SampleLevel() {
    drakeward::RegisterAllTypes();
    host::Log::SetConsoleLevel(host::LogLevel::Error);
    host::Random::InitState(7);
    engine.GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Sample");
    level = LevelManager::instance();
    for (const auto& ref : level->playerHomeBases())
      if (auto* base = ref.Get()) {
        base->configuration.SetMaxHealth(1e9f);
        base->configuration.SetHealth(1e9f);
      }
    kinds = {&host::ContentStore::Current().LoadAsset<AgentConfiguration>("assets/tower_defense/agents/grunt.json"),
             &host::ContentStore::Current().LoadAsset<AgentConfiguration>("assets/tower_defense/agents/wyvern.json")};
    std::vector<Node*> all;
    engine.FindObjectsOfType(all);
    for (Node* node : all)
      if (!node->GetComponent<TowerDefense::Level::PlayerHomeBase>()) nodes.push_back(node);
    engine.Step(k_Frame);  // past the first frame: pools made, mesh built
  }

  // What a wave does for one spawn instruction.
  Agent& Spawn(int index) { return Spawn(index, index / 2); }
  Agent& Spawn(int kindIndex, int nodeIndex) {
    AgentConfiguration& kind = *kinds[static_cast<std::size_t>(kindIndex) % kinds.size()];
    Node& node = *nodes[static_cast<std::size_t>(nodeIndex) % nodes.size()];
    host::Entity& entity = Core::Utilities::Poolable::TryGetPoolable(kind.agentPrefab->entity());
    Agent& agent = *entity.GetComponent<Agent>();
    agent.transform().set_position(node.GetRandomPointInNodeArea());
    agent.Initialize();
    agent.SetNode(&node);
    agent.transform().set_rotation(node.transform().rotation());
    return agent;
  }
};

// The shipped content as it is: the layer settings (enemies ignore each other; the grunts' weapon
// sensors only meet towers) and the templates, untouched.
void BM_ThousandAgentsWalking(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  SampleLevel sample;
  // Half grunts, half wyverns, and each one that reaches the base is replaced by one of its kind (so
  // the faster kind does not drain the other's pool).
  std::vector<Agent*> agents;
  std::vector<std::size_t> gone;  // first every slot whose agent left, then their replacements: the
                                  // pool may hand out the agent of a slot not looked at yet
  gone.reserve(static_cast<std::size_t>(target));
  std::vector<bool> replaced(static_cast<std::size_t>(target), false);
  int spawned = 0;
  for (int i = 0; i < target; ++i) agents.push_back(&sample.Spawn(i % 2, spawned++));
  const auto refill = [&] {
    gone.clear();
    for (std::size_t i = 0; i < agents.size(); ++i)
      if (!agents[i]->entity().activeInHierarchy()) gone.push_back(i);
    for (const std::size_t i : gone) {
      agents[i] = &sample.Spawn(static_cast<int>(i % 2), spawned++);
      replaced[i] = true;
    }
  };
  // Warm up until every slot's first agent has reached the base: from then on each arrival is a
  // pooled agent's next life, as in a long level (a first life grows the lists it joins).
  int warmup = 0;
  while (std::find(replaced.begin(), replaced.end(), false) != replaced.end() && warmup < 10000) {
    sample.engine.Step(k_Frame);
    refill();
    ++warmup;
  }

  const int before = spawned;
  bench_support::AllocationScope allocations;
  for (auto _ : state) {
    sample.engine.Step(k_Frame);
    refill();
  }
  state.counters["agents"] = static_cast<double>(sample.level->numberOfEnemies());
  state.counters["arrivedPerFrame"] =
      static_cast<double>(spawned - before) / static_cast<double>(state.iterations());
  state.counters["allocationsPerFrame"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
  state.counters["warmupFrames"] = warmup;
}
BENCHMARK(BM_ThousandAgentsWalking)
    ->ArgNames({"agents"})
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_SpawnAndRemoveThroughThePool(benchmark::State& state) {
  SampleLevel sample;
  // Warm every pool and list: a round of lives of each kind.
  for (int round = 0; round < 4; ++round) {
    std::vector<Agent*> alive;
    for (int i = 0; i < 32; ++i) alive.push_back(&sample.Spawn(i));
    sample.engine.Step(k_Frame);
    for (Agent* agent : alive) agent->Remove();
    sample.engine.Step(k_Frame);
  }
  bench_support::AllocationScope allocations;
  std::uint64_t lives = 0;
  for (auto _ : state) {
    Agent& agent = sample.Spawn(static_cast<int>(lives++));
    agent.Remove();
  }
  state.counters["allocationsPerLife"] =
      static_cast<double>(allocations.count()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SpawnAndRemoveThroughThePool)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
