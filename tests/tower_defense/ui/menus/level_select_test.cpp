// The level select: which levels are open by the saved stars, the stars shown, the neighbours for
// keyboard and gamepad, and what a pick stores and loads.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/button.h"
#include "host/ui/image.h"
#include "menu_fixture.h"
#include "host/audio/audio_source.h"
#include "play_state/sound_manager.h"
#include "tower_defense/ui/menus/level_select_button.h"
#include "tower_defense/ui/menus/level_select_screen.h"

namespace {

using menu_testing::MenuTest;

// A button of the list: its entity name (Level<id> or Locked<id>) and the stars it shows lit.
struct Shown {
  std::string name;
  // Defaults to 0, so the tables can write a locked entry by its name alone.
  int lit = 0;
  // Lets whole lists be compared at once, including their order.
  bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by argument lookup and prints, for example, Level1*3 in a failed
// comparison instead of raw bytes.
void PrintTo(const Shown& s, std::ostream* os) { *os << s.name << "*" << s.lit; }

class LevelSelect : public MenuTest {
 protected:
  // Story results, then the story scene as the player enters it from the menu.
  void EnterStoryWith(const std::vector<int>& stars) {
    // Results are stored under ids counted from 1, so {3, 1} gives level 1 three stars and level 2
    // one. The story scene opens after that, so its list is built from these results.
    Open("MainMenu");
    for (std::size_t i = 0; i < stars.size(); ++i) Game().CompleteLevel(std::to_string(i + 1), stars[i]);
    Open("StoryMode");
  }
  // Reads the list from the scene in child order, which makes the order of the entries part of
  // each comparison.
  std::vector<Shown> Buttons(const std::string& list = "Menu/Levels/List") const {
    std::vector<Shown> shown;
    for (const host::Transform* child : engine->Find(list)->transform().children()) {
      // Counts the stars whose sprite is "star_on". Empty star references are skipped, and a child
      // without a LevelSelectButton counts as 0.
      int lit = 0;
      if (const auto* button = child->GetComponent<TowerDefense::UI::LevelSelectButton>())
        for (const auto& star : button->stars) lit += star && star->sprite == "star_on";
      shown.push_back({child->entity().name(), lit});
    }
    return shown;
  }
};

// One row: the saved stars and the complete list expected from them.
struct UnlockCase {
  const char* name;
  std::vector<int> stars;  // saved for levels 1, 2, ...
  std::vector<Shown> shown;
};

class UnlockTable : public LevelSelect, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTable, LevelsOpenWhenThePreviousOneHasTwoStars) {
  EnterStoryWith(GetParam().stars);
  EXPECT_EQ(Buttons(), GetParam().shown);
}

// Two stars are the threshold: {2} opens level 2, {1} does not. In {3, 1} the first result opens
// level 2, whose single star leaves level 3 locked.
INSTANTIATE_TEST_SUITE_P(
    Table, UnlockTable,
    ::testing::Values(
        UnlockCase{"FreshSave", {}, {{"Level1", 0}, {"Locked2"}, {"Locked3"}, {"Locked4"}, {"Locked5"}}},
        UnlockCase{"ThreeThenOne", {3, 1}, {{"Level1", 3}, {"Level2", 1}, {"Locked3"}, {"Locked4"}, {"Locked5"}}},
        UnlockCase{"ExactlyTwoUnlocks", {2}, {{"Level1", 2}, {"Level2", 0}, {"Locked3"}, {"Locked4"}, {"Locked5"}}},
        UnlockCase{"OneStarDoesNot", {1}, {{"Level1", 1}, {"Locked2"}, {"Locked3"}, {"Locked4"}, {"Locked5"}}},
        UnlockCase{"AllThree", {3, 3, 3, 3, 3},
                   {{"Level1", 3}, {"Level2", 3}, {"Level3", 3}, {"Level4", 3}, {"Level5", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelect, TheHuntingSelectReadsTheHuntingResults) {
  Open("MainMenu");
  Game().CompleteLevel("1", 3);  // a story result: the hunting list does not see it
  Game().CompleteHuntingLevel("1", 2);
  // Opened again after the results are stored, so that the hunting list is built from them. Two
  // hunting stars open level 2; had the story result counted, level 1 would show three.
  Open("MainMenu");
  EXPECT_EQ(Buttons("Menu/Hunting/List"), (std::vector<Shown>{{"Level1", 2}, {"Level2", 0}, {"Locked3"}}));
}

TEST_F(LevelSelect, ArrowsLeadAlongTheListAndFromTheFirstLevelToTheBackButton) {
  // Three stars on level 1 leave levels 3 to 5 locked, so the links checked below run through
  // locked entries too.
  EnterStoryWith({3});
  const auto& page = *engine->Find("Menu/Levels")->GetComponent<TowerDefense::UI::LevelSelectScreen>();
  const auto& buttons = page.buttons();
  ASSERT_EQ(buttons.size(), 5u);
  EXPECT_EQ(buttons[0]->navigation.selectOnLeft.Get(), page.backButton.Get());
  EXPECT_EQ(buttons[0]->navigation.selectOnRight.Get(), buttons[1].Get());
  EXPECT_EQ(buttons[2]->navigation.selectOnLeft.Get(), buttons[1].Get());
  // The list does not wrap: the last entry has no right neighbour.
  EXPECT_EQ(buttons[4]->navigation.selectOnRight.Get(), nullptr);
}

TEST_F(LevelSelect, PickingALevelStoresItsNumberAndLoadsItsScene) {
  EnterStoryWith({3, 2});
  Click("Menu/Levels/List/Level3");
  // The stored number counts from 0, so level 3 is saved as 2, while GetLevelForCurrentId gives
  // back 3.
  EXPECT_EQ(host::PlayerPrefs::GetInt("LevelNumber", -1), 2);
  EXPECT_TRUE(log.Contains("[UI] LevelNumber = 2"));
  EXPECT_EQ(Game().GetLevelForCurrentId(), 3);
  EXPECT_EQ(CurrentPage(), "Loading");
  EXPECT_TRUE(log.Contains("[UI] Loading TD_Sample: 0"));
}

TEST_F(LevelSelect, ALockedLevelPlaysTheLockedSoundAndLoadsNothing) {
  EnterStoryWith({});
  // A value no level of this list would store, so any write by the locked button would show.
  host::PlayerPrefs::SetInt("LevelNumber", 7);
  // A running total of the sounds started, so the check for one more holds even if the sound has
  // already ended.
  const std::uint64_t before = Kestrane::SoundManager::Instance()->sfxSource->oneShots().total();
  Click("Menu/Levels/List/Locked2");
  StepSeconds(0.3f);
  EXPECT_EQ(engine->activeScene().name(), "StoryMode");
  EXPECT_EQ(host::PlayerPrefs::GetInt("LevelNumber"), 7);
  EXPECT_EQ(Kestrane::SoundManager::Instance()->sfxSource->oneShots().total(), before + 1);
}

TEST_F(LevelSelect, AButtonWithoutTitleKeepsItsLevelAndABadIdLoadsNothing) {
  EnterStoryWith({});
  auto& locked = *engine->Find("Menu/Levels/List/Locked2")->GetComponent<TowerDefense::UI::LevelSelectButton>();
  // The locked entry has no title display, so Initialize must store the item without one to write
  // to.
  ASSERT_FALSE(locked.titleDisplay);
  locked.Initialize({.id = "x2", .name = "Broken", .sceneName = "TD_Sample"});
  EXPECT_TRUE(locked.hasItem());
  locked.ChangeScenes();
  EXPECT_TRUE(log.Contains("[UI] Level id \"x2\" is not a decimal number; level Broken is not loaded"));
  // The same button is initialized again with a valid id, which must replace the broken item: id 4
  // is stored as 3 and its scene loads.
  locked.Initialize({.id = "4", .name = "Frostfang Pass", .sceneName = "TD_Defended"});
  locked.ChangeScenes();
  EXPECT_EQ(host::PlayerPrefs::GetInt("LevelNumber"), 3);
  EXPECT_TRUE(StepUntilScene("TD_Defended"));
}

}  // namespace
