#pragma once
// A level manager to count agents, and agents built in code: a navigation agent (no mesh is needed
// for what these tests check), the agent behaviour, a home-base attacker and a damager.

#include "action_game_framework/health/damager.h"
#include "host/core/entity.h"
#include "host/navigation/nav_mesh_agent.h"
#include "support/engine_fixture.h"
#include "tower_defense/agents/attacking_agent.h"
#include "tower_defense/agents/flying_agent.h"
#include "tower_defense/agents/home_base_attacker.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/wave_manager.h"

namespace agent_test {

class AgentTest : public testing_support::EngineTest {
 protected:
  AgentTest() {
    host::Entity& level = engine->CreateEntity("Level");
    level.AddComponent<TowerDefense::Level::WaveManager>();
    levelManager = &level.AddComponent<TowerDefense::Level::LevelManager>();
  }

  template <typename Kind = TowerDefense::Agents::AttackingAgent>
  Kind& MakeAgent(float speed = 4.0f, float damage = 10.0f, glm::vec3 position = glm::vec3(0.0f)) {
    host::Entity& entity = engine->CreateEntity("Grunt");
    entity.SetActive(false);
    entity.transform().set_position(position);
    entity.AddComponent<host::NavMeshAgent>().set_speed(speed);
    auto& agent = entity.AddComponent<Kind>();
    agent.configuration.maxHealth = agent.configuration.startingHealth = 20.0f;
    entity.AddComponent<TowerDefense::Agents::HomeBaseAttacker>().homeBaseAttackChargeTime = 0.5f;
    entity.AddComponent<ActionGameFramework::Health::Damager>().SetDamage(damage);
    entity.SetActive(true);
    agent.Initialize();
    return agent;
  }

  TowerDefense::Level::LevelManager* levelManager = nullptr;
};

}  // namespace agent_test
