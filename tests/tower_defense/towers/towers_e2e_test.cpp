// End to end with the shipped content: TD_Defended is won untouched; a tower across the only
// corridor is attacked by the grunts and flown past by the wyverns.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "host/content/instantiate.h"
#include "host/content/scene_manager.h"
#include "host/ui/register_ui_types.h"
#include "tower_defense/agents/flying_agent.h"
#include "tower_defense/economy/loot_drop.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/nodes/node.h"
#include "tower_defense/towers/placement/single_tower_placement_area.h"
#include "tower_defense/towers/starting_towers.h"
#include "core/extensions/ilist_extensions.h"
#include "core/game/register_types.h"
#include "tower_defense/input/register_types.h"
#include "tower_defense/ui/register_types.h"
#include "tower_fixture.h"

using AgentBase = TowerDefense::Agents::Agent;
using TowerDefense::Nodes::Node;

namespace {

// Shared base for both kinds of test below: the ones that load a whole shipped scene and the
// corridor ones that stage their own entities. It adds type registration, a seeded random source
// and a bounded wait to TowerTest.
class TowersEndToEndTest : public tower_test::TowerTest {
 protected:
  // Registration has to happen before any content is loaded, because scenes and templates name
  // their components by type string, as the corridor JSON below does.
  TowersEndToEndTest() {
    TowerDefense::Economy::RegisterLootDropTypes(host::TypeRegistry::Global());
    host::RegisterUiTypes(host::TypeRegistry::Global());  // the level's start-wave button
    TowerDefense::UI::RegisterTowerDefenseUiTypes(host::TypeRegistry::Global());  // and the rest of its HUD
    TowerDefense::Input::RegisterTowerDefenseInputTypes(host::TypeRegistry::Global());
    Core::Game::RegisterCoreGameTypes(host::TypeRegistry::Global());  // the level's game manager
    // Seeding the shared generator makes the picks repeat for the same test seed, so exact results
    // such as the kill count can be asserted.
    Core::Extensions::IListExtensions::SharedRandom().seed(testSeed());  // the game's weighted picks
  }

  // Steps first and tests afterwards, so even a condition that already holds costs one step. The
  // limit is counted by adding k_Frame per step, not read from the engine clock; false means the
  // time ran out.
  template <typename Done>
  bool StepUntil(Done done, float seconds) {
    for (float t = 0.0f; t < seconds; t += k_Frame) {
      Step();
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(TowersEndToEndTest, TDDefendedIsWonWithTheHomeBaseAtFullHealth) {
  engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Defended");
  tower_test::LevelManager* manager = tower_test::LevelManager::instance();
  ASSERT_NE(manager, nullptr);
  const float fullHealth = manager->GetAllHomeBasesHealth();
  int kills = 0;
  std::vector<AgentBase*> agents;
  bool pressed = false;
  // The 120 second cap makes a stalled level fail on the Win check below instead of looping
  // forever.
  while (!manager->isGameOver() && engine->time().time < 120.0) {
    Step();
    // The flag lets BuildingCompleted run once, at the first step that finds the level in its
    // Building state.
    if (!pressed && manager->levelState() == tower_test::LevelState::Building) {
      pressed = true;
      manager->BuildingCompleted();
      agents.clear();
      engine->FindObjectsOfType(agents, true);
      // Agents are collected a single time, right after building is completed, so the count of 19
      // relies on all of them existing at that moment.
      for (AgentBase* agent : agents) agent->died.Subscribe([&](Core::Health::DamageableBehaviour*) { ++kills; }, agent);
    }
  }
  EXPECT_EQ(manager->levelState(), tower_test::LevelState::Win);
  EXPECT_FLOAT_EQ(manager->GetAllHomeBasesHealth(), fullHealth);
  EXPECT_EQ(kills, 19) << "every agent of the three waves was shot down";
  EXPECT_EQ(engine->FindObjectOfType<TowerDefense::Towers::StartingTowers>()->placedTowers().size(), 6u);
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::IsEmpty());
}

// A corridor 40 long and 2 wide; a pad at x = 0 holds the tower that closes it.
constexpr const char* k_Corridor = R"([
  {"name": "Ground", "components": [{"type": "NavMeshSurface", "boxes": [{"center": [0, -0.5, 0], "size": [40, 1, 2]}]}]},
  {"name": "Pad", "components": [{"type": "TowerDefense.Towers.Placement.SingleTowerPlacementArea"}]},
  {"name": "End", "transform": {"position": [14, 0, 0]}, "components": [{"type": "TowerDefense.Nodes.Node", "id": "end"}]},
  {"name": "Start", "transform": {"position": [-14, 0, 0]}, "components": [
    {"type": "TowerDefense.Nodes.Node"},
    {"type": "TowerDefense.Nodes.FixedNodeSelector", "linkedNodes": [{"ref": "end"}]}]}
])";

// The ground spans x from -20 to 20 and z from -1 to 1. Agents go from Start at -14 to End at 14,
// so the tower on the pad at 0 lies on the straight line between them.
class CorridorTest : public TowersEndToEndTest {
 protected:
  CorridorTest() {
    // The entities are staged and adopted before the lookups by name, which find them only once
    // they are in the active scene. Start is linked to End through the id "end" in the JSON.
    host::StagedEntities staged = host::ContentStore::Current().StageEntities(host::Json::parse(k_Corridor), "corridor.json");
    engine->Adopt(std::move(staged.entities), staged.roots, engine->activeScene());
    start = engine->Find("Start")->GetComponent<Node>();
    // A mine: it does not shoot back, so the grunts get to tear it down.
    auto* mine = host::ContentStore::Current().LoadTemplate("templates/towers/mine/tower.json").GetComponent<tower_test::Tower>();
    tower = &Place(*mine, engine->Find("Pad")->GetComponent<TowerDefense::Towers::Placement::SingleTowerPlacementArea>());
    Step(10);  // the mesh is built and carved
  }
  template <typename Kind>
  Kind& Spawn(const char* templatePath) {
    // The agent is created at Start's position with the identity rotation; glm takes w first.
    host::Entity& entity = host::Instantiate(host::ContentStore::Current().LoadTemplate(templatePath), {-14, 0, 0},
                                             glm::quat(1, 0, 0, 0));
    Kind& agent = *entity.GetComponent<Kind>();
    // Initialize comes before the node calls, so that the agent is set up when it receives its
    // route. Kind must be a component of the template's root entity, since the pointer is
    // dereferenced directly.
    agent.Initialize();
    agent.SetNode(start);
    agent.GetNextNode(start);  // as the start node's trigger would
    return agent;
  }

  Node* start = nullptr;
  tower_test::Tower* tower = nullptr;
};

TEST_F(CorridorTest, GruntsAttackTheTowerInTheirWayAndWalkOnOnceItFalls) {
  auto& grunt = Spawn<TowerDefense::Agents::AttackingAgent>("templates/tower_defense/enemies/grunt.json");
  ASSERT_TRUE(StepUntil([&] { return grunt.state() == AgentBase::State::Attacking; }, 10.0f));
  EXPECT_EQ(grunt.targetTower(), tower);
  // The raw pointer keeps its value when the tower is destroyed, so the fall is detected through
  // this reference turning empty.
  host::Ref<tower_test::Tower> ref = tower;
  const float health = tower->configuration.currentHealth();
  ASSERT_TRUE(StepUntil([&] { return tower->configuration.currentHealth() < health; }, 3.0f)) << "its claws hit the tower";
  ASSERT_TRUE(StepUntil([&] { return !ref; }, 20.0f)) << "the tower falls";
  // 12 is well past the pad at 0 and just short of End at 14, so reaching it proves the grunt got
  // through.
  EXPECT_TRUE(StepUntil([&] { return grunt.transform().position().x > 12.0f; }, 10.0f)) << "and the grunt walks on";
}

TEST_F(CorridorTest, WyvernsFlyOverTheTowerAndLeaveItStanding) {
  auto& wyvern = Spawn<TowerDefense::Agents::FlyingAgent>("templates/tower_defense/enemies/wyvern.json");
  // Latched during the flight, because the wyvern may have left PushingThrough again by the time
  // it passes x = 12.
  bool pushed = false;
  ASSERT_TRUE(StepUntil([&] {
    pushed = pushed || wyvern.state() == AgentBase::State::PushingThrough;
    return wyvern.transform().position().x > 12.0f;
  }, 15.0f));
  EXPECT_TRUE(pushed);
  EXPECT_TRUE(tower->configuration.isAtMaxHealth());
}

}  // namespace
