// Whole runs headless, clicked as a player clicks: the start page, the story levels, a level, its
// end screen, and back to the main menu, where the level select shows the stars just earned and the
// next level open. The first dragon level is flown by the autopilot; the tower-defence level (story
// level 3, after two dragon levels won earlier) is held with two towers and a click on start-wave.

#include <gtest/gtest.h>

#include <vector>

#include "host/content/instantiate.h"
#include "game/creature/dragon_autopilot.h"
#include "game/level_manager_new.h"
#include "host/ui/image.h"
#include "menu_fixture.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/placement/i_placement_area.h"
#include "tower_defense/towers/tower.h"
#include "tower_defense/ui/menus/level_select_button.h"

namespace {

using menu_testing::MenuTest;
using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Towers::Placement::IPlacementArea;
using TowerDefense::Towers::Placement::TowerFitStatus;

class MenuEndToEnd : public MenuTest {
 protected:
  // Buys a tower of the level's library and stands it on the build area at world (x, z).
  void PlaceTower(const char* name, float x, float z) {
    LevelManager& level = *LevelManager::instance();
    TowerDefense::Towers::Tower* blueprint = nullptr;
    ASSERT_TRUE(level.towerLibrary->TryGetValue(name, blueprint));
    std::vector<IPlacementArea*> areas;
    engine->FindObjectsOfType(areas);
    for (IPlacementArea* area : areas) {
      const auto cell = area->WorldToGrid({x, 0.0f, z}, blueprint->dimensions);
      if (area->Fits(cell, blueprint->dimensions) != TowerFitStatus::Fits) continue;
      ASSERT_TRUE(level.currency()->TryPurchase(blueprint->purchaseCost()));
      host::Instantiate(*blueprint).Initialize(area, cell);
      return;
    }
    FAIL() << "no room for " << name;
  }
  template <typename Done>
  bool StepUntil(Done done, float seconds) {
    for (float t = 0.0f; t < seconds && !done(); t += k_Frame) Step();
    return done();
  }
  int LitStars(const char* button) const {
    const host::Entity* entity = engine->Find(button);
    if (!entity) {
      ADD_FAILURE() << "no button " << button;
      return -1;
    }
    int lit = 0;
    for (const auto& star : entity->GetComponent<TowerDefense::UI::LevelSelectButton>()->stars)
      lit += star && star->sprite == "star_on";
    return lit;
  }

};

TEST_F(MenuEndToEnd, FromTheStartPageThroughTheTowerDefenceLevelAndBack) {
  Open("MainMenu");
  Game().CompleteLevel("1", 3);  // the two dragon levels before it
  Game().CompleteLevel("2", 2);
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  Click("Menu/ModeSelect/Buttons/Story");
  ASSERT_TRUE(StepUntilScene("StoryMode"));
  EXPECT_EQ(LitStars("Menu/Levels/List/Level2"), 2);
  Click("Menu/Levels/List/Level3");
  ASSERT_TRUE(StepUntilScene("TD_Sample"));
  EXPECT_EQ(host::PlayerPrefs::GetInt("LevelNumber", -1), 2);

  LevelManager* level = LevelManager::instance();
  ASSERT_NE(level, nullptr);
  PlaceTower("Laser", 3, 5);
  PlaceTower("Frost", -3, 3);
  ASSERT_TRUE(StepUntil([&] { return level->levelState() == LevelState::Building; }, 10.0f));
  Click("Canvas/StartWave");
  ASSERT_TRUE(StepUntil([&] { return level->isGameOver(); }, 120.0f));
  ASSERT_EQ(level->levelState(), LevelState::Win);
  const int stars = Game().GetStarsForLevel("3");
  EXPECT_GE(stars, 1);
  StepSeconds(1.0f);
  Click("EndScreen/Panel/Buttons/MainMenu");
  ASSERT_TRUE(StepUntilScene("MainMenu"));

  EXPECT_EQ(CurrentPage(), "StartMenu");
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  Click("Menu/ModeSelect/Buttons/LevelSelect");
  EXPECT_EQ(LitStars("Menu/LevelSelect/List/Level3"), stars);
  EXPECT_NE(engine->Find(stars >= 2 ? "Menu/LevelSelect/List/Level4" : "Menu/LevelSelect/List/Locked4"), nullptr);
}

TEST_F(MenuEndToEnd, FromTheStartPageThroughTheFirstDragonLevelAndBack) {
  Open("MainMenu");
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  Click("Menu/ModeSelect/Buttons/Story");
  ASSERT_TRUE(StepUntilScene("StoryMode"));
  Click("Menu/Levels/List/Level1");
  ASSERT_TRUE(StepUntilScene("Level1"));

  LevelManagerNew* level = LevelManagerNew::instance();
  ASSERT_NE(level, nullptr);
  DragonAutopilot pilot;
  ASSERT_TRUE(pilot.Attach(*engine));
  ASSERT_TRUE(StepUntil([&] { return level->levelState() == MyLevelState::Win; }, 180.0f));
  pilot.Detach();
  EXPECT_EQ(Game().GetStarsForLevel("1"), 3);
  StepSeconds(1.0f);
  Click("Canvas/EndScreen/Panel/Menu");
  ASSERT_TRUE(StepUntilScene("MainMenu"));

  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  Click("Menu/ModeSelect/Buttons/LevelSelect");
  EXPECT_EQ(LitStars("Menu/LevelSelect/List/Level1"), 3);
  EXPECT_EQ(LitStars("Menu/LevelSelect/List/Level2"), 0);  // open, not yet played
  EXPECT_NE(engine->Find("Menu/LevelSelect/List/Locked3"), nullptr);
}

}  // namespace
