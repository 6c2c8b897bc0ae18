// A whole run headless, clicked as a player clicks: the start page, the story levels, a
// tower-defence level, its end screen, and back to the main menu, where the level select shows the
// stars just earned and the next level open. The story list is the shipped one's shape with a
// tower-defence level first (TD_Defended, whose defences stand from the start, so the run does not
// depend on tower placement).

#include <gtest/gtest.h>

#include <memory>

#include "core/game/level_list.h"
#include "host/ui/image.h"
#include "menu_fixture.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/ui/menus/level_select_button.h"

namespace {

using menu_testing::MenuTest;
using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;

class MenuEndToEnd : public MenuTest {
 protected:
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

  std::unique_ptr<Core::Game::LevelList> m_Story = Core::Game::LevelList::FromLevels({
      {.id = "1", .name = "Ember Ford", .description = "Hold the ford.", .sceneName = "TD_Defended"},
      {.id = "2", .name = "Ashen Peaks", .sceneName = "Level2"},
  });
};

TEST_F(MenuEndToEnd, FromTheStartPageThroughATowerDefenceLevelAndBack) {
  Open("MainMenu");
  Game().levelList = m_Story.get();
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  Click("Menu/ModeSelect/Buttons/Story");
  ASSERT_TRUE(StepUntilScene("StoryMode"));
  ASSERT_NE(engine->Find("Menu/Levels/List/Locked2"), nullptr);
  Click("Menu/Levels/List/Level1");
  ASSERT_TRUE(StepUntilScene("TD_Defended"));
  EXPECT_EQ(host::PlayerPrefs::GetInt("LevelNumber", -1), 0);

  LevelManager* level = LevelManager::instance();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(StepUntil([&] { return level->levelState() == LevelState::Building; }, 10.0f));
  Click("Canvas/StartWave");
  ASSERT_TRUE(StepUntil([&] { return level->isGameOver(); }, 120.0f));
  ASSERT_EQ(level->levelState(), LevelState::Win);
  const int stars = Game().GetStarsForLevel("1");
  EXPECT_EQ(stars, 3);  // the home base is untouched
  StepSeconds(1.0f);
  Click("EndScreen/Panel/Buttons/MainMenu");
  ASSERT_TRUE(StepUntilScene("MainMenu"));

  EXPECT_EQ(CurrentPage(), "StartMenu");
  Click("Menu/StartMenu/Start");
  Click("Menu/MainMenu/Buttons/Play");
  Click("Menu/ModeSelect/Buttons/LevelSelect");
  EXPECT_EQ(CurrentPage(), "LevelSelect");
  EXPECT_EQ(LitStars("Menu/LevelSelect/List/Level1"), stars);
  EXPECT_NE(engine->Find("Menu/LevelSelect/List/Level2"), nullptr);
}

}  // namespace
