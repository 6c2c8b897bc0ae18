// The campaign's tower-defence levels as shipped: their waves, enemies, routes, build areas, story
// record, interface and camera framing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/camera/camera_rig.h"
#include "core/game/game_manager.h"
#include "host/content/scene_manager.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"
#include "tower_defense/agents/data/agent_configuration.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/wave.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/nodes/node.h"
#include "tower_defense/towers/placement/tower_placement_grid.h"

namespace {

// One row for each level under test. The scene name both loads the level and ends the test's name,
// so it may hold only letters, digits and underscores.
struct CampaignLevel {
  const char* scene;
  const char* id;
  const char* title;
  // A lower bound, so waves can be added freely, while the number of gates has to match exactly.
  int minimumWaves;
  int spawnGates;
};

class CampaignLevelTest : public testing_support::EngineTest, public ::testing::WithParamInterface<CampaignLevel> {
 protected:
  CampaignLevelTest() {
    // Registration comes before loading, since the scene's components can be built only from types
    // already registered. The Step then gives the loaded scene one frame before a test looks at
    // it.
    drakeward::RegisterAllTypes();
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow(GetParam().scene);
    Step();
  }
};

TEST_P(CampaignLevelTest, SendsRisingWavesOfEveryEnemyKindFromSeveralGates) {
  TowerDefense::Level::LevelManager* level = TowerDefense::Level::LevelManager::instance();
  ASSERT_NE(level, nullptr);
  const auto& waves = level->waveManager()->waves;
  ASSERT_GE(static_cast<int>(waves.size()), GetParam().minimumWaves);

  // Sets drop repeats: a gate used by many waves counts once, and it is told apart by its node,
  // not by its name.
  std::set<std::string> kinds;
  std::set<const TowerDefense::Nodes::Node*> gates;
  std::vector<int> sizes;
  for (const auto& wave : waves) {
    ASSERT_NE(wave.Get(), nullptr);
    // A wave's size is its number of spawn instructions, whatever their timing.
    sizes.push_back(static_cast<int>(wave->spawnInstructions.size()));
    for (const auto& instruction : wave->spawnInstructions) {
      ASSERT_NE(instruction.agentConfiguration.Get(), nullptr);
      ASSERT_NE(instruction.startingNode.Get(), nullptr);
      kinds.insert(instruction.agentConfiguration->agentName);
      gates.insert(instruction.startingNode.Get());
    }
  }
  // Has to match exactly across all waves together, so a missing kind fails and so does an extra
  // one. A single wave need not hold all four.
  EXPECT_THAT(kinds, ::testing::UnorderedElementsAre("Grunt", "Wyvern", "Brute", "Elder Wyvern"));
  EXPECT_EQ(static_cast<int>(gates.size()), GetParam().spawnGates);
  // The last wave is the host's full strength, and the second half outnumbers the first.
  EXPECT_GE(sizes.back(), 3 * sizes.front());
  // Rounds down, so with an odd number of waves the middle one counts towards the second half:
  // nine waves split into four and five.
  const std::size_t half = sizes.size() / 2;
  int first = 0, second = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) (i < half ? first : second) += sizes[i];
  EXPECT_GT(second, first);
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::IsEmpty());
}

TEST_P(CampaignLevelTest, IsItsStoryRecordWithTheWholeInterfaceAndAFramingOfEveryBuildArea) {
  const TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
  ASSERT_NE(game, nullptr);
  // Found through the scene now loaded, so a level that is playable but absent from the story list
  // fails here.
  const Core::Game::LevelItem* record = game->GetLevelForCurrentScene();
  ASSERT_NE(record, nullptr) << "the story list names " << GetParam().scene;
  EXPECT_EQ(record->id, GetParam().id);
  EXPECT_EQ(record->name, GetParam().title);
  EXPECT_FALSE(record->description.empty());

  // Each path is checked without stopping at the first miss, so one run names every missing part
  // of the interface.
  for (const char* path : {"Canvas/Currency", "Canvas/Wave", "Canvas/BaseHealth", "Canvas/StartWave", "Canvas/Sidebar",
                           "Canvas/Speed/FastForward", "Canvas/TowerPanel", "EndScreen/Panel/Buttons/Restart",
                           "EndScreen/Panel/Buttons/NextLevel", "EndScreen/Panel/Buttons/MainMenu", "PauseScreen"})
    EXPECT_NE(engine->Find(path), nullptr) << path;

  std::vector<Core::Camera::CameraRig*> rigs;
  engine->FindObjectsOfType(rigs);
  // Stops the test unless there is exactly one rig, as the lines below read the first without
  // another check.
  ASSERT_EQ(rigs.size(), 1u);
  const Core::Camera::Rect map = rigs[0]->mapSize;
  EXPECT_TRUE(rigs[0]->furthestZoomShowsWholeMap);
  // The map rectangle lies flat on the ground: its y and height are measured along world z. Points
  // on the edge count as inside.
  const auto inside = [&](glm::vec3 p) {
    return p.x >= map.x && p.x <= map.x + map.width && p.z >= map.y && p.z <= map.y + map.height;
  };
  std::vector<TowerDefense::Towers::Placement::TowerPlacementGrid*> areas;
  engine->FindObjectsOfType(areas);
  EXPECT_GE(areas.size(), 3u);
  for (const auto* area : areas) {
    const glm::vec3 corner = area->transform().position();
    // The grid's position is one corner, and its dimensions reach along x and z to the opposite
    // one: from (2, 0, 3), 4 by 5 ends at (6, 0, 8). Both corners inside an upright rectangle mean
    // the whole area is.
    const glm::vec3 far = corner + glm::vec3(area->dimensions.x, 0.0f, area->dimensions.y);
    EXPECT_TRUE(inside(corner) && inside(far)) << area->entity().name();
  }
  std::vector<TowerDefense::Nodes::Node*> nodes;
  engine->FindObjectsOfType(nodes);
  // Nodes are held to the same bounds, so the enemies' route points are in the frame as well as
  // the build areas.
  for (const auto* node : nodes) EXPECT_TRUE(inside(node->transform().position())) << node->entity().name();
}

INSTANTIATE_TEST_SUITE_P(Story, CampaignLevelTest,
                         ::testing::Values(CampaignLevel{"Level3", "3", "Cinder Keep", 8, 2},
                                           CampaignLevel{"Level5", "5", "Obsidian Throne", 10, 3}),
                         [](const ::testing::TestParamInfo<CampaignLevel>& info) { return std::string(info.param.scene); });

}  // namespace
