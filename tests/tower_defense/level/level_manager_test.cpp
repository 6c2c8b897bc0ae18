/*
 * Runs a level manager through its states with an intro and a wave that end on command, and
 * compares the order of its events with an expected journal. MakeLevel configures the level on an
 * inactive entity, subscribes the journal and only then activates it, so what happens during
 * activation is recorded too. Play turns the words of a script into calls on the level, its wave,
 * its intro and its bases. Tests with special needs build their own level but keep the same order:
 * configure, listen, activate.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <string_view>

#include "host/core/entity.h"
#include "level_test_support.h"
#include "support/engine_fixture.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/level/timed_level_intro.h"
#include "tower_defense/level/wave_manager.h"

using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Level::PlayerHomeBase;
using TowerDefense::Level::TimedLevelIntro;
using TowerDefense::Level::WaveManager;

namespace {

// A level: a level manager and its wave manager (with one wave that ends when told), an optional
// intro that completes when told, and home bases of 10 health. Every event of the level manager is
// written to `journal` as it happens.
class LevelManagerTest : public testing_support::EngineTest {
 protected:
  // Call it before Play, which uses the pointers set here. The bases come first because the level
  // manager's list is filled from homeBases while the level is still inactive.
  void MakeLevel(bool withIntro, int bases = 2) {
    for (int i = 0; i < bases; ++i) {
      host::Entity& entity = engine->CreateEntity("Base" + std::to_string(i));
      // Inactive while it is configured, so the health of 10 is in place before the base becomes
      // active.
      entity.SetActive(false);
      PlayerHomeBase& base = entity.AddComponent<PlayerHomeBase>();
      base.configuration.maxHealth = base.configuration.startingHealth = 10.0f;
      entity.SetActive(true);
      homeBases.push_back(&base);
    }
    if (withIntro) intro = &engine->CreateEntity("Intro").AddComponent<level_test::ManualIntro>();
    wave = &engine->CreateEntity("Wave").AddComponent<level_test::ManualWave>();

    host::Entity& entity = engine->CreateEntity("Level");
    entity.SetActive(false);
    waves = &entity.AddComponent<WaveManager>();
    waves->waves = {wave};
    level = &entity.AddComponent<LevelManager>();
    // Null without an intro. The level then goes from Intro to Building during activation, as the
    // case NoIntroIsBuildingAtOnce expects.
    level->intro = intro;
    for (PlayerHomeBase* base : homeBases) level->homeBases.emplace_back(base);
    // Must come before SetActive(true): without an intro, Intro>Building is sent inside that call,
    // and a later subscriber would miss it.
    Listen(*level);
    entity.SetActive(true);
  }

  void Listen(LevelManager& manager) {
    manager.levelStateChanged.Subscribe(
        [this](LevelState from, LevelState to) { Write(std::string(ToString(from)) + ">" + std::string(ToString(to))); });
    manager.levelCompleted.Subscribe([this] { Write("completed"); });
    manager.levelFailed.Subscribe([this] { Write("failed"); });
    manager.homeBaseDestroyed.Subscribe([this] { Write("baseDestroyed"); });
    // Writes the count carried by the event, not the stored one, so a count of -1 shows up in the
    // journal even though it is corrected to 0 afterwards.
    manager.numberOfEnemiesChanged.Subscribe([this](int count) { Write("n=" + std::to_string(count)); });
  }
  // The separator goes in front of each entry but the first, so the journal can be compared with a
  // plain string that has no space at either end.
  void Write(const std::string& entry) { journal += (journal.empty() ? "" : " ") + entry; }

  // Plays a script of space-separated actions: intro, build, +1, -1, done (the waves end), base
  // (the next base dies).
  void Play(std::string_view script) {
    std::istringstream actions{std::string(script)};
    std::string action;
    // Local to the call, so another Play would begin again at base 0. A script with more "base"
    // words than there are bases makes at() throw.
    std::size_t nextBase = 0;
    // An empty script runs no action. An unknown word fails the test and leaves Play at once,
    // while the calling test carries on with its own checks.
    while (actions >> action) {
      // Needs a level made with withIntro, since the pointer is null otherwise.
      if (action == "intro") intro->Complete();
      else if (action == "build") level->BuildingCompleted();
      else if (action == "+1") level->IncrementNumberOfEnemies();
      else if (action == "-1") level->DecrementNumberOfEnemies();
      else if (action == "done") wave->Finish();
      else if (action == "base") homeBases.at(nextBase++)->TakeDamage(100.0f, glm::vec3(0.0f), nullptr);
      else FAIL() << "unknown action " << action;
    }
  }

  // These pointers do not own anything: they point at components of the engine's entities and are
  // valid only as long as those exist.
  LevelManager* level = nullptr;
  WaveManager* waves = nullptr;
  level_test::ManualIntro* intro = nullptr;
  level_test::ManualWave* wave = nullptr;
  // In order of creation, which is also the order in which "base" actions kill them.
  std::vector<PlayerHomeBase*> homeBases;
  std::string journal;
};

// The views refer to string literals, so they stay valid until the parameterised tests run.
struct StateCase {
  std::string_view name;
  bool withIntro;
  std::string_view script;
  std::string_view journal;  // after creation and the script
  LevelState finalState;
};

class LevelStateTable : public LevelManagerTest, public ::testing::WithParamInterface<StateCase> {};

// Comparing the whole journal checks the order and also that nothing extra was sent. With "build
// +1 -1 done" the count is back at 0 while the wave still spawns, which must not win yet; "done"
// then gives AllEnemiesSpawned and, as no enemy is left, Win straight after it.
TEST_P(LevelStateTable, FollowsTheTransitionTable) {
  const StateCase& c = GetParam();
  MakeLevel(c.withIntro);
  Play(c.script);
  EXPECT_EQ(journal, c.journal);
  EXPECT_EQ(level->levelState(), c.finalState);
}

// Calls that come too late must leave the state alone but may still be reported. After Win the
// dying bases still send baseDestroyed without a Lose, and after Lose the "-1" still sends n=0
// without a Win. The names become part of the test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelStateTable,
    ::testing::Values(
        StateCase{"NoIntroIsBuildingAtOnce", false, "", "Intro>Building", LevelState::Building},
        StateCase{"IntroThenBuilding", true, "intro", "Intro>Building", LevelState::Building},
        StateCase{"StartWaveDuringTheIntroSkipsIt", true, "build intro", "Intro>SpawningEnemies",
                  LevelState::SpawningEnemies},
        StateCase{"SecondStartWaveIgnored", false, "build build", "Intro>Building Building>SpawningEnemies",
                  LevelState::SpawningEnemies},
        StateCase{"LastEnemyGoneBeforeSpawningEndsThenNestedWin", false, "build +1 -1 done",
                  "Intro>Building Building>SpawningEnemies n=1 n=0 SpawningEnemies>AllEnemiesSpawned "
                  "AllEnemiesSpawned>Win completed",
                  LevelState::Win},
        StateCase{"WinWhenTheLastEnemyLeavesAfterSpawning", false, "build +1 done -1",
                  "Intro>Building Building>SpawningEnemies n=1 SpawningEnemies>AllEnemiesSpawned n=0 "
                  "AllEnemiesSpawned>Win completed",
                  LevelState::Win},
        StateCase{"StartWaveAfterTheWavesEndedIgnored", false, "build +1 done build",
                  "Intro>Building Building>SpawningEnemies n=1 SpawningEnemies>AllEnemiesSpawned",
                  LevelState::AllEnemiesSpawned},
        StateCase{"LosingEveryBase", false, "base base", "Intro>Building baseDestroyed baseDestroyed Building>Lose failed",
                  LevelState::Lose},
        StateCase{"ABaseDyingAfterAWinChangesNothing", false, "build done base base",
                  "Intro>Building Building>SpawningEnemies SpawningEnemies>AllEnemiesSpawned AllEnemiesSpawned>Win "
                  "completed baseDestroyed baseDestroyed",
                  LevelState::Win},
        StateCase{"ALostLevelStaysLost", false, "build +1 base base done -1",
                  "Intro>Building Building>SpawningEnemies n=1 baseDestroyed baseDestroyed SpawningEnemies>Lose "
                  "failed n=0",
                  LevelState::Lose}),
    [](const auto& info) { return std::string(info.param.name); });

// The count goes from 0 to -1, is announced as -1 and then set back to 0. The correction sends no
// event of its own, so the journal has no n=0.
TEST_F(LevelManagerTest, ANegativeEnemyCountIsLoggedAndCorrected) {
  MakeLevel(false);
  Play("-1");
  EXPECT_EQ(journal, "Intro>Building n=-1");
  EXPECT_EQ(level->numberOfEnemies(), 0);
  EXPECT_THAT(log.texts(host::LogLevel::Error),
              ::testing::ElementsAre("[LEVEL] There should never be a negative number of enemies. Something broke!"));
}

TEST_F(LevelManagerTest, HomeBasesHealthSumsTheBasesLeft) {
  MakeLevel(false);
  // Far more damage than the 10 health it has: the dead base must add 0 to the sum, not -90, which
  // leaves 10 - 4 = 6 from the other one.
  homeBases[1]->TakeDamage(100.0f, glm::vec3(0.0f), nullptr);
  homeBases[0]->TakeDamage(4.0f, glm::vec3(0.0f), nullptr);
  EXPECT_EQ(level->GetAllHomeBasesHealth(), 6.0f);
}

TEST_F(LevelManagerTest, EmptyAndDestroyedHomeBaseEntriesAreSkipped) {
  host::Entity& gone = engine->CreateEntity("Gone");
  PlayerHomeBase& destroyed = gone.AddComponent<PlayerHomeBase>();
  host::Entity& keptEntity = engine->CreateEntity("Kept");
  keptEntity.SetActive(false);
  PlayerHomeBase& kept = keptEntity.AddComponent<PlayerHomeBase>();
  kept.configuration.maxHealth = kept.configuration.startingHealth = 5.0f;
  keptEntity.SetActive(true);

  host::Entity& entity = engine->CreateEntity("Level");
  entity.SetActive(false);
  entity.AddComponent<WaveManager>();
  level = &entity.AddComponent<LevelManager>();
  // One entry that was never set, one whose target is about to be destroyed, and one live base.
  level->homeBases = {nullptr, &destroyed, &kept};
  // Destroyed before the level is activated, so the level manager already finds this entry dead
  // when it starts. The reference `destroyed` must not be used from here on.
  host::DestroyImmediate(&gone);
  Listen(*level);
  entity.SetActive(true);

  EXPECT_EQ(level->numberOfHomeBases(), 1);
  EXPECT_EQ(level->GetAllHomeBasesHealth(), 5.0f);
  kept.TakeDamage(10.0f, glm::vec3(0.0f), nullptr);
  // A single baseDestroyed is enough to lose, because the two missing entries do not count as
  // bases still standing.
  EXPECT_EQ(journal, "Intro>Building baseDestroyed Building>Lose failed");
  host::Destroy(entity);
  Step();  // unsubscribing skips the missing entries too
}

TEST_F(LevelManagerTest, PassiveIncomeRunsOnlyOnceTheWavesStartUnlessAlwaysOn) {
  for (bool always : {false, true}) {
    // Each pass needs a fresh engine, so the one from SetUp or from the previous pass is torn down
    // first. The framework calls TearDown once more after the test, for the last engine.
    LevelManagerTest::TearDown();
    engine = std::make_unique<host::Engine>();
    host::Entity& entity = engine->CreateEntity("Level");
    entity.SetActive(false);
    entity.AddComponent<WaveManager>();
    LevelManager& manager = entity.AddComponent<LevelManager>();
    manager.startingCurrency = 100;
    manager.currencyGainer.constantCurrencyAddition = 5;
    manager.currencyGainer.constantCurrencyGainRate = 1.0f;
    manager.alwaysGainCurrency = always;
    entity.SetActive(true);
    ASSERT_EQ(manager.currency()->currentCurrency(), 100);
    Step(8, 0.25f);  // 2 s of building
    // Two seconds at 5 per second give 10, so 110 if income is always on; otherwise it is still
    // the starting 100.
    EXPECT_EQ(manager.currency()->currentCurrency(), always ? 110 : 100) << "always=" << always;
    manager.BuildingCompleted();
    Step(8, 0.25f);
    // Both gain 10 in these two seconds. The second level gets 110 rather than 120, so the
    // building time is not paid afterwards.
    EXPECT_EQ(manager.currency()->currentCurrency(), always ? 120 : 110) << "always=" << always;
  }
}

TEST_F(LevelManagerTest, ATimedIntroEndsAfterItsTimeOnce) {
  host::Entity& introEntity = engine->CreateEntity("Intro");
  TimedLevelIntro& timed = introEntity.AddComponent<TimedLevelIntro>();  // default 5 s
  host::Entity& entity = engine->CreateEntity("Level");
  entity.SetActive(false);
  entity.AddComponent<WaveManager>();
  level = &entity.AddComponent<LevelManager>();
  level->intro = &timed;
  Listen(*level);
  entity.SetActive(true);

  // 19 frames of 0.25 s are 4.75 s, just short of the 5 s; the next frame reaches exactly 5. A
  // quarter is exact in binary, so no rounding shifts the frame.
  Step(19, 0.25f);
  EXPECT_EQ(level->levelState(), LevelState::Intro);
  Step(1, 0.25f);
  EXPECT_EQ(level->levelState(), LevelState::Building);
  // Ten more seconds, enough for the intro time to pass twice again, so an intro that completed
  // repeatedly would have its chance to disturb the journal.
  Step(40, 0.25f);
  EXPECT_EQ(journal, "Intro>Building");
}

// Waves that start themselves on creation and end at once still end the level, whichever of the
// level manager and the wave manager is created first.
struct StartOnAwakeCase {
  std::string_view name;
  // Decides which component is added to the entity first.
  bool waveManagerFirst;
  bool withEmptyWave;
};

class StartWavesOnAwake : public LevelManagerTest, public ::testing::WithParamInterface<StartOnAwakeCase> {};

TEST_P(StartWavesOnAwake, TheLevelStillEnds) {
  const StartOnAwakeCase& c = GetParam();
  host::Entity& entity = engine->CreateEntity("Level");
  entity.SetActive(false);
  WaveManager* manager = nullptr;
  if (c.waveManagerFirst) manager = &entity.AddComponent<WaveManager>();
  level = &entity.AddComponent<LevelManager>();
  if (!c.waveManagerFirst) manager = &entity.AddComponent<WaveManager>();
  manager->startWavesOnAwake = true;
  // A wave without spawn instructions, which has nothing to spawn and so ends as soon as it
  // starts.
  if (c.withEmptyWave) manager->waves = {&engine->CreateEntity("Empty").AddComponent<TowerDefense::Level::Wave>()};
  Listen(*level);
  // The whole run up to Win happens inside this call; the test never steps a frame.
  entity.SetActive(true);
  EXPECT_EQ(level->levelState(), LevelState::Win);
  // Only the end is compared, so the earlier entries are left open for either order of creation.
  EXPECT_THAT(journal, ::testing::EndsWith("AllEnemiesSpawned>Win completed"));
}

// Both orders of creation, each with no waves at all and with one empty wave.
INSTANTIATE_TEST_SUITE_P(Table, StartWavesOnAwake,
                         ::testing::Values(StartOnAwakeCase{"WaveManagerFirstNoWaves", true, false},
                                           StartOnAwakeCase{"LevelManagerFirstNoWaves", false, false},
                                           StartOnAwakeCase{"WaveManagerFirstEmptyWave", true, true},
                                           StartOnAwakeCase{"LevelManagerFirstEmptyWave", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
