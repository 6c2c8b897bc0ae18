#pragma once
// LevelManagerNew: the level manager of the dragon levels (a Singleton, one per level scene). It is
// decided only by an enemy count and by explicit Win and Lose calls; its entry points are called by
// configured events of the level scene (enemy deaths, checkpoint sets, timers).
//
// The enemy count starts at 1, so the first DecrementNumberOfEnemies without an increment wins;
// each increment asks for one more decrement. Win() and Lose() first tell the play-state manager
// GameOver (every call), then change the state. The first result of a level stands: once the state
// is Win or Lose, further state changes (another Win or Lose, the count reaching 0) are ignored;
// the count and numberOfEnemiesChanged still follow every increment and decrement.
// levelStateChanged(previous, new) is raised before the new state's own work (levelCompleted,
// levelFailed, or the win of AllEnemiesSpawned with no enemies left).

#include <memory>

#include "core/economy/currency.h"
#include "core/utilities/singleton.h"
#include "game/my_level_state.h"
#include "host/core/event.h"

namespace host {
class TypeRegistry;
}

class LevelManagerNew : public Core::Utilities::Singleton<LevelManagerNew> {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured per level
  int startingCurrency = 0;
  bool alwaysGainCurrency = false;  // level data carries it; nothing reads it

  host::Event<> levelCompleted;
  host::Event<> levelFailed;
  host::Event<MyLevelState, MyLevelState> levelStateChanged;  // (previous, new)
  host::Event<int> numberOfEnemiesChanged;
  host::Event<> homeBaseDestroyed;  // never raised

  int numberOfEnemies() const { return m_NumberOfEnemies; }
  MyLevelState levelState() const { return m_LevelState; }
  // Made on creation; null before.
  Core::Economy::Currency* currency() const { return m_Currency.get(); }
  int numberOfHomeBasesLeft() const { return 0; }
  int numberOfHomeBases() const { return 0; }
  bool isGameOver() const { return m_LevelState == MyLevelState::Lose || m_LevelState == MyLevelState::Win; }
  float GetAllHomeBasesHealth() const { return 0.0f; }

  // Overridable operations, in slot order after those of Singleton.
  virtual void IncrementNumberOfEnemies();
  virtual void Win();
  virtual void Lose();
  virtual void DecrementNumberOfEnemies();
  virtual void BuildingCompleted();
  virtual void IntroCompleted();
  virtual void OnSpawningCompleted();

  void Awake() override;
  void Start() override;

 protected:
  virtual void ChangeLevelState(MyLevelState newState);
  virtual void SafelyCallLevelCompleted();
  virtual void SafelyCallNumberOfEnemiesChanged();
  virtual void SafelyCallLevelFailed();

  void set_numberOfEnemies(int count) { m_NumberOfEnemies = count; }
  void set_levelState(MyLevelState state) { m_LevelState = state; }

 private:
  std::unique_ptr<Core::Economy::Currency> m_Currency;
  int m_NumberOfEnemies = 1;
  MyLevelState m_LevelState = MyLevelState::Intro;
};
