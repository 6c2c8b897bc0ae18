/*
 * Runs the game's state machine through prepare, play, game over and restart, and checks which
 * manager survives when a second one appears. The base fixture records state changes as "new<-old"
 * and counts model loads. Starting waits for the end of the frame, while game over and prepare act
 * at once, so tests step the engine only where a change is deferred. The restart flag and game
 * count are static, which lets them cross a scene reload.
 */
#include "play_state/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_directory.h"
#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "play_state/character_manager.h"
#include "play_state/play_state_fixture.h"
#include "play_state/register_types.h"

namespace {

using Kestrane::CharacterManager;
using Kestrane::GameManager;
using Kestrane::GameState;

class GameManagerTest : public play_state_testing::PlayStateTest {
 protected:
  // Types are registered before any test loads a scene, whose components are made through the
  // registry.
  GameManagerTest() {
    Kestrane::RegisterPlayStateTypes(host::TypeRegistry::Global());
    host::PlayerPrefs::Load(m_Directory / "prefs.json");
  }
  host::SceneManager& scenes() { return engine->GetOrAddSystem<host::SceneManager>(); }

  Core::Data::Testing::TempDirectory m_Directory;
};

// The first preparation loads a model once but raises no event, since Prepare is already the
// starting state.
TEST_F(GameManagerTest, ANewManagerPreparesWithoutAStateChange) {
  GameManager& manager = CreatePlayStateManager();
  Step(3);
  EXPECT_EQ(manager.gameState(), GameState::Prepare);
  EXPECT_EQ(GameManager::Instance(), &manager);
  EXPECT_EQ(modelsLoaded, 1);
  EXPECT_TRUE(stateChanges.empty());
  EXPECT_EQ(host::Application::targetFrameRate(), 30);
}

TEST_F(GameManagerTest, StartGamePlaysAtTheEndOfTheFrameOnceForTwoCalls) {
  GameManager& manager = CreatePlayStateManager();
  Step();
  manager.StartGame();
  manager.StartGame();
  // Still Prepare: the calls have only scheduled the change, which the next step carries out once.
  EXPECT_EQ(manager.gameState(), GameState::Prepare);
  Step();
  EXPECT_EQ(manager.gameState(), GameState::Playing);
  EXPECT_EQ(stateChanges, (std::vector<std::string>{"Playing<-Prepare"}));
}

// The counter and log line come with every call, but the event needs a real change of state.
// Preparing again loads the model a second time, hence 2.
TEST_F(GameManagerTest, EveryGameOverCountsButTheStateChangesOnce) {
  GameManager& manager = CreatePlayStateManager();
  Step();
  manager.GameOver();
  manager.GameOver();
  EXPECT_EQ(GameManager::GameCount(), 2);
  EXPECT_EQ(stateChanges, (std::vector<std::string>{"GameOver<-Prepare"}));
  EXPECT_EQ(log.texts(host::LogLevel::Info),
            (std::vector<std::string>{"GAME OVER: GameCount++", "GAME OVER: GameCount++"}));
  manager.PrepareGame();
  EXPECT_EQ(stateChanges, (std::vector<std::string>{"GameOver<-Prepare", "Prepare<-GameOver"}));
  EXPECT_EQ(modelsLoaded, 2);
}

// Unlike the wallet and the character manager, the newest instance wins here. The old entity is
// gone before any step, so two managers never share a frame.
TEST_F(GameManagerTest, ANewerManagerReplacesTheLiveOneAtOnce) {
  GameManager& first = CreatePlayStateManager("First");
  host::Ref<host::Entity> firstEntity = &first.entity();
  GameManager& second = CreatePlayStateManager("Second");
  EXPECT_FALSE(firstEntity);
  EXPECT_EQ(GameManager::Instance(), &second);
  Step();
}

// The static flag carries the request across the load: the new manager finds it set, starts
// playing and clears it. That manager begins in Prepare, so no "Prepare<-GameOver" is recorded.
TEST_F(GameManagerTest, ARestartReloadsTheSceneAndPlaysInTheNewOne) {
  scenes().LoadSceneNow("PlayState_Restart");
  Step();
  GameManager* first = GameManager::Instance();
  ASSERT_NE(first, nullptr);
  // The raw pointer dangles after the reload, whereas this reference turns false and can still be
  // tested.
  host::Ref<GameManager> old = first;
  first->GameOver();
  first->RestartGame(0.2f);
  EXPECT_TRUE(GameManager::isRestart);

  StepSeconds(0.1f);
  EXPECT_TRUE(old);  // not yet: 0.2 s of game time
  // Brings the total to 0.25 s, past the delay of 0.2 s.
  StepSeconds(0.15f);
  EXPECT_FALSE(old);  // the reloaded scene's manager replaced it
  GameManager* second = GameManager::Instance();
  ASSERT_NE(second, nullptr);
  Step();
  EXPECT_EQ(second->gameState(), GameState::Playing);
  EXPECT_FALSE(GameManager::isRestart);
  EXPECT_EQ(GameManager::GameCount(), 1);
  EXPECT_EQ(stateChanges, (std::vector<std::string>{"GameOver<-Prepare", "Playing<-Prepare"}));
  EXPECT_EQ(host::SceneManager::GetActiveScene().name(), "PlayState_Restart");
}

// The same manager lives on, so it has to go back through Prepare before it can play. This gives
// three changes where the reload with a new manager gives two.
TEST_F(GameManagerTest, ARestartPlaysWhenTheReloadedSceneBringsNoManager) {
  GameManager& manager = CreatePlayStateManager();  // survives loads, like one from the main menu
  scenes().LoadSceneNow("PlayState_Level");
  Step();
  manager.GameOver();
  manager.RestartGame(0.2f);
  StepSeconds(0.3f);
  EXPECT_EQ(GameManager::Instance(), &manager);
  EXPECT_EQ(manager.gameState(), GameState::Playing);
  EXPECT_FALSE(GameManager::isRestart);
  EXPECT_EQ(stateChanges, (std::vector<std::string>{"GameOver<-Prepare", "Prepare<-GameOver", "Playing<-Prepare"}));
}

// With the restart flag unset, the manager of the reloaded scene waits for a call to StartGame.
TEST_F(GameManagerTest, AReloadWithoutRestartStaysInPrepare) {
  scenes().LoadSceneNow("PlayState_Restart");
  Step();
  host::SceneManager::LoadScene("PlayState_Restart");
  Step(3);
  ASSERT_NE(GameManager::Instance(), nullptr);
  EXPECT_EQ(GameManager::Instance()->gameState(), GameState::Prepare);
  EXPECT_TRUE(stateChanges.empty());
}

TEST_F(GameManagerTest, TheFirstCharacterManagerStaysAndTheSelectionIsStored) {
  CharacterManager& first = engine->CreateEntity("Characters").AddComponent<CharacterManager>();
  host::Ref<host::Entity> second = &engine->CreateEntity("More");
  second.Get()->AddComponent<CharacterManager>();
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(CharacterManager::Instance(), &first);

  EXPECT_EQ(first.CurrentCharacterIndex(), 0);
  first.set_CurrentCharacterIndex(2);
  // Reading the file again drops the value in memory, so the 2 below must have been saved by the
  // setter.
  host::PlayerPrefs::Load(m_Directory / "prefs.json");  // what was saved
  EXPECT_EQ(first.CurrentCharacterIndex(), 2);
}

// With one character in the list the only valid index is 0, so 1 is the first value out of range.
TEST_F(GameManagerTest, ACharacterPastTheListIsLoggedAndLeavesNoPlayer) {
  CharacterManager& characters = engine->CreateEntity("Characters").AddComponent<CharacterManager>();
  host::Entity& character = engine->CreateEntity("Runner");
  characters.characters.emplace_back(&character);
  GameManager& manager = CreatePlayStateManager();
  manager.CreateNewCharacter(1);
  Step();
  EXPECT_FALSE(manager.playerController);
  EXPECT_TRUE(log.Contains("Character index 1 is outside the 1 characters"));
}

}  // namespace
