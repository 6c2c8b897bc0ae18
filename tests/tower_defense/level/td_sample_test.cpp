// End to end: the shipped TD_Sample level, played headless without towers.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "action_game_framework/audio/random_audio_source.h"
#include "core/extensions/ilist_extensions.h"
#include "host/audio/audio_source.h"
#include "host/content/scene_manager.h"
#include "host/core/entity.h"
#include "register_all_types.h"
#include "support/engine_fixture.h"
#include "tower_defense/agents/agent.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/tower.h"

using TowerDefense::Agents::Agent;
using TowerDefense::Level::LevelManager;
using TowerDefense::Level::LevelState;
using TowerDefense::Level::PlayerHomeBase;

namespace {

// Registering the types comes before LoadSceneNow in each test, and the seed fixes the weighted
// picks, so a run with the same testSeed() makes the same choices.
class TDSampleTest : public testing_support::EngineTest {
 protected:
  TDSampleTest() {
    drakeward::RegisterAllTypes();
    Core::Extensions::IListExtensions::SharedRandom().seed(testSeed());  // the game's weighted picks
  }

  // Every agent's lives: counted when its entity becomes active, with its health at that moment.
  struct Lives {
    // Rises only when an inactive agent is seen active again, so a count of 2 means the same Agent
    // object served twice.
    int count = 0;
    bool wasActive = false;
  };
  // Call it once after each Step, since it compares with the state left by the previous call.
  // Inactive agents must be in the list too: that is how a return to the pool is noticed and
  // wasActive falls back to false.
  void WatchAgents() {
    agents.clear();
    engine->FindObjectsOfType(agents, true);
    for (Agent* agent : agents) {
      // An agent seen for the first time gets a fresh entry with wasActive false, so its first
      // active frame starts life 1.
      Lives& lives = seen[agent];
      const bool active = agent->entity().activeInHierarchy();
      if (active && !lives.wasActive) {
        ++lives.count;
        // Checked only as a life begins, because damage is normal later on. An agent that came
        // back with the health it died with would fail here in life 2.
        EXPECT_EQ(agent->configuration.currentHealth(), agent->configuration.maxHealth)
            << agent->entity().name() << " in life " << lives.count;
      }
      lives.wasActive = active;
    }
  }

  std::vector<Agent*> agents;
  // Keyed by address, so the entries hold their meaning only while the Agent objects stay alive
  // between their lives.
  std::unordered_map<Agent*, Lives> seen;
};

TEST_F(TDSampleTest, IsLostOnceItsWavesReachTheBaseAndPooledAgentsReturnWithFullHealth) {
  engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Sample");
  LevelManager* level = LevelManager::instance();
  ASSERT_NE(level, nullptr);
  std::vector<std::string> events;
  // Subscribed before the first Step, so the change out of the intro is caught. All handlers write
  // to one list, which lets the test check the order between different events as well.
  level->levelStateChanged.Subscribe([&](LevelState from, LevelState to) {
    events.push_back(std::string(ToString(from)) + ">" + std::string(ToString(to)));
  });
  level->levelCompleted.Subscribe([&] { events.push_back("completed"); });
  level->levelFailed.Subscribe([&] { events.push_back("failed"); });
  level->homeBaseDestroyed.Subscribe([&] { events.push_back("baseDestroyed"); });
  int wavesStarted = 0;
  level->waveManager()->waveChanged.Subscribe([&] { ++wavesStarted; });

  bool pressed = false;
  bool killedOne = false;
  // The time limit ends the loop if the level never finishes; the expectations below then fail
  // instead of the test hanging.
  while (!level->isGameOver() && engine->time().time < 120.0) {
    Step();
    // Must follow the Step and precede the kill below, which walks the list filled here.
    WatchAgents();
    if (!pressed && level->levelState() == LevelState::Building) {
      pressed = true;
      level->BuildingCompleted();
    }
    // Kill the first agent well on its way, so one agent also goes back to its pool by dying.
    if (!killedOne && engine->time().time > 12.0) {
      // With no active agent in this frame killedOne stays false, and the search is repeated after
      // the next Step.
      for (Agent* agent : agents) {
        if (!agent->entity().activeInHierarchy()) continue;
        agent->TakeDamage(1000.0f, agent->position(), nullptr);
        killedOne = true;
        break;
      }
    }
  }

  EXPECT_EQ(level->levelState(), LevelState::Lose);
  // The whole list must match, so a "completed" or a second "failed" would break it. The base
  // falls before the state turns to Lose, and "failed" comes after that change.
  EXPECT_THAT(events, ::testing::ElementsAre("Intro>Building", "Building>SpawningEnemies",
                                             "SpawningEnemies>AllEnemiesSpawned", "baseDestroyed",
                                             "AllEnemiesSpawned>Lose", "failed"));
  EXPECT_EQ(wavesStarted, 3);
  EXPECT_TRUE(killedOne);
  EXPECT_EQ(level->GetAllHomeBasesHealth(), 0.0f);
  int reused = 0;
  // Counts agents, not extra lives: lives of 1, 2 and 3 add 0 + 1 + 1 = 2.
  for (const auto& [agent, lives] : seen) reused += lives.count > 1 ? 1 : 0;
  EXPECT_GT(reused, 0) << "some agent came back from its pool";
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::IsEmpty());
}

TEST_F(TDSampleTest, TheLevelManagerOffersTheShippedTowerLibrary) {
  engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Sample");
  LevelManager* level = LevelManager::instance();
  ASSERT_NE(level, nullptr);
  const TowerDefense::Towers::Data::TowerLibrary* library = level->towerLibrary.Get();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->assetPath(), "assets/towers/tower_library.json");
  // Without this an empty library would pass, as the loop would check nothing.
  ASSERT_GT(library->count(), 0);
  // The list and the map views agree: every listed tower is found by its name.
  for (int index = 0; index < library->count(); ++index) {
    TowerDefense::Towers::Tower* tower = (*library)[index];
    ASSERT_NE(tower, nullptr) << "entry " << index;
    // Two different towers sharing a name would fail here, because one name can lead to only one
    // of them.
    EXPECT_EQ((*library)[tower->towerName], tower);
  }
}

// Attackers that arrive play the base's charge sound; the hit that ends their charge plays its
// attack sound, each through its own audio source.
TEST_F(TDSampleTest, TheHomeBasePlaysItsChargeSoundOnArrivalAndItsAttackSoundOnEveryHit) {
  engine->GetOrAddSystem<host::SceneManager>().LoadSceneNow("TD_Sample");
  LevelManager* level = LevelManager::instance();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->playerHomeBases().size(), 1u);
  PlayerHomeBase& base = *level->playerHomeBases()[0].Get();
  ASSERT_TRUE(base.chargeSound && base.attackSound);
  host::AudioSource* charge = base.chargeSound->GetComponent<host::AudioSource>();
  host::AudioSource* attack = base.attackSound->GetComponent<host::AudioSource>();
  ASSERT_TRUE(charge && attack);
  // The play counts are compared separately below, which needs two distinct sources.
  ASSERT_NE(charge, attack);

  int arrivals = 0;
  int hits = 0;
  // Stays at -1 until a hit lands, so it can't be mistaken for a hit that came before any charge
  // sound, which would give 0.
  int chargePlaysAtFirstHit = -1;
  // The count is taken inside the event, at the moment of the first hit; read after the loop, it
  // would include charges started since.
  base.configuration.damaged.Subscribe([&](Core::Health::HealthChangeInfo) {
    if (++hits == 1) chargePlaysAtFirstHit = charge->playCount();
  });
  std::size_t inside = 0;
  level->BuildingCompleted();
  while (hits < 3 && engine->time().time < 60.0) {
    Step();
    // Every entry adds one to the list; leaving or dying takes one away.
    const std::size_t now = base.currentAgentsInside().size();
    // Sees only the net growth per frame: from 1 to 3 adds 2, but one agent entering while another
    // leaves adds 0. The total is therefore a lower bound, which is why the charge count is
    // compared with GE below.
    if (now > inside) arrivals += static_cast<int>(now - inside);
    inside = now;
  }

  ASSERT_GE(hits, 3);  // two agents can strike in the same frame
  EXPECT_GE(chargePlaysAtFirstHit, 1) << "the charge sound plays before the hit that ends the charge";
  EXPECT_GE(charge->playCount(), arrivals);
  ASSERT_NE(charge->clip(), nullptr);
  EXPECT_EQ(charge->clip()->file(), "audio/hit.wav");
  // Exact, unlike the charge count, since each hit raises the damaged event that hits is counted
  // from.
  EXPECT_EQ(attack->playCount(), hits);
  ASSERT_NE(attack->clip(), nullptr);
  EXPECT_EQ(attack->clip()->file(), "audio/explosion.wav");
  EXPECT_THAT(log.texts(host::LogLevel::Error), ::testing::IsEmpty());
}

}  // namespace
