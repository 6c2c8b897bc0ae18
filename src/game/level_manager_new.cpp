/*
 * Runs a level as a small state machine driven by an enemy count and by calls from outside. Awake
 * sets the count, the state and the currency, and Start then starts the play state. The entry
 * points below ask for a new state through ChangeLevelState, which drops repeats and late results,
 * tells the listeners and then does the new state's own work.
 */
#include "game/level_manager_new.h"

#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "play_state/game_manager.h"

std::string_view ToString(MyLevelState state) {
  // There is no default case, so compiler warnings can point out a new state that is missing here;
  // the return below covers values outside the enum.
  switch (state) {
    case MyLevelState::Intro: return "Intro";
    case MyLevelState::Building: return "Building";
    case MyLevelState::SpawningEnemies: return "SpawningEnemies";
    case MyLevelState::AllEnemiesSpawned: return "AllEnemiesSpawned";
    case MyLevelState::Lose: return "Lose";
    case MyLevelState::Win: return "Win";
  }
  return "?";
}

void LevelManagerNew::Awake() {
  Singleton::Awake();
  // The extra one keeps the level open until a final decrement: two increments make the count 3,
  // so three decrements are needed to reach 0.
  m_NumberOfEnemies = 1;
  m_LevelState = MyLevelState::Intro;
  m_Currency = std::make_unique<Core::Economy::Currency>(startingCurrency);
}

void LevelManagerNew::Start() {
  if (instance() != this) return;  // a rejected second manager is on its way out
  if (Kestrane::GameManager* playState = Kestrane::GameManager::Instance()) playState->StartGame();
}

void LevelManagerNew::IncrementNumberOfEnemies() {
  ++m_NumberOfEnemies;
  SafelyCallNumberOfEnemiesChanged();
}

void LevelManagerNew::Win() {
  if (Kestrane::GameManager* playState = Kestrane::GameManager::Instance()) playState->GameOver();
  ChangeLevelState(MyLevelState::Win);
}

void LevelManagerNew::Lose() {
  if (Kestrane::GameManager* playState = Kestrane::GameManager::Instance()) playState->GameOver();
  ChangeLevelState(MyLevelState::Lose);
}

void LevelManagerNew::DecrementNumberOfEnemies() {
  --m_NumberOfEnemies;
  SafelyCallNumberOfEnemiesChanged();
  if (m_NumberOfEnemies < 0) {
    host::Log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!");
    m_NumberOfEnemies = 0;
  }
  // Reaching 0 wins from any state that is not yet a result, whether or not spawning has finished.
  if (m_NumberOfEnemies == 0) ChangeLevelState(MyLevelState::Win);
}

void LevelManagerNew::BuildingCompleted() { ChangeLevelState(MyLevelState::SpawningEnemies); }

void LevelManagerNew::IntroCompleted() { ChangeLevelState(MyLevelState::Building); }

void LevelManagerNew::OnSpawningCompleted() { ChangeLevelState(MyLevelState::AllEnemiesSpawned); }

void LevelManagerNew::ChangeLevelState(MyLevelState newState) {
  // The first result stands: a countdown ending after a win, or an enemy dying after a loss,
  // must not turn the level round.
  if (newState == m_LevelState || isGameOver()) return;
  const MyLevelState previous = m_LevelState;
  // Stored before the event is raised, so a listener that reads levelState() or isGameOver() sees
  // the new state, while previous keeps the old one for the event's first argument.
  m_LevelState = newState;
  levelStateChanged.Raise(previous, newState);
  // Switches on the argument, not on the member: if a listener changed the state during the event,
  // that nested call has already done its own work.
  switch (newState) {
    case MyLevelState::Win: SafelyCallLevelCompleted(); break;
    case MyLevelState::Lose: SafelyCallLevelFailed(); break;
    case MyLevelState::AllEnemiesSpawned:
      // DecrementNumberOfEnemies already wins at 0, so this matters when the count got there
      // another way, such as through set_numberOfEnemies. The nested call raises levelStateChanged
      // a second time, from AllEnemiesSpawned to Win.
      if (m_NumberOfEnemies == 0) ChangeLevelState(MyLevelState::Win);
      break;
    case MyLevelState::Intro:
    case MyLevelState::Building:
    case MyLevelState::SpawningEnemies: break;
  }
}

void LevelManagerNew::SafelyCallLevelCompleted() { levelCompleted.SafelyRaise(); }

void LevelManagerNew::SafelyCallNumberOfEnemiesChanged() { numberOfEnemiesChanged.SafelyRaise(m_NumberOfEnemies); }

void LevelManagerNew::SafelyCallLevelFailed() { levelFailed.SafelyRaise(); }

void LevelManagerNew::Register(host::TypeRegistry& registry) {
  // The registered names are plain strings, so renaming a state or a member in C++ does not change
  // the name given here.
  registry.Enum<MyLevelState>("MyLevelState", {{"Intro", MyLevelState::Intro},
                                               {"Building", MyLevelState::Building},
                                               {"SpawningEnemies", MyLevelState::SpawningEnemies},
                                               {"AllEnemiesSpawned", MyLevelState::AllEnemiesSpawned},
                                               {"Lose", MyLevelState::Lose},
                                               {"Win", MyLevelState::Win}});
  registry.Type<LevelManagerNew>("LevelManagerNew")
      .Base<host::Behaviour>()
      .Field("startingCurrency", &LevelManagerNew::startingCurrency)
      .Field("alwaysGainCurrency", &LevelManagerNew::alwaysGainCurrency)
      .Method("IncrementNumberOfEnemies", &LevelManagerNew::IncrementNumberOfEnemies)
      .Method("DecrementNumberOfEnemies", &LevelManagerNew::DecrementNumberOfEnemies)
      .Method("Win", &LevelManagerNew::Win)
      .Method("Lose", &LevelManagerNew::Lose)
      .Method("BuildingCompleted", &LevelManagerNew::BuildingCompleted)
      .Method("IntroCompleted", &LevelManagerNew::IntroCompleted)
      .Method("OnSpawningCompleted", &LevelManagerNew::OnSpawningCompleted);
}
