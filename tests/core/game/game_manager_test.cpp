/*
 * Drives the game manager through whole runs against a real save file in a directory of the test's
 * own. A typical test prepares the file, creates a manager that loads it, makes changes, and
 * compares what the manager answers, what a separate saver reads from disk and what was logged.
 * What is on disk before CreateManager decides how the start goes, so that order matters.
 * Resetting the engine ends a run and gives unsaved changes a last chance to be written.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>

#include "core/data/save_file_lock.h"

#include "core/game/complet_level.h"
#include "game_manager_fixture.h"
#include "host/core/log.h"
#include "host/input/screen.h"

namespace TowerDefense::Game::Testing {
namespace {

TEST_F(GameManagerTest, FirstStartWritesTheDefaults) {
  // Set to something else first, so that NeverSleep below can only come from the manager's start.
  host::Screen::set_sleepTimeout(host::SleepTimeout::SystemSetting);
  GameManager& manager = CreateManager();
  EXPECT_EQ(host::Screen::sleepTimeout(), host::SleepTimeout::NeverSleep);
  EXPECT_EQ(GameManager::instance(), &manager);
  EXPECT_EQ(SavedStore(), Store{});
  EXPECT_EQ(manager.GetCurrency(), 100);
  EXPECT_TRUE(log.lines().empty()) << log.texts()[0];
}

TEST_F(GameManagerTest, TemporaryFilesOfKilledWritersAreClearedAtStart) {
  MakeSaver().Save(Core::Data::Testing::SampleStore());
  // The two names with six characters after "save.tmp-" are cleared, while "notmine" has seven and
  // stays. The link points at the real save, so following it instead of removing it would damage
  // the progress compared at the end.
  WriteBytes(m_Directory / "save.tmp-a1B2c3", "half a save");
  std::filesystem::create_symlink(m_Directory / "save", m_Directory / "save.tmp-zzzzzz");
  WriteBytes(m_Directory / "save.tmp-notmine", "left alone");
  CreateManager();
  EXPECT_EQ(Core::Data::Testing::FileNames(m_Directory.path()),
            (std::vector<std::string>{"save", "save.lock", "save.tmp-notmine"}));
  EXPECT_EQ(SavedStore(), Core::Data::Testing::SampleStore()) << "the link was removed, not followed";
}

TEST_F(GameManagerTest, EveryChangeIsSavedAndReadBackOnTheNextRun) {
  GameManager& manager = CreateManager();
  // The file is read again after each change, so a change that reached only memory would show at
  // once: 100 + 50 = 150, then 150 - 20 = 130.
  manager.AddCurrency(50);
  EXPECT_EQ(SavedStore().currency, 150);
  manager.SubtractCurrency(20);
  EXPECT_EQ(SavedStore().currency, 130);
  manager.CompleteLevel("2", 3);
  EXPECT_EQ(SavedStore().completedLevels, (std::vector<LevelSaveData>{{"2", 3}}));
  manager.SetQualityLevel(2, true);
  EXPECT_EQ(SavedStore().QualityLevel, 2);

  // The first engine goes before the next one is made, and its manager with it. The new manager is
  // then not a second copy, and can know the earlier values only from the file.
  engine.reset();
  engine = std::make_unique<host::Engine>();
  GameManager& next = CreateManager();
  EXPECT_EQ(next.GetCurrency(), 130);
  EXPECT_EQ(next.GetQualityLevel(), 2);
  EXPECT_TRUE(next.IsLevelCompleted("2"));
  EXPECT_EQ(next.GetStarsForLevel("2"), 3);
  EXPECT_FALSE(next.IsLevelCompleted("1"));
}

TEST_F(GameManagerTest, AnUnreadableSaveIsMovedAsideAndTheDefaultsWritten) {
  const std::string bad = "this was never an encrypted save!";
  WriteBytes(SavePath(), bad);
  CreateManager();

  ASSERT_EQ(log.lines().size(), 1u);
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // beginning of the message.
  EXPECT_EQ(log.lines()[0].text.rfind("Failed to load data, resetting", 0), 0u) << log.lines()[0].text;
  EXPECT_NE(log.lines()[0].text.find((m_Directory / "save.bad").string()), std::string::npos);
  // The save is encrypted under the device identifier, so the log must not give it away.
  EXPECT_EQ(log.lines()[0].text.find(k_DeviceIdentifier), std::string::npos);
  EXPECT_EQ(ReadBytes(m_Directory / "save.bad"), bad);
  EXPECT_EQ(SavedStore(), Store{});
}

TEST_F(GameManagerTest, ASecondManagerDestroysItselfAndNeverWrites) {
  GameManager& first = CreateManager();
  // With the file gone, any write by the second manager would bring it back and be noticed.
  std::filesystem::remove(SavePath());
  // The reference turns false once the component is destroyed, which is checked only after a step
  // of the engine.
  host::Ref<GameManager> second = &CreateManager();
  EXPECT_EQ(GameManager::instance(), &first);
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(GameManager::instance(), &first);
  EXPECT_FALSE(std::filesystem::exists(SavePath())) << "the rejected copy wrote its defaults";
}

// A save that fails is logged, kept in memory, and written by the next save or at the end of the run.
TEST_F(GameManagerTest, AFailedSaveIsLoggedKeptAndRetriedOnTheNextSave) {
  GameManager& manager = CreateManager();
  // The disk fills up only after the start has written the defaults, so the file holds 100 gold
  // while memory moves on to 105.
  BreakSaving();
  manager.AddCurrency(5);  // must not throw

  EXPECT_TRUE(manager.hasUnsavedChanges());
  EXPECT_EQ(manager.GetCurrency(), 105);
  const std::vector<std::string> errors = log.texts(host::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("[GAME] Could not save the game data: ", 0), 0u) << errors[0];
  EXPECT_EQ(SavedStore().currency, 100) << "the previous save stays intact";

  RestoreSaving();
  manager.AddCurrency(1);
  EXPECT_FALSE(manager.hasUnsavedChanges());
  // 100 + 5 + 1: the successful save carries the change that failed earlier as well as the new
  // one.
  EXPECT_EQ(SavedStore().currency, 106);
}

TEST_F(GameManagerTest, AFailedSaveIsRetriedAtTheEndOfTheRun) {
  GameManager& manager = CreateManager();
  BreakSaving();
  manager.CompleteLevel("1", 2);
  // Saving has to work again before the engine goes, because no further change follows and the end
  // of the run is the only retry left.
  RestoreSaving();
  engine.reset();
  EXPECT_EQ(SavedStore().completedLevels, (std::vector<LevelSaveData>{{"1", 2}}));
}

// Makes the inherited static function reachable by the test, which needs no manager object to call
// it.
struct DbTransform : GameManager {
  using GameManager::LogarithmicDbTransform;
};

// Silence is pinned to exactly -80 dB and full volume to 0 dB. In between the curve is
// logarithmic: going from 0.5 to 0.25 costs about 12 dB, as does going from 1 to 0.5.
TEST(LogarithmicDbTransform, MapsVolumesToDecibels) {
  EXPECT_EQ(DbTransform::LogarithmicDbTransform(0.0f), -80.0f);
  EXPECT_NEAR(DbTransform::LogarithmicDbTransform(0.1f), -39.2421f, 1e-3);
  EXPECT_NEAR(DbTransform::LogarithmicDbTransform(0.25f), -24.0633f, 1e-3);
  EXPECT_NEAR(DbTransform::LogarithmicDbTransform(0.5f), -12.1267f, 1e-3);
  EXPECT_NEAR(DbTransform::LogarithmicDbTransform(1.0f), 0.0f, 1e-4);
}

TEST_F(GameManagerTest, BeforeTheFirstFrameTheStoredVolumesGoToTheMixerWithoutSaving) {
  Store stored;
  stored.masterVolume = 0.5f;
  stored.sfxVolume = 0.25f;
  stored.musicVolume = 0.1f;
  MakeSaver().Save(stored);
  // The raw bytes are kept, to show at the end that passing the volumes on did not rewrite the
  // file.
  const std::string bytes = ReadBytes(SavePath());

  CreateManager({.musicVolumeParameter = ""});  // an empty parameter name is skipped
  Step();

  // Two calls, master before sfx. The stored music volume of 0.1 goes nowhere because its
  // parameter name is empty, and the values arrive converted from 0.5 and 0.25 to decibels.
  ASSERT_EQ(mixer.setHistory().size(), 2u);
  EXPECT_EQ(mixer.setHistory()[0].name, "MasterVolume");
  EXPECT_NEAR(mixer.setHistory()[0].value, -12.1267f, 1e-3);
  EXPECT_EQ(mixer.setHistory()[1].name, "SfxVolume");
  EXPECT_NEAR(mixer.setHistory()[1].value, -24.0633f, 1e-3);
  EXPECT_EQ(ReadBytes(SavePath()), bytes);
}

TEST_F(GameManagerTest, SetVolumesClampsForTheMixerAndStoresUnclamped) {
  GameManager& manager = CreateManager();
  Step();
  // Drops the calls made at the start, so that the three counted next belong to SetVolumes alone.
  mixer.ClearHistory();

  manager.SetVolumes(0.5f, 0.5f, 0.5f, false);  // a slider moving: the mixer only
  EXPECT_EQ(mixer.setHistory().size(), 3u);
  EXPECT_EQ(SavedStore(), Store{});

  // For the mixer 1.5 is cut to 1, giving 0 dB, and -0.5 is raised to 0, giving the -80 dB floor.
  // GetVolumes and the file keep 1.5 and -0.5 as they were passed.
  manager.SetVolumes(1.5f, -0.5f, 0.25f, true);
  float master = 0, sfx = 0, music = 0;
  ASSERT_TRUE(mixer.GetFloat("MasterVolume", master));
  ASSERT_TRUE(mixer.GetFloat("SfxVolume", sfx));
  ASSERT_TRUE(mixer.GetFloat("MusicVolume", music));
  EXPECT_NEAR(master, 0.0f, 1e-4);
  EXPECT_EQ(sfx, -80.0f);
  EXPECT_NEAR(music, -24.0633f, 1e-3);

  manager.GetVolumes(master, sfx, music);
  EXPECT_EQ(master, 1.5f);
  EXPECT_EQ(sfx, -0.5f);
  EXPECT_EQ(music, 0.25f);
  const Store saved = SavedStore();
  EXPECT_EQ(saved.masterVolume, 1.5f);
  EXPECT_EQ(saved.sfxVolume, -0.5f);
  EXPECT_EQ(saved.musicVolume, 0.25f);
}

TEST_F(GameManagerTest, WithoutAMixerSetVolumesStillStoresAndSaves) {
  GameManager& manager = CreateManager({.withMixer = false});
  Step();
  manager.SetVolumes(0.2f, 0.3f, 0.4f, true);
  const Store saved = SavedStore();
  EXPECT_EQ(saved.masterVolume, 0.2f);
  EXPECT_EQ(saved.sfxVolume, 0.3f);
  EXPECT_EQ(saved.musicVolume, 0.4f);
  // The fixture's mixer exists but was not handed to this manager, so its history must stay empty.
  // The lack of a mixer is not worth a log line either.
  EXPECT_TRUE(mixer.setHistory().empty());
  EXPECT_TRUE(log.lines().empty());
}

// One row of the table below: a call made with a level id that is not in the list, and what must
// come of it.
struct UnknownLevelCall {
  std::string_view name;
  // Calls that return nothing, a bool or an int are all brought to an int here, so that one test
  // body can check them. CompleteLevel returns nothing, so its row answers a fixed 0.
  std::function<int(GameManager&)> call;  // what the call answers, as an int
  int answer;
  std::string_view warning;
};

class GameManagerUnknownLevel : public GameManagerTest, public ::testing::WithParamInterface<UnknownLevelCall> {};

TEST_P(GameManagerUnknownLevel, WarnsAndChangesNothing) {
  GameManager& manager = CreateManager();
  const std::string bytes = ReadBytes(SavePath());
  EXPECT_EQ(GetParam().call(manager), GetParam().answer);
  // Compares the complete list of warnings, so a second warning fails the test just as a missing
  // one does.
  EXPECT_EQ(log.texts(host::LogLevel::Warning), std::vector<std::string>{std::string(GetParam().warning)});
  EXPECT_EQ(ReadBytes(SavePath()), bytes);
  EXPECT_TRUE(manager.dataStore().completedLevels.empty());
}

// The fixture's list holds the ids 1 to 3, so "9" is unknown to each call. IsLevelCompleted and
// GetStarsForLevel share the same warning text.
INSTANTIATE_TEST_SUITE_P(
    Table, GameManagerUnknownLevel,
    ::testing::Values(
        UnknownLevelCall{"CompleteLevel", [](GameManager& m) { m.CompleteLevel("9", 3); return 0; }, 0,
                         "[GAME] Cannot complete level with id = 9. Not in level list"},
        UnknownLevelCall{"IsLevelCompleted", [](GameManager& m) { return int(m.IsLevelCompleted("9")); }, 0,
                         "[GAME] Cannot check if level with id = 9 is completed. Not in level list"},
        UnknownLevelCall{"GetStarsForLevel", [](GameManager& m) { return m.GetStarsForLevel("9"); }, 0,
                         "[GAME] Cannot check if level with id = 9 is completed. Not in level list"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, FindsTheLevelOfTheActiveSceneAndTheChosenLevelNumber) {
  GameManager& manager = CreateManager();
  ASSERT_NE(manager.GetLevelForCurrentScene(), nullptr);
  // The fixture makes "Level2" the active scene, which is the scene name of the level with id 2.
  EXPECT_EQ(manager.GetLevelForCurrentScene()->id, "2");
  EXPECT_EQ(manager.GetLevelForCurrentId(), 1) << "\"LevelNumber\" unset";
  host::PlayerPrefs::SetInt("LevelNumber", 3);
  // The answer is the stored number plus one: an unset number counts as 0 and gives 1, and 3 gives
  // 4.
  EXPECT_EQ(manager.GetLevelForCurrentId(), 4);

  engine->ReplaceActiveScene("MainMenu");
  EXPECT_EQ(manager.GetLevelForCurrentScene(), nullptr);
}

TEST_F(GameManagerTest, CompletLevelRecordsTheStarsAndPaysTenGoldEach) {
  GameManager& manager = CreateManager();
  Complet_Level& complete = engine->CreateEntity("Finish").AddComponent<Complet_Level>();
  // The component is not told which level it finishes: the active scene "Level2" leads to id 2.
  // The reward is 3 stars times 10, so 100 gold becomes 130, and both results must reach the file.
  complete.LevelComplete(3);
  EXPECT_EQ(manager.GetStarsForLevel("2"), 3);
  EXPECT_EQ(manager.GetCurrency(), 130);
  const Store saved = SavedStore();
  EXPECT_EQ(saved.currency, 130);
  EXPECT_EQ(saved.completedLevels, (std::vector<LevelSaveData>{{"2", 3}}));
}

TEST_F(GameManagerTest, CompletLevelInASceneWithoutALevelStoresNothing) {
  // No level in the list has this scene name, so the lookup by scene finds nothing.
  engine->ReplaceActiveScene("Arena");
  GameManager& manager = CreateManager();
  const std::string bytes = ReadBytes(SavePath());
  engine->CreateEntity("Finish").AddComponent<Complet_Level>().LevelComplete(3);
  EXPECT_EQ(log.texts(host::LogLevel::Warning),
            std::vector<std::string>{"[GAME] Cannot complete the level of scene Arena. Not in level list"});
  // The gold is withheld together with the result: without a level to record, the 30 gold for
  // three stars are not paid.
  EXPECT_EQ(manager.GetCurrency(), 100);
  EXPECT_EQ(ReadBytes(SavePath()), bytes);
}

TEST_F(GameManagerTest, GoldSaturatesAtTheLimitsOfAnInt) {
  Store rich;
  rich.currency = INT_MAX;
  MakeSaver().Save(rich);
  GameManager& manager = CreateManager();
  manager.AddCurrency(1);
  EXPECT_EQ(manager.GetCurrency(), INT_MAX);
  EXPECT_EQ(SavedStore().currency, INT_MAX);
  // INT_MIN has no positive counterpart in an int, so negating it in that type would overflow.
  // Subtracting it counts as adding 2147483648, which stops at INT_MAX.
  manager.SubtractCurrency(INT_MIN);
  EXPECT_EQ(manager.GetCurrency(), INT_MAX);
  // From INT_MAX the first subtraction gives 0 and the second -2147483647. The third would pass
  // the lower end and stops at INT_MIN, -2147483648.
  manager.SubtractCurrency(INT_MAX);
  manager.SubtractCurrency(INT_MAX);
  manager.SubtractCurrency(INT_MAX);
  EXPECT_EQ(manager.GetCurrency(), INT_MIN);
  EXPECT_EQ(SavedStore().currency, INT_MIN);

  // The reward is capped before it is added: ten times INT_MAX becomes INT_MAX, and -2147483648 +
  // 2147483647 is -1.
  engine->CreateEntity("Finish").AddComponent<Complet_Level>().LevelComplete(INT_MAX);
  EXPECT_EQ(manager.GetCurrency(), -1) << "INT_MIN plus ten times INT_MAX stars, saturated at INT_MAX";
}

// What a save holds beyond the range of its field is clamped with a warning naming the file and
// the field; a whole number written with a decimal point loads as it is.
TEST_F(GameManagerTest, AnOutOfRangeValueInTheSaveIsClampedWithAWarning) {
  Core::Data::Testing::WriteEncryptedText(SavePath(), R"({"currency":1e12,"QualityLevel":2.0,"completedLevels":[]})");
  GameManager& manager = CreateManager();
  EXPECT_EQ(manager.GetCurrency(), INT_MAX);
  EXPECT_EQ(manager.GetQualityLevel(), 2);
  // Exactly one warning: 1e12 lies beyond an int, whereas 2.0 is a whole number and the volumes
  // left out of the text raise no complaint.
  ASSERT_EQ(log.texts(host::LogLevel::Warning).size(), 1u) << ::testing::PrintToString(log.texts());
  const std::string warning = log.texts(host::LogLevel::Warning)[0];
  EXPECT_NE(warning.find(SavePath().string()), std::string::npos) << warning;
  EXPECT_NE(warning.find("field \"currency\""), std::string::npos) << warning;
  EXPECT_NE(warning.find("clamped to 2147483647"), std::string::npos) << warning;
  EXPECT_FALSE(std::filesystem::exists(m_Directory / "save.bad")) << "the save was not reset";

  Core::Data::Testing::WriteEncryptedText(SavePath(), R"({"currency":777.0})");
  // The first manager goes away during this assignment, after the new text was written. It must
  // not put its own values over that text, or 777 would be lost.
  engine = std::make_unique<host::Engine>();
  EXPECT_EQ(CreateManager().GetCurrency(), 777);
}

TEST_F(GameManagerTest, ARejectedManagerTouchesNoFileEvenWhenTheSaveIsUnreadable) {
  CreateManager();
  // The damage comes after the first manager has loaded its data, so only the second could react
  // to it by moving the file aside and writing defaults. It has to be rejected before it looks at
  // the save.
  WriteBytes(SavePath(), "damaged after the first start");
  CreateManager();
  Step();
  EXPECT_EQ(ReadBytes(SavePath()), "damaged after the first start");
  EXPECT_FALSE(std::filesystem::exists(m_Directory / "save.bad"));
}

// An unreadable save whose reset failed is never written over: every save says so, until the
// save is reset.
TEST_F(GameManagerTest, AnUnreadableSaveThatCouldNotBeKeptIsLeftUntouched) {
  WriteBytes(SavePath(), "damaged");
  // The disk must be full before the manager starts, so that moving the damaged save aside and
  // writing the defaults fails. It works again straight after, which shows that the later refusals
  // come from the manager's own decision and not from the disk.
  BreakSaving();
  GameManager& manager = CreateManager();
  RestoreSaving();
  ASSERT_EQ(log.texts(host::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.texts(host::LogLevel::Error)[0].find("is left untouched until the save is reset"), std::string::npos);

  // Removes the error of the start, so that the two counted below belong to the two changes.
  log.Clear();
  manager.AddCurrency(5);
  manager.AddCurrency(5);
  EXPECT_EQ(manager.GetCurrency(), 110);
  EXPECT_TRUE(manager.hasUnsavedChanges());
  const std::vector<std::string> errors = log.texts(host::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].rfind("[GAME] The game data was not saved: the unreadable save " + SavePath().string() +
                                " is left untouched until the save is reset (drakeward save reset)",
                            0),
            0u)
      << errors[1];
  // The end of the run tries to save once more, and this attempt must leave the damaged file alone
  // too.
  engine.reset();
  EXPECT_EQ(ReadBytes(SavePath()), "damaged");
}

// A second game process on the same data directory is told so and never writes the file.
TEST_F(GameManagerTest, ASecondProcessIsDetectedAndDoesNotSave) {
  MakeSaver().Save(Core::Data::Testing::SampleStore());
  const std::string bytes = ReadBytes(SavePath());
  // Two pipes keep the processes in step: the first tells the test whether the lock was taken, the
  // second tells the child when it may quit.
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  // The fork comes before CreateManager, so the other process has the lock first. The child leaves
  // through _exit, so it does not run the teardown of the fixture it copied.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {  // the first game: holds the lock until told to quit
    const Core::Data::SaveFileLock lock = Core::Data::SaveFileLock::TryAcquire(SavePath());
    const char held = lock.held() ? 'y' : 'n';
    (void)!::write(ready[1], &held, 1);
    char quit = 0;
    (void)!::read(release[0], &quit, 1);
    ::_exit(0);
  }
  char held = 0;
  // This read blocks until the child has tried for the lock, so the manager cannot start too
  // early.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');

  GameManager& manager = CreateManager();
  EXPECT_EQ(manager.GetCurrency(), 4321) << "it still reads the progress";
  ASSERT_EQ(log.texts(host::LogLevel::Error).size(), 1u);
  EXPECT_NE(log.texts(host::LogLevel::Error)[0].find("another Drakeward process is using the data directory " +
                                                      m_Directory.path().string()),
            std::string::npos)
      << log.texts(host::LogLevel::Error)[0];
  // The change is kept from the file, and the refusal is logged again for this save instead of
  // only at the start.
  manager.AddCurrency(1);
  EXPECT_EQ(ReadBytes(SavePath()), bytes);
  EXPECT_NE(log.texts(host::LogLevel::Error).back().find("[GAME] The game data was not saved: another Drakeward"),
            std::string::npos);

  (void)!::write(release[1], "q", 1);
  // Waiting for the child after releasing it leaves no process behind for later tests.
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST_F(GameManagerTest, AMissingMixerParameterIsWarnedAboutOnce) {
  GameManager& manager = CreateManager({.musicVolumeParameter = "NotExposed"});
  Step();
  manager.SetVolumes(0.5f, 0.5f, 0.5f, false);
  manager.SetVolumes(0.6f, 0.6f, 0.6f, false);
  // The parameter is missed by the first step and by both SetVolumes calls, yet one warning is
  // logged. The text is compared exactly, including the two spaces after "mixer".
  EXPECT_EQ(log.texts(host::LogLevel::Warning),
            std::vector<std::string>{"[GAME] Audio mixer  has no exposed parameter \"NotExposed\""});
}

// A generated device id that could not be kept would key a save the next start cannot read: no
// such save is written, and the reason is given.
TEST_F(GameManagerTest, NoSaveIsWrittenUnderADeviceIdThatCouldNotBeKept) {
  const std::filesystem::path emptyMachineId = m_Directory / "machine-id";
  WriteBytes(emptyMachineId, "");
  // Points the lookup at a file of the test's own, so that the result does not depend on the
  // machine running it.
  host::Application::SetMachineIdFile(emptyMachineId);
  host::Application::SetDeviceUniqueIdentifier("");
  {
    // The disk is full only while the identifier is asked for. One is still returned, but it could
    // not be stored.
    Core::Data::Testing::DiskFull full;
    EXPECT_FALSE(host::Application::deviceUniqueIdentifier().empty());
  }
  EXPECT_NE(host::Application::deviceUniqueIdentifierProblem().find("could not be kept in " +
                                                                     (m_Directory / "device-id").string()),
            std::string::npos)
      << host::Application::deviceUniqueIdentifierProblem();
  log.Clear();
  GameManager& manager = CreateManager();
  // The disk works again by now, so the missing save is due to the identifier and not to a failed
  // write.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  EXPECT_TRUE(manager.hasUnsavedChanges());
  ASSERT_FALSE(log.texts(host::LogLevel::Error).empty());
  EXPECT_NE(log.texts(host::LogLevel::Error)[0].find("could not be read on the next start"), std::string::npos)
      << log.texts(host::LogLevel::Error)[0];
  // This setting belongs to the whole process and would carry over into later tests. The device
  // identifier needs no such step, since the fixture's constructor pins it anew.
  host::Application::SetMachineIdFile("/etc/machine-id");
}

}  // namespace
}  // namespace TowerDefense::Game::Testing
