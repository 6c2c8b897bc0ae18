// End to end: the shipped dragon levels, flown headless by the autopilot or left to the countdown,
// each in a fresh data directory so the end screen's stored result can be read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/encrypted_json_saver.h"
#include "core/game/game_data_store.h"
#include "core/game/game_manager.h"
#include "game/checkpoints/thing_monitor.h"
#include "game/creature/dragon_autopilot.h"
#include "game/level_manager_new.h"
#include "game/my_end_game_screen.h"
#include "host/content/scene_manager.h"
#include "host/core/entity.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/text.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"
#include "temp_directory.h"

namespace {

// The first decision of a level; at is the game time in seconds when it fell.
struct Outcome {
  bool decided = false;
  bool won = false;
  double at = 0.0;
};

class DragonLevelTest : public testing_support::EngineTest {
 protected:
  // The data directory is set before preferences are loaded or a scene is opened, so everything
  // stored lands in the temporary directory. The fixed device identifier keeps a run independent
  // of the machine.
  DragonLevelTest() {
    drakeward::RegisterAllTypes();
    host::Application::SetDataDirectory(m_Directory.path());
    host::Application::SetDeviceUniqueIdentifier("dragon-level-test-device");
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
  }

  // Loads at once, without a step, and subscribes before the first frame is played, so an early
  // outcome or state change is not missed.
  LevelManagerNew& Load(const std::string& scene) {
    engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow(scene);
    LevelManagerNew* level = LevelManagerNew::instance();
    EXPECT_NE(level, nullptr) << scene;
    level->levelCompleted.Subscribe([this] { Decide(true); });
    level->levelFailed.Subscribe([this] { Decide(false); });
    level->levelStateChanged.Subscribe([this](MyLevelState, MyLevelState to) { states.push_back(std::string(ToString(to))); });
    return *level;
  }
  // Keeps the first outcome: a later event cannot turn a win into a loss or move the recorded
  // time, which PlayUntilDecided uses for its extra second.
  void Decide(bool won) {
    if (outcome.decided) return;
    outcome = {true, won, engine->time().time};
  }
  // Steps until the outcome (and a second more, for the end screen), or `limit` seconds.
  void PlayUntilDecided(double limit) {
    while (engine->time().time < limit && (!outcome.decided || engine->time().time < outcome.at + 1.0)) Step();
  }
  // The best stars per level id in the save file, as the next start of the game reads them.
  static int StoredStars(const std::vector<TowerDefense::Game::LevelSaveData>& levels, std::string_view id) {
    // An id that is not in the list gives 0, so a result of 0 does not tell a missing level from
    // one stored without stars.
    for (const auto& level : levels)
      if (level.id == id) return level.numberOfStars;
    return 0;
  }
  // Reads through a saver of its own instead of asking the running game manager, so the checks see
  // what has reached the file.
  TowerDefense::Game::GameDataStore ReadSave() const {
    TowerDefense::Game::GameDataStore store;
    Core::Data::EncryptedJsonSaver<TowerDefense::Game::GameDataStore> saver(TowerDefense::Game::GameManager::k_SavedGameFile);
    EXPECT_TRUE(saver.Load(store));
    return store;
  }
  // Finds the screen by type and returns null when the scene has none; with several it takes the
  // first.
  const MyEndGameScreen* EndScreen() const {
    std::vector<MyEndGameScreen*> screens;
    engine->FindObjectsOfType(screens);
    return screens.empty() ? nullptr : screens.front();
  }

  Core::Data::Testing::TempDirectory m_Directory;
  Outcome outcome;
  std::vector<std::string> states;
};

// hunting tells which of the two result lists the level belongs to, and id is the key inside that
// list. The id need not match the scene's number: Level4 is stored under 1.
struct LevelCase {
  std::string_view name;
  const char* scene;
  const char* title;
  bool hunting;
  const char* id;
};

class DragonLevelWin : public DragonLevelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DragonLevelWin, TheAutopilotWinsWithEveryStarAndTheEndScreenStoresThem) {
  const LevelCase& c = GetParam();
  LevelManagerNew& level = Load(c.scene);
  // The pilot is attached after the scene is loaded, since it needs the level's dragon, and Attach
  // reports whether that worked.
  DragonAutopilot pilot;
  ASSERT_TRUE(pilot.Attach(*engine));
  // A limit of 180 game seconds keeps a pilot that gets stuck from running for ever; the decided
  // check below then fails.
  PlayUntilDecided(180.0);
  pilot.Detach();

  ASSERT_TRUE(outcome.decided);
  EXPECT_TRUE(outcome.won);
  EXPECT_EQ(level.levelState(), MyLevelState::Win);
  // Exactly one transition is expected, straight to Win, so a level that passed through another
  // state or won twice would fail here.
  EXPECT_EQ(states, std::vector<std::string>{"Win"});
  const MyEndGameScreen* screen = EndScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->CalculateFinalScore(), 3);
  EXPECT_TRUE(screen->EndGameScreen->activeInHierarchy());
  EXPECT_EQ(screen->endGameMessageText->text, std::string(c.title) + " COMPLETE!");

  const TowerDefense::Game::GameDataStore save = ReadSave();
  // Story and hunting results live in separate lists: the right one must hold three stars and the
  // other must stay empty.
  if (c.hunting) {
    EXPECT_EQ(StoredStars(save.completedHuntingLevels, c.id), 3);
    EXPECT_TRUE(save.completedLevels.empty());  // the story results are left alone
  } else {
    EXPECT_EQ(StoredStars(save.completedLevels, c.id), 3);
    EXPECT_TRUE(save.completedHuntingLevels.empty());
  }
}

// The name function converts to std::string because gtest needs that type and the case holds a
// string_view.
INSTANTIATE_TEST_SUITE_P(
    Levels, DragonLevelWin,
    ::testing::Values(LevelCase{"Level1", "Level1", "EMBER VALE", false, "1"},
                      LevelCase{"Level2", "Level2", "ASHEN PEAKS", false, "1"},  // stored under the chosen number
                      LevelCase{"Level4", "Level4", "FROSTFANG PASS", false, "1"},
                      LevelCase{"HuntingLevel1", "HuntingLevel1", "WOLF HOLLOW", true, "1"},
                      LevelCase{"HuntingLevel2", "HuntingLevel2", "BOAR THICKET", true, "2"},
                      LevelCase{"HuntingLevel3", "HuntingLevel3", "WYRM MARSH", true, "3"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(DragonLevelTest, IdleTheCountdownLosesLevel1AndNothingIsStored) {
  LevelManagerNew& level = Load("Level1");
  // In Idle mode the countdown is left to decide the level.
  DragonAutopilot pilot(DragonAutopilot::Mode::Idle);
  ASSERT_TRUE(pilot.Attach(*engine));
  const ThingMonitor* monitor = nullptr;
  {
    std::vector<ThingMonitor*> monitors;
    engine->FindObjectsOfType(monitors);
    // Exactly one monitor is required, so that the level time compared below is surely the one
    // that ended the level.
    ASSERT_EQ(monitors.size(), 1u);
    monitor = monitors.front();
  }
  PlayUntilDecided(400.0);
  pilot.Detach();

  ASSERT_TRUE(outcome.decided);
  EXPECT_FALSE(outcome.won);
  // The expected time comes from the scene's own monitor, so changing the level's length does not
  // break the test as long as it stays under the 400 second limit.
  EXPECT_NEAR(outcome.at, monitor->levelTime, 0.1);
  EXPECT_EQ(level.levelState(), MyLevelState::Lose);
  EXPECT_EQ(monitor->TimeText->text, "0m 0s ");
  const MyEndGameScreen* screen = EndScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->endGameMessageText->text, "EMBER VALE FAILED!");
  // ReadSave also expects the load to succeed, so a save file exists after a loss; it just lists
  // no completed level.
  EXPECT_TRUE(ReadSave().completedLevels.empty());
}

}  // namespace
