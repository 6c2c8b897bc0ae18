/*
 * Checks how a level manager turns enemy counts and phase calls into one final result. The fixture
 * subscribes to all four events and writes each to a journal, so a test compares contents and
 * order in one step. The count starts at 1, each increment asks for one more decrement, and
 * reaching zero wins unless a result already stands. A table of first and later requests covers
 * that last rule. Some tests add the play state's game manager, which the level starts and ends
 * along with itself.
 */
#include "game/level_manager_new.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "play_state/play_state_fixture.h"

namespace {

// A level manager with every event written to a journal.
class LevelManagerNewTest : public play_state_testing::PlayStateTest {
 protected:
  // The listeners are added after AddComponent, so the journal holds only what happens once the
  // test has the level. The lambdas write into the fixture's journal, so a test with two levels
  // would get their entries mixed.
  LevelManagerNew& CreateLevel() {
    LevelManagerNew& level = engine->CreateEntity("Level").AddComponent<LevelManagerNew>();
    level.numberOfEnemiesChanged.Subscribe([this](int count) { journal.push_back(fmt::format("enemies {}", count)); });
    level.levelStateChanged.Subscribe([this](MyLevelState previous, MyLevelState now) {
      journal.push_back(fmt::format("state {}->{}", ToString(previous), ToString(now)));
    });
    level.levelCompleted.Subscribe([this] { journal.push_back("completed"); });
    level.levelFailed.Subscribe([this] { journal.push_back("failed"); });
    return level;
  }

  std::vector<std::string> journal;
};

TEST_F(LevelManagerNewTest, StartsWithOneEnemyInIntro) {
  LevelManagerNew& level = CreateLevel();
  EXPECT_EQ(level.numberOfEnemies(), 1);
  EXPECT_EQ(level.levelState(), MyLevelState::Intro);
  EXPECT_FALSE(level.isGameOver());
  // Already there without a single frame having run.
  ASSERT_NE(level.currency(), nullptr);
}

TEST_F(LevelManagerNewTest, TheFirstDecrementWins) {
  LevelManagerNew& level = CreateLevel();
  level.DecrementNumberOfEnemies();
  // The order is part of the check: listeners hear the new count first, then the state change, and
  // the completion last.
  EXPECT_EQ(journal, (std::vector<std::string>{"enemies 0", "state Intro->Win", "completed"}));
  EXPECT_TRUE(level.isGameOver());
}

// 1 at the start plus 2 increments makes 3, so the first two decrements leave the level in Intro
// and only the third, from 1 to 0, wins.
TEST_F(LevelManagerNewTest, EachIncrementAsksForOneMoreDecrement) {
  LevelManagerNew& level = CreateLevel();
  level.IncrementNumberOfEnemies();
  level.IncrementNumberOfEnemies();
  level.DecrementNumberOfEnemies();
  level.DecrementNumberOfEnemies();
  EXPECT_EQ(level.levelState(), MyLevelState::Intro);
  level.DecrementNumberOfEnemies();
  EXPECT_EQ(journal, (std::vector<std::string>{"enemies 2", "enemies 3", "enemies 2", "enemies 1", "enemies 0",
                                               "state Intro->Win", "completed"}));
}

TEST_F(LevelManagerNewTest, RepeatedWinEndsThePlayStateGameEachTimeButCompletesOnce) {
  // Created before the level, so that the level has a play state to end.
  CreatePlayStateManager();
  LevelManagerNew& level = CreateLevel();
  level.Win();
  level.Win();
  // Each Win call ends the play state's game and raises its count, while the level's own state
  // changes just once. The journal therefore has a single win for two calls.
  EXPECT_EQ(Kestrane::GameManager::GameCount(), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"state Intro->Win", "completed"}));
}

TEST_F(LevelManagerNewTest, LoseFailsTheLevel) {
  LevelManagerNew& level = CreateLevel();
  level.Lose();
  EXPECT_EQ(journal, (std::vector<std::string>{"state Intro->Lose", "failed"}));
  EXPECT_EQ(level.levelState(), MyLevelState::Lose);
}

TEST_F(LevelManagerNewTest, ANegativeCountIsLoggedAndCorrected) {
  LevelManagerNew& level = CreateLevel();
  level.Lose();  // the result stands, so the correction alone is seen
  level.DecrementNumberOfEnemies();
  // The count goes from 1 to 0 with the first decrement. This one would take it to -1, which is
  // logged and set back to 0.
  level.DecrementNumberOfEnemies();
  EXPECT_EQ(level.numberOfEnemies(), 0);
  EXPECT_TRUE(log.Contains("[LEVEL] There should never be a negative number of enemies. Something broke!"));
}

// The first result of a level stands; later requests change only the count and its event.
struct FirstResultCase {
  std::string name;
  // Brings the level to its result. What it writes to the journal is dropped before the later
  // request runs.
  std::function<void(LevelManagerNew&)> first;
  std::function<void(LevelManagerNew&)> later;
  MyLevelState result;
  // The entries expected from the later request alone. An empty list means that no event at all
  // may be raised.
  std::vector<std::string> journal;
};

class LevelManagerNewFirstResult : public LevelManagerNewTest,
                                   public ::testing::WithParamInterface<FirstResultCase> {};

TEST_P(LevelManagerNewFirstResult, LaterRequestsChangeNothingButTheCount) {
  LevelManagerNew& level = CreateLevel();
  GetParam().first(level);
  // Clears out the events of the first request, which are not the subject here.
  journal.clear();
  GetParam().later(level);
  EXPECT_EQ(level.levelState(), GetParam().result);
  EXPECT_EQ(journal, GetParam().journal);
}

// EnemyDyingAfterLoss raises the count to 2 before losing, so two decrements report 1 and then 0.
// Reaching 0 would normally win, but the loss stands and no state entry follows. In
// SpawningAfterWin, BuildingCompleted would otherwise move the level on to SpawningEnemies.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelManagerNewFirstResult,
    ::testing::Values(
        FirstResultCase{"CountdownAfterWin", [](LevelManagerNew& l) { l.DecrementNumberOfEnemies(); },
                        [](LevelManagerNew& l) { l.Lose(); }, MyLevelState::Win, {}},
        FirstResultCase{"EnemyDyingAfterLoss",
                        [](LevelManagerNew& l) {
                          l.IncrementNumberOfEnemies();
                          l.Lose();
                        },
                        [](LevelManagerNew& l) {
                          l.DecrementNumberOfEnemies();
                          l.DecrementNumberOfEnemies();
                        },
                        MyLevelState::Lose, {"enemies 1", "enemies 0"}},
        FirstResultCase{"WinAfterLoss", [](LevelManagerNew& l) { l.Lose(); }, [](LevelManagerNew& l) { l.Win(); },
                        MyLevelState::Lose, {}},
        FirstResultCase{"SpawningAfterWin", [](LevelManagerNew& l) { l.Win(); },
                        [](LevelManagerNew& l) { l.BuildingCompleted(); }, MyLevelState::Win, {}}),
    [](const auto& info) { return info.param.name; });

// Each call moves the state one phase on and raises nothing else. The win comes only with the
// decrement to zero, and from AllEnemiesSpawned it works just as it does from Intro.
TEST_F(LevelManagerNewTest, PhaseEntryPointsOnlyChangeTheState) {
  LevelManagerNew& level = CreateLevel();
  level.IntroCompleted();
  level.BuildingCompleted();
  level.OnSpawningCompleted();  // one enemy is still there: no win
  level.DecrementNumberOfEnemies();
  EXPECT_EQ(journal, (std::vector<std::string>{"state Intro->Building", "state Building->SpawningEnemies",
                                               "state SpawningEnemies->AllEnemiesSpawned", "enemies 0",
                                               "state AllEnemiesSpawned->Win", "completed"}));
}

TEST_F(LevelManagerNewTest, StartsThePlayStateGameBeforeItsFirstFrame) {
  Kestrane::GameManager& playState = CreatePlayStateManager();
  CreateLevel();
  Step();
  EXPECT_EQ(playState.gameState(), Kestrane::GameState::Playing);
  // Exactly one change, straight from Prepare to Playing: the level starts the game once and does
  // not restart it during the frame.
  EXPECT_EQ(stateChanges, (std::vector<std::string>{"Playing<-Prepare"}));
}

}  // namespace
