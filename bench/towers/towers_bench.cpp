// Towers at work: 200 towers of the shipped kinds (mortars, seeker-missile batteries and prism
// lasers at their top level) on a build grid, firing at 1 000 agents that walk the navigation mesh
// among them (each to one random point of its own patch after another, round the towers, which
// carve the mesh), with about 2 000 shells and missiles in flight. One iteration is one frame of
// 1/60 s: targetters, affectors, launchers, projectiles, trails, navigation, physics and particles
// together. The missiles fly slower and the towers fire faster than in the game so that the sky is
// as full as the benchmark wants.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "action_game_framework/health/damage_collider.h"
#include "action_game_framework/health/targetable.h"
#include "action_game_framework/projectiles/ballistic_projectile.h"
#include "action_game_framework/projectiles/homing_linear_projectile.h"
#include "core/utilities/pool_manager.h"
#include "core/utilities/poolable.h"
#include "host/content/content_store.h"
#include "host/content/instantiate.h"
#include "host/core/engine.h"
#include "host/core/layers.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/navigation/nav_mesh_agent.h"
#include "host/navigation/nav_mesh_surface.h"
#include "host/navigation/navigation_system.h"
#include "host/physics/capsule_collider.h"
#include "host/physics/box_collider.h"
#include "host/physics/physics_system.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "register_all_types.h"
#include "support/allocation_counter.h"
#include "tower_defense/affectors/attack_affector.h"
#include "tower_defense/towers/placement/tower_placement_grid.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_level.h"

namespace {

using TowerDefense::Towers::Tower;

constexpr float k_Frame = 1.0f / 60.0f;

// Sends its agent to one random point of its patch after another, as soon as it gets near the last.
class Wanderer : public host::Behaviour {
 public:
  glm::vec3 centre{0.0f};
  float radius = 5.0f;

  void Start() override {
    m_Agent = GetComponent<host::NavMeshAgent>();
    NextDestination();
  }
  void Update() override {
    if (!m_Agent->pathPending() && m_Agent->remainingDistance() <= m_Agent->stoppingDistance() + 0.5f) NextDestination();
  }

 private:
  void NextDestination() {
    const float angle = host::Random::Range(0.0f, 6.2832f);
    const float distance = radius * std::sqrt(host::Random::value());
    m_Agent->SetDestination(centre + distance * glm::vec3(std::cos(angle), 0.0f, std::sin(angle)));
  }

  host::NavMeshAgent* m_Agent = nullptr;
};

// Two engine systems around the physics system time its fixed steps (contact callbacks included).
struct PhysicsClock {
  std::chrono::steady_clock::time_point start;
  double seconds = 0.0;
};
PhysicsClock g_PhysicsClock;
struct PhysicsClockStart final : host::EngineSystem {
  void FixedStep(float) override { g_PhysicsClock.start = std::chrono::steady_clock::now(); }
};
struct PhysicsClockStop final : host::EngineSystem {
  void FixedStep(float) override {
    g_PhysicsClock.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - g_PhysicsClock.start).count();
  }
  void LateUpdate(float) override;
};
// The systems' LateUpdate after the physics system (the render world stepping particles and trails,
// mostly) is timed from the physics clock's stop to a clock added last. The render world is made by
// the first renderer, as in the game: the order of the systems is part of the scenario.
PhysicsClock g_LateSystemsClock;
void PhysicsClockStop::LateUpdate(float) { g_LateSystemsClock.start = std::chrono::steady_clock::now(); }
// Two more around the navigation system's Update (re-planning, carving, moving the agents).
PhysicsClock g_NavigationClock;
struct NavigationClockStart final : host::EngineSystem {
  void Update(float) override { g_NavigationClock.start = std::chrono::steady_clock::now(); }
};
struct NavigationClockStop final : host::EngineSystem {
  void Update(float) override {
    g_NavigationClock.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - g_NavigationClock.start).count();
  }
};
struct LateSystemsClockStop final : host::EngineSystem {
  void LateUpdate(float) override {
    g_LateSystemsClock.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - g_LateSystemsClock.start).count();
  }
};

struct Battlefield {
  host::Engine engine;
  std::vector<Tower*> towers;
  std::vector<ActionGameFramework::Health::Targetable*> targets;

  explicit Battlefield(int towerCount, int targetCount) {
    drakeward::RegisterAllTypes();
    host::Log::SetConsoleLevel(host::LogLevel::Error);
    host::Random::InitState(5);
    host::ContentStore& content = host::ContentStore::Current();
    engine.GetOrAddSystem<PhysicsClockStart>();
    host::PhysicsSystem::Of(engine);
    engine.GetOrAddSystem<PhysicsClockStop>();
    engine.CreateEntity("Pools").AddComponent<Core::Utilities::PoolManager>();

    host::Entity& ground = engine.CreateEntity("Ground");
    ground.set_layer(host::Layers::NameToLayer("Ground"));
    ground.AddComponent<host::BoxCollider>().set_size({240, 1, 160});
    ground.transform().set_position({0, -0.5f, 0});
    // The agents' ground: the field the towers stand on and a margin round it.
    engine.GetOrAddSystem<NavigationClockStart>();
    host::Entity& walkable = engine.CreateEntity("Walkable");
    auto& surface = walkable.AddComponent<host::NavMeshSurface>();
    surface.agentRadius = 0.4f;
    surface.agentHeight = 1.6f;
    surface.cellSize = 0.25f;
    surface.boxes.push_back({.center = {0, -0.5f, 0}, .size = {130, 1, 80}});
    engine.GetOrAddSystem<host::NavigationSystem>();
    engine.GetOrAddSystem<NavigationClockStop>();

    // Towers 5 m apart on a 100 × 50 grid, a third of each kind.
    host::Entity& area = engine.CreateEntity("BuildArea");
    area.set_layer(host::Layers::NameToLayer("PlacementArea"));  // as in the levels: agents walk over it unseen
    area.transform().set_position({-50, 0, -25});
    area.SetActive(false);
    area.AddComponent<host::BoxCollider>();
    auto& grid = area.AddComponent<TowerDefense::Towers::Placement::TowerPlacementGrid>();
    grid.dimensions = {100, 50};
    area.SetActive(true);
    const char* kinds[] = {"templates/towers/mortar/tower.json", "templates/towers/missile/tower.json",
                           "templates/towers/laser/tower.json"};
    Tune(content);
    for (int i = 0; i < towerCount; ++i) {
      Tower& towerTemplate = *content.LoadTemplate(kinds[i % 3]).GetComponent<Tower>();
      Tower& tower = host::Instantiate(towerTemplate);
      tower.Initialize(&grid, {1 + 5 * (i % 20), 1 + 5 * (i / 20)});
      tower.UpgradeTowerToLevel(2);
      tower.currentTowerLevel()->SetAffectorState(true);  // no level manager: the bench switches them on
      towers.push_back(&tower);
    }

    if (towerCount > 0 || targetCount > 0) engine.GetOrAddSystem<host::NavigationSystem>().EnsureBuilt();

    // Agents on the enemy side, each wandering its own patch of the field: a grunt's body on the mesh.
    const int enemies = host::Layers::NameToLayer("Enemies");
    auto* enemySide = &content.LoadAsset("assets/tower_defense/alignments/enemy.json");
    for (int i = 0; i < targetCount; ++i) {
      host::Entity& entity = engine.CreateEntity("Agent");
      entity.set_layer(enemies);
      entity.SetActive(false);
      const glm::vec3 centre{host::Random::Range(-50.0f, 50.0f), 0, host::Random::Range(-25.0f, 25.0f)};
      entity.transform().set_position(centre);
      auto& agent = entity.AddComponent<host::NavMeshAgent>();
      agent.set_speed(3.0f);
      agent.set_acceleration(16.0f);
      agent.set_angularSpeed(540.0f);
      agent.set_stoppingDistance(0.5f);
      agent.set_radius(0.4f);
      agent.set_height(1.6f);
      entity.AddComponent<host::Rigidbody>().set_isKinematic(true);
      auto& body = entity.AddComponent<host::CapsuleCollider>();
      body.set_center({0, 0.8f, 0});
      body.set_radius(0.4f);
      body.set_height(1.6f);
      auto& target = entity.AddComponent<ActionGameFramework::Health::Targetable>();
      target.configuration.maxHealth = target.configuration.startingHealth = 1e12f;  // never dies
      target.configuration.alignment.objectReference = enemySide;
      entity.AddComponent<ActionGameFramework::Health::DamageCollider>();
      auto& wanderer = entity.AddComponent<Wanderer>();
      wanderer.centre = centre;
      wanderer.radius = host::Random::Range(2.0f, 12.0f);
      entity.SetActive(true);
      targets.push_back(&target);
    }
    engine.GetOrAddSystem<LateSystemsClockStop>();
  }

  // Faster guns and slower missiles than in the game, so ~2 000 projectiles are in the air.
  static void Tune(host::ContentStore& content) {
    const auto affectorOf = [&](const char* level) {
      return content.LoadTemplate(level).GetComponentInChildren<TowerDefense::Affectors::AttackAffector>(true);
    };
    affectorOf("templates/towers/mortar/level3.json")->fireRate = 6.0f;
    affectorOf("templates/towers/missile/level3.json")->fireRate = 24.0f;
    auto* missile = content.LoadTemplate("templates/towers/projectiles/seeker_missile.json")
                        .GetComponent<ActionGameFramework::Projectiles::HomingLinearProjectile>();
    missile->startSpeed = 2.0f;
    missile->acceleration = 0.25f;
  }

  // Counted into kept lists, so counting allocates nothing.
  int ProjectilesInFlight() {
    m_Shells.clear();
    m_Missiles.clear();
    engine.FindObjectsOfType(m_Shells);
    engine.FindObjectsOfType(m_Missiles);
    return static_cast<int>(m_Shells.size() + m_Missiles.size());
  }
  // Agents on the mesh, and their mean speed (m/s).
  std::pair<int, float> Walking() const {
    int onMesh = 0;
    float speed = 0.0f;
    for (const auto* target : targets) {
      const auto* agent = target->GetComponent<host::NavMeshAgent>();
      onMesh += agent->isOnNavMesh() ? 1 : 0;
      speed += glm::length(agent->velocity());
    }
    return {onMesh, targets.empty() ? 0.0f : speed / static_cast<float>(targets.size())};
  }
  int Shots() const {
    int shots = 0;
    for (const Tower* tower : towers) {
      std::vector<TowerDefense::Affectors::AttackAffector*> affectors;
      tower->currentTowerLevel()->GetComponentsInChildren(affectors);
      for (const auto* affector : affectors) shots += affector->shotsFired();
    }
    return shots;
  }

 private:
  std::vector<ActionGameFramework::Projectiles::BallisticProjectile*> m_Shells = Reserved<ActionGameFramework::Projectiles::BallisticProjectile>();
  std::vector<ActionGameFramework::Projectiles::HomingLinearProjectile*> m_Missiles = Reserved<ActionGameFramework::Projectiles::HomingLinearProjectile>();
  template <typename T>
  static std::vector<T*> Reserved() {
    std::vector<T*> list;
    list.reserve(16384);
    return list;
  }
};

void BM_TowersFiringAtAThousandTargets(benchmark::State& state) {
  Battlefield field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  // Battle until the pools have grown to what it needs (no new entity for half a minute: the laser
  // sparks' pool alone grows for about a minute of battle) and the sky is full: the frames measured
  // are the steady state, and what they still allocate is counted, not warmed away.
  constexpr int k_MinimumWarmup = 600;
  constexpr int k_QuietFrames = 1800;
  constexpr int k_MaximumWarmup = 9000;
  int warmup = 0;
  int quiet = 0;
  for (std::size_t entities = 0; warmup < k_MaximumWarmup && (warmup < k_MinimumWarmup || quiet < k_QuietFrames); ++warmup) {
    field.engine.Step(k_Frame);
    quiet = field.engine.entityCount() > entities ? 0 : quiet + 1;
    entities = std::max(entities, field.engine.entityCount());
  }

  const int shotsBefore = field.Shots();
  double inFlight = 0.0;
  g_PhysicsClock.seconds = 0.0;
  g_LateSystemsClock.seconds = 0.0;
  g_NavigationClock.seconds = 0.0;
  const std::size_t entitiesBefore = field.engine.entityCount();
  bench_support::AllocationScope allocations;
  int counted = 0;
  for (auto _ : state) {
    field.engine.Step(k_Frame);
    if (++counted % 30 != 0) continue;
    state.PauseTiming();
    inFlight += field.ProjectilesInFlight();
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(state.iterations());
  const auto frameAllocations = static_cast<double>(allocations.count());  // before Shots(), which allocates
  state.counters["projectilesInFlight"] = inFlight / static_cast<double>(counted / 30);
  const auto [onMesh, speed] = field.Walking();
  state.counters["agentsOnMesh"] = onMesh;
  state.counters["agentSpeed"] = speed;
  state.counters["shotsPerFrame"] = static_cast<double>(field.Shots() - shotsBefore) / frames;
  state.counters["allocationsPerFrame"] = frameAllocations / frames;
  // Entities the pools still had to make while measured (0 in the steady state).
  state.counters["entitiesMade"] = static_cast<double>(field.engine.entityCount() - entitiesBefore);
  state.counters["physicsMsPerFrame"] = g_PhysicsClock.seconds * 1000.0 / frames;
  state.counters["navigationMsPerFrame"] = g_NavigationClock.seconds * 1000.0 / frames;
  state.counters["warmupFrames"] = warmup;
  state.counters["lateSystemsMsPerFrame"] = g_LateSystemsClock.seconds * 1000.0 / frames;
}
BENCHMARK(BM_TowersFiringAtAThousandTargets)
    ->ArgNames({"towers", "targets"})
    ->Args({200, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// Where the battle's allocations come from: one pooled missile taken, fired and returned, with the
// physics world stepped in between (the body and collider leave and rejoin the physics world).
void BM_PooledMissileRoundTrip(benchmark::State& state) {
  Battlefield field(0, 0);
  host::Entity& missileTemplate = host::ContentStore::Current().LoadTemplate("templates/towers/projectiles/missile.json");
  for (int i = 0; i < 8; ++i) {  // warm the pools
    host::Entity& missile = Core::Utilities::Poolable::TryGetPoolable(missileTemplate);
    missile.transform().set_position({0, 50, 0});  // clear of the ground
    field.engine.Step(k_Frame);
    Core::Utilities::Poolable::TryPool(missile);
    field.engine.Step(k_Frame);
  }
  std::uint64_t taking = 0, returning = 0;
  for (auto _ : state) {
    bench_support::AllocationScope take;
    host::Entity& missile = Core::Utilities::Poolable::TryGetPoolable(missileTemplate);
    taking += take.count();
    missile.transform().set_position({0, 50, 0});
    field.engine.Step(k_Frame);
    bench_support::AllocationScope give;
    Core::Utilities::Poolable::TryPool(missile);
    returning += give.count();
    field.engine.Step(k_Frame);
  }
  const double trips = static_cast<double>(state.iterations());
  state.counters["allocationsTaking"] = static_cast<double>(taking) / trips;
  state.counters["allocationsReturning"] = static_cast<double>(returning) / trips;
}
BENCHMARK(BM_PooledMissileRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
