/*
 * Ends a level and checks what the end screen shows, stores and pays. CreateLevel builds a level
 * manager, the stars still in play and a fully wired screen. A test then ends the level through
 * the manager, or calls the screen directly, and reads the labels, the currency and the saved
 * file. Results depend on the active scene's name, which is looked up in the story and hunting
 * lists, so the scene has to be set before the screen exists. A second fixture covers the separate
 * reward panel, whose rolled amounts are replaced by fixed ones where a test needs exact sums.
 */
#include "game/my_end_game_screen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/checkpoints/runtime_sets.h"
#include "game/checkpoints/star.h"
#include "game/level_manager_new.h"
#include "game_manager_fixture.h"
#include "host/core/time.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "tower_defense/ui/complete_level_reward.h"
#include "tower_defense/ui/score_panel.h"

namespace {

using TowerDefense::Game::GameManager;

// A dragon level's end screen over a game manager with story and hunting lists, in a scene of the
// test's choosing, with `starsLeft` stars still in play.
class EndScreenTest : public TowerDefense::Game::Testing::GameManagerTest {
 protected:
  // The hunting list is assigned in the body because m_HuntingLevels is declared after game: by
  // the time the body runs, all members have been initialised. The manager gets a plain pointer,
  // and the fixture keeps ownership.
  EndScreenTest() : game(CreateManager()) { game.levelList1 = m_HuntingLevels.get(); }

  // Returns the screen after one frame, still closed and with no result yet. The steps build on
  // each other: the scene name first, then the level manager, then the stars, and the HUD last, so
  // the screen wakes up with everything it refers to in place.
  MyEndGameScreen& CreateLevel(const std::string& scene, int starsLeft) {
    engine->ReplaceActiveScene(scene);
    level = &engine->CreateEntity("Level").AddComponent<LevelManagerNew>();
    for (int i = 0; i < starsLeft; ++i) {
      host::Entity& entity = engine->CreateEntity("Star");
      // The star is inactive while it gets its set, so that it is switched on with RuntimeSet
      // already filled in and counts as a star in play.
      entity.SetActive(false);
      entity.AddComponent<Star>().RuntimeSet = m_Stars.get();
      entity.SetActive(true);
    }
    host::Entity& hud = engine->CreateEntity("HUD");
    // Kept inactive until every reference below is assigned, because the screen would otherwise
    // become active with empty references. The children hang under it and wait with it.
    hud.SetActive(false);
    MyEndGameScreen& screen = hud.AddComponent<MyEndGameScreen>();
    screen.StarSet = m_Stars.get();
    screen.EndGameScreen = &engine->CreateEntity("EndScreen", &hud.transform());
    // Closed by hand, so a test that finds it active knows that the end of the level opened it.
    screen.EndGameScreen.Get()->SetActive(false);
    screen.endGameMessageText = &engine->CreateEntity("Message", &hud.transform()).AddComponent<host::Text>();
    screen.RewardedCoins = &engine->CreateEntity("Coins", &hud.transform()).AddComponent<host::Text>();
    screen.background = &engine->CreateEntity("Background", &hud.transform()).AddComponent<host::Image>();
    screen.winBackgroundColor = host::Color(0.0f, 1.0f, 0.0f);
    screen.loseBackgroundColor = host::Color(1.0f, 0.0f, 0.0f);
    screen.nextLevelButton = &engine->CreateEntity("Next", &hud.transform()).AddComponent<host::Canvas>();
    auto& panel = engine->CreateEntity("Score", &hud.transform()).AddComponent<TowerDefense::UI::ScorePanel>();
    panel.achievedStarSprite = "star_on";
    // Three images for at most three stars. They are not placed under the HUD, as only their
    // sprite is read.
    for (int i = 0; i < 3; ++i) panel.starImages.emplace_back(&engine->CreateEntity("Image").AddComponent<host::Image>());
    screen.scorePanel = &panel;
    // Counts how often the screen opens, which lets a test tell one opening from a repeated one.
    screen.OnEndGameScreenOpen.AddListener([this] { ++openings; });
    hud.SetActive(true);
    Step();
    return screen;
  }
  int LitStars(const MyEndGameScreen& screen) const {
    int lit = 0;
    for (const auto& image : screen.scorePanel.Get()->starImages) lit += image.Get()->sprite == "star_on";
    return lit;
  }
  // The button counts as shown only if its canvas is enabled and its own entity is switched on, so
  // hiding it either way is noticed. activeSelf ignores the parents, so the state of the HUD does
  // not matter here.
  static bool NextLevelShown(const MyEndGameScreen& screen) {
    const host::Canvas* next = screen.nextLevelButton.Get();
    return next->enabled() && next->entity().activeSelf();
  }
  static std::string Label(const host::Ref<host::Text>& text) { return text.Get()->text; }

  GameManager& game;
  LevelManagerNew* level = nullptr;
  int openings = 0;
  std::unique_ptr<StarsRuntimeSet> m_Stars = std::make_unique<StarsRuntimeSet>();
  // The two reward ranges serve different tests: 40 to 45 has room for a random amount, while 50
  // to 50 has none. The second entry is also the last of the list, so no level follows it.
  std::unique_ptr<Core::Game::LevelList> m_HuntingLevels = Core::Game::LevelList::FromLevels(
      {{.id = "1", .name = "Wolf Hollow", .sceneName = "HuntingLevel1", .MinReward = 40, .MaxReward = 45},
       {.id = "2", .name = "Boar Thicket", .sceneName = "HuntingLevel2", .MinReward = 50, .MaxReward = 50}},
      "HuntingLevels");
};

// One won level: where it is played, how many stars were left behind, and what the screen should
// then report.
struct StarsCase {
  std::string name;
  std::string scene;
  int levelNumber;  // the "LevelNumber" preference level select stored
  int starsLeft;
  int stars;
  // Whether the next-level button should be offered. In the table this takes all three stars and a
  // level that follows.
  bool nextLevel;
};

class EndScreenStars : public EndScreenTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(EndScreenStars, AWinScoresStoresAndOffersTheNextLevel) {
  // Stored before the level is created, as level select would have done before loading the scene.
  host::PlayerPrefs::SetInt("LevelNumber", GetParam().levelNumber);
  MyEndGameScreen& screen = CreateLevel(GetParam().scene, GetParam().starsLeft);
  // A new level manager counts one enemy, so a single decrement brings it to zero and wins.
  level->DecrementNumberOfEnemies();

  EXPECT_EQ(openings, 1);
  EXPECT_TRUE(screen.EndGameScreen.Get()->activeSelf());
  EXPECT_EQ(screen.CalculateFinalScore(), GetParam().stars);
  EXPECT_EQ(LitStars(screen), GetParam().stars);
  EXPECT_EQ(NextLevelShown(screen), GetParam().nextLevel);
  EXPECT_EQ(screen.background.Get()->color.g, 1.0f);
  // The preference counts from 0 and the level ids from 1: a stored 0 stands for level "1".
  const std::string id = std::to_string(GetParam().levelNumber + 1);
  EXPECT_EQ(SavedStore().GetNumberOfStarForLevel(id), GetParam().stars);
  // Completion does not depend on the score: the case with 0 stars is stored as completed too.
  EXPECT_TRUE(SavedStore().IsLevelCompleted(id));
}

// The score is three minus the stars left, never below zero: 1 left gives 2, and 5 left gives 0
// rather than -2. The last case has full stars but still no next level, because Level3 ends the
// list.
INSTANTIATE_TEST_SUITE_P(Table, EndScreenStars,
                         ::testing::Values(StarsCase{"AllStars", "Level1", 0, 0, 3, true},
                                           StarsCase{"OneStarLeft", "Level1", 0, 1, 2, false},
                                           StarsCase{"MoreStarsThanThree", "Level2", 1, 5, 0, false},
                                           StarsCase{"LastLevel", "Level3", 2, 0, 3, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EndScreenTest, TheTitleNamesTheLevelInUpperCase) {
  MyEndGameScreen& screen = CreateLevel("Level1", 0);
  level->Win();
  EXPECT_EQ(Label(screen.endGameMessageText), "EMBER VALE COMPLETE!");
}

// No star is left in play, which would be worth three stars after a win. The hidden button and the
// empty store therefore come from the loss itself, not from a low score.
TEST_F(EndScreenTest, ALossStoresNothingAndHidesTheNextLevel) {
  MyEndGameScreen& screen = CreateLevel("Level1", 0);
  level->Lose();
  EXPECT_EQ(Label(screen.endGameMessageText), "EMBER VALE FAILED!");
  EXPECT_FALSE(NextLevelShown(screen));
  EXPECT_EQ(screen.background.Get()->color.r, 1.0f);
  EXPECT_TRUE(SavedStore().completedLevels.empty());
}

TEST_F(EndScreenTest, RewardsLieInTheLevelsRangeAndArePaidOncePerOpening) {
  MyEndGameScreen& screen = CreateLevel("Level1", 0);  // MinReward 10, MaxReward 100
  host::Time::set_timeScale(0.0f);                      // the end screen stops game time
  // The amount is random, so many openings are sampled to make a value outside the range likely to
  // show up. Victory is called on the screen directly because the level manager keeps its first
  // result and would not complete the level again.
  for (int opening = 0; opening < 300; ++opening) {
    screen.Victory();
    const int before = game.GetCurrency();
    screen.GiveReward();
    // The second call must add nothing. Only the next Victory makes a reward payable again.
    screen.GiveReward();
    const int paid = game.GetCurrency() - before;
    ASSERT_GE(paid, 10);
    // The upper end is excluded: with a MaxReward of 100, the highest amount paid is 99.
    ASSERT_LE(paid, 99);
    if (opening == 0) {
      // One frame per coin plus one is enough for the displayed number to reach the amount paid.
      // With the time scale at 0, this works only if the count does not rely on scaled time.
      Step(paid + 1);
      EXPECT_EQ(Label(screen.RewardedCoins), std::to_string(paid)) << "the count finishes while time stands";
    }
  }
  // The time scale is a static setting, so it is put back for whatever runs next.
  host::Time::set_timeScale(1.0f);
}

// Without a list entry there is no display name, so the title falls back to the scene name. There
// is no reward range and no level id either, which is why nothing is paid or stored, and the log
// says so.
TEST_F(EndScreenTest, ASceneInNoLevelListStoresAndPaysNothing) {
  MyEndGameScreen& screen = CreateLevel("Sandbox", 0);
  level->Win();
  const int before = game.GetCurrency();
  screen.GiveReward();
  EXPECT_EQ(game.GetCurrency(), before);
  EXPECT_EQ(Label(screen.endGameMessageText), "SANDBOX COMPLETE!");
  EXPECT_TRUE(log.Contains("[UI] No reward: the scene \"Sandbox\" is in no level list"));
  EXPECT_TRUE(SavedStore().completedLevels.empty());
  EXPECT_FALSE(NextLevelShown(screen));
}

TEST_F(EndScreenTest, AHuntingWinIsStoredApartAndLeavesTheStoryResults) {
  // The story level and the hunting level share the id "1". The story result is given 1 star and
  // the hunting win earns 3, so a mix-up between the two stores would change one of the values
  // checked below.
  game.CompleteLevel("1", 1);
  MyEndGameScreen& screen = CreateLevel("HuntingLevel1", 0);
  level->Win();
  EXPECT_EQ(Label(screen.endGameMessageText), "WOLF HOLLOW COMPLETE!");
  EXPECT_TRUE(NextLevelShown(screen));
  const auto saved = SavedStore();
  EXPECT_EQ(saved.GetNumberOfStarForHuntingLevel("1"), 3);
  EXPECT_EQ(saved.completedLevels, (std::vector<TowerDefense::Game::LevelSaveData>{{"1", 1}}));

  const int before = game.GetCurrency();
  screen.GiveReward();
  EXPECT_GE(game.GetCurrency() - before, 40);
  // MaxReward is 45 and excluded, which leaves 40 to 44.
  EXPECT_LE(game.GetCurrency() - before, 44);
}

// MinReward and MaxReward are both 50. As the upper end is excluded, the range holds no value at
// all, and the minimum is paid instead.
TEST_F(EndScreenTest, ARangeWithoutRoomPaysItsMinimum) {
  MyEndGameScreen& screen = CreateLevel("HuntingLevel2", 0);
  level->Win();
  EXPECT_FALSE(NextLevelShown(screen));  // the last hunting level
  const int before = game.GetCurrency();
  screen.GiveReward();
  EXPECT_EQ(game.GetCurrency() - before, 50);
}

TEST_F(EndScreenTest, TheNextLevelIsChosenAsLevelSelectWouldChooseIt) {
  host::PlayerPrefs::SetInt("LevelNumber", 0);
  MyEndGameScreen& screen = CreateLevel("Level1", 0);
  level->Win();
  // Moves the stored preference from 0 to 1. The game manager then reports level 2, since its ids
  // are one higher than the preference.
  screen.GoToNextLevel();
  EXPECT_EQ(host::PlayerPrefs::GetInt("LevelNumber", -1), 1);
  EXPECT_EQ(game.GetLevelForCurrentId(), 2);
}

// The reward panel, with its reward set by hand after its first frame.
class CompleteLevelRewardTest : public TowerDefense::Game::Testing::GameManagerTest {
 protected:
  TowerDefense::UI::CompleteLevelReward& CreatePanel() {
    host::Entity& entity = engine->CreateEntity("Reward");
    auto& panel = entity.AddComponent<TowerDefense::UI::CompleteLevelReward>();
    panel.rewardText = &engine->CreateEntity("RewardText").AddComponent<host::Text>();
    panel.bonusText = &engine->CreateEntity("BonusText").AddComponent<host::Text>();
    panel.RewardPopUp = &engine->CreateEntity("PopUp");
    panel.RewardPopUp.Get()->SetActive(false);
    // The panel rolls its own amounts by the end of this frame. Tests that assign reward and
    // rewardBonus do so afterwards, or the roll would overwrite their values.
    Step();
    return panel;
  }
};

// The reward is a multiple of 100 from 100 to 1900, and the bonus is one of two values. The roll
// is random, so the test checks the limits and not an exact amount.
TEST_F(CompleteLevelRewardTest, RollsARewardAndABonusInTheirRanges) {
  auto& panel = CreatePanel();
  EXPECT_EQ(panel.reward % 100, 0);
  EXPECT_GE(panel.reward, 100);
  EXPECT_LE(panel.reward, 1900);
  EXPECT_TRUE(panel.rewardBonus == 100 || panel.rewardBonus == 200);
}

// A reward of 300 and a bonus of 100 make 400, doubled to 800. The second double claim and the
// plain claim after it must both pay nothing, so the three calls together still add 800.
TEST_F(CompleteLevelRewardTest, TheDoubleClaimPaysDoubledOnceAndStopsTheCount) {
  GameManager& game = CreateManager();
  auto& panel = CreatePanel();
  panel.reward = 300;
  panel.rewardBonus = 100;
  const int before = game.GetCurrency();
  panel.ClaimDoubleReward();
  panel.ClaimDoubleReward();
  panel.ClaimReward();
  EXPECT_EQ(game.GetCurrency() - before, 800);
  EXPECT_EQ(panel.rewardText.Get()->text, "600");
  EXPECT_EQ(panel.bonusText.Get()->text, "200");
  EXPECT_TRUE(panel.RewardPopUp.Get()->activeSelf());
  // A count that was still running would change the label during these frames. It has to stay at
  // the doubled 600.
  Step(30);
  EXPECT_EQ(panel.rewardText.Get()->text, "600");
  EXPECT_EQ(SavedStore().currency, before + 800);
}

}  // namespace
