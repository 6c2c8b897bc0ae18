#pragma once
// Towers built in tests: tower and level templates staged from small JSON fixtures (inert, as the
// content store keeps templates), level data made in code, a level manager whose waves run until
// told, and targets (plain Targetables or agents) to shoot at.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/health/simple_alignment.h"
#include "host/content/content_store.h"
#include "host/content/instantiate.h"
#include "host/core/entity.h"
#include "host/navigation/nav_mesh_agent.h"
#include "host/physics/rigidbody.h"
#include "host/physics/sphere_collider.h"
#include "support/engine_fixture.h"
#include "tower_defense/agents/attacking_agent.h"
#include "tower_defense/effects/register_types.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/level_test_support.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/towers/data/tower_level_data.h"
#include "tower_defense/towers/register_types.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/towers/tower_level.h"

namespace tower_test {

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Towers::Tower;
using TowerDefense::Towers::TowerLevel;
using TowerDefense::Towers::Data::TowerLevelData;

struct LevelSpec {
  int cost = 0;
  int sell = 0;
  int maxHealth = 100;
};

// A level with nothing in it but its data.
inline constexpr const char* k_PlainLevel = R"({"name": "Level", "components": [{"type": "TowerDefense.Towers.TowerLevel"}]})";

class TowerTest : public testing_support::EngineTest {
 protected:
  TowerTest() {
    TowerDefense::Effects::RegisterEffectsTypes(host::TypeRegistry::Global());
    player->opponents.emplace_back(enemy.get());
    enemy->opponents.emplace_back(player.get());
  }

  // Inert entities built from JSON (one root or a list of roots); they live as long as the test.
  host::Entity& Stage(std::string_view json) {
    host::Json parsed = host::Json::parse(json);
    if (!parsed.is_array()) parsed = host::Json::array({parsed});
    m_Templates.push_back(host::ContentStore::Current().StageEntities(parsed, "fixture.json"));
    return *m_Templates.back().roots.front();
  }
  template <typename T>
  T& StageComponent(std::string_view json) {
    return *Stage(json).GetComponentInChildren<T>(true);
  }

  TowerLevelData& LevelData(const LevelSpec& spec) {
    auto& data = *m_Data.emplace_back(std::make_unique<TowerLevelData>());
    data.cost = spec.cost;
    data.sell = spec.sell;
    data.maxHealth = data.startingHealth = spec.maxHealth;
    return data;
  }

  // A 1 × 1 tower template on the player's side with one level template per spec; every level is
  // `levelJson` with its own data.
  Tower& TowerTemplate(std::initializer_list<LevelSpec> specs, std::string_view levelJson = k_PlainLevel) {
    Tower& tower = StageComponent<Tower>(
        R"({"name": "Tower", "components": [{"type": "TowerDefense.Towers.Tower", "towerName": "Test", "dimensions": [1, 1]}]})");
    tower.configuration.alignment.objectReference = player.get();
    for (const LevelSpec& spec : specs) {
      TowerLevel& level = StageComponent<TowerLevel>(levelJson);
      level.levelData = &LevelData(spec);
      tower.levels.emplace_back(&level);
    }
    return tower;
  }

  Tower& Place(Tower& towerTemplate, TowerDefense::Towers::Placement::IPlacementArea* area = nullptr,
               Core::Utilities::IntVector2 cell = {}) {
    Tower& tower = host::Instantiate(towerTemplate);
    tower.Initialize(area, cell);
    return tower;
  }

  // A level manager in Building whose single wave spawns until FinishWaves.
  LevelManager& MakeLevelManager() {
    wave = &engine->CreateEntity("Wave").AddComponent<level_test::ManualWave>();
    host::Entity& entity = engine->CreateEntity("Level");
    entity.SetActive(false);
    entity.AddComponent<TowerDefense::Level::WaveManager>().waves = {wave};
    level = &entity.AddComponent<LevelManager>();
    entity.SetActive(true);
    return *level;
  }
  void StartWaves() { level->BuildingCompleted(); }
  // One enemy stays counted so the level stops in AllEnemiesSpawned instead of winning.
  void FinishWaves() {
    level->IncrementNumberOfEnemies();
    wave->Finish();
  }

  // A target on the enemy side at `position`, with a sphere collider on a kinematic body.
  ActionGameFramework::Health::Targetable& Target(const std::string& name, glm::vec3 position, float health = 100.0f) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position(position);
    entity.SetActive(false);
    entity.AddComponent<host::Rigidbody>().set_isKinematic(true);
    entity.AddComponent<host::SphereCollider>().set_radius(0.5f);
    auto& target = entity.AddComponent<ActionGameFramework::Health::Targetable>();
    target.configuration.maxHealth = target.configuration.startingHealth = health;
    target.configuration.alignment.objectReference = enemy.get();
    entity.SetActive(true);
    return target;
  }

  // An agent (no navigation mesh needed for what these tests check) at `position`.
  TowerDefense::Agents::AttackingAgent& Agent(const std::string& name, glm::vec3 position, float speed = 4.0f) {
    host::Entity& entity = engine->CreateEntity(name);
    entity.transform().set_position(position);
    entity.SetActive(false);
    entity.AddComponent<host::NavMeshAgent>().set_speed(speed);
    entity.AddComponent<host::SphereCollider>().set_radius(0.5f);
    auto& agent = entity.AddComponent<TowerDefense::Agents::AttackingAgent>();
    agent.configuration.maxHealth = agent.configuration.startingHealth = 100.0f;
    agent.configuration.alignment.objectReference = enemy.get();
    entity.SetActive(true);
    agent.Initialize();
    return agent;
  }

  std::unique_ptr<Core::Health::SimpleAlignment> player = std::make_unique<Core::Health::SimpleAlignment>();
  std::unique_ptr<Core::Health::SimpleAlignment> enemy = std::make_unique<Core::Health::SimpleAlignment>();
  LevelManager* level = nullptr;
  level_test::ManualWave* wave = nullptr;

 private:
  std::vector<host::StagedEntities> m_Templates;
  std::vector<std::unique_ptr<TowerLevelData>> m_Data;
};

}  // namespace tower_test
