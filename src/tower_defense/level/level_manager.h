#pragma once
// LevelManager: the state machine of a tower-defence level (one per level scene, a Singleton, on the
// same entity as its WaveManager). It owns the level's currency, counts the enemies alive, watches
// the home bases, starts the waves when building ends and decides win and loss.
//
// Transitions: intro completed (or no intro, already in Awake) → Building, from Intro only;
// BuildingCompleted → SpawningEnemies (starts the waves; also from Intro, skipping it); the waves' spawningCompleted → AllEnemiesSpawned, and Win at
// once or when the enemy count next reaches 0; the last home base dying → Lose. Lose and Win are
// final: later changes are ignored. levelStateChanged is raised before the new state's own work, so
// nested changes arrive in order: (SpawningEnemies, AllEnemiesSpawned), (AllEnemiesSpawned, Win),
// then levelCompleted. Passive income runs from SpawningEnemies on (always with alwaysGainCurrency).

#include <memory>
#include <vector>

#include "core/economy/currency.h"
#include "core/utilities/singleton.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "tower_defense/economy/currency_gainer.h"
#include "tower_defense/level/level_state.h"

namespace host {
class TypeRegistry;
class Collider;
}  // namespace host
namespace Core::Health {
class DamageableBehaviour;
}
namespace TowerDefense::Towers::Data {
class TowerLibrary;
}

namespace TowerDefense::Level {

class LevelIntro;
class PlayerHomeBase;
class WaveManager;

class LevelManager : public Core::Utilities::Singleton<LevelManager> {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured per level.
  host::Ref<LevelIntro> intro;  // none: straight to Building on creation
  // The towers that may be built in this level (the build sidebar and `run --place` read it).
  host::Ref<Towers::Data::TowerLibrary> towerLibrary;
  int startingCurrency = 0;
  Economy::CurrencyGainer currencyGainer;
  bool alwaysGainCurrency = false;
  // Paid when the player calls the next wave before the current one is over.
  int earlyWaveBonus = 10;
  std::vector<host::Ref<PlayerHomeBase>> homeBases;
  // Scenery that ballistic projectiles ignore.
  std::vector<host::Ref<host::Collider>> environmentColliders;

  host::Event<> levelCompleted;
  host::Event<> levelFailed;
  host::Event<LevelState, LevelState> levelStateChanged;  // (previous, new)
  host::Event<int> numberOfEnemiesChanged;
  host::Event<> homeBaseDestroyed;

  WaveManager* waveManager() const;
  int numberOfEnemies() const { return m_NumberOfEnemies; }
  LevelState levelState() const { return m_LevelState; }
  // Made on creation; null before.
  Core::Economy::Currency* currency() const { return m_Currency.get(); }
  int numberOfHomeBasesLeft() const { return m_NumberOfHomeBasesLeft; }
  int numberOfHomeBases() const { return m_NumberOfHomeBases; }
  const std::vector<host::Ref<PlayerHomeBase>>& playerHomeBases() const { return homeBases; }
  bool isGameOver() const { return m_LevelState == LevelState::Lose || m_LevelState == LevelState::Win; }

  // Current health of every configured base summed (destroyed ones count 0).
  float GetAllHomeBasesHealth() const;

  // Overridable operations, in slot order after those of Singleton.
  // An agent entered play (its Initialize).
  virtual void IncrementNumberOfEnemies();
  // An agent left play (dead or arrived). The count never stays negative.
  virtual void DecrementNumberOfEnemies();
  // The start-wave button. Ignored once the waves have ended.
  virtual void BuildingCompleted();
  void Update() override;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void IntroCompleted();
  virtual void OnSpawningCompleted();
  virtual void ChangeLevelState(LevelState newState);
  virtual void OnHomeBaseDestroyed(Core::Health::DamageableBehaviour* homeBase);
  virtual void SafelyCallLevelCompleted();
  virtual void SafelyCallNumberOfEnemiesChanged();
  virtual void SafelyCallLevelFailed();

  void set_levelState(LevelState state) { m_LevelState = state; }

 private:
  host::Ref<WaveManager> m_WaveManager;
  std::unique_ptr<Core::Economy::Currency> m_Currency;
  // The bases whose died event we listen to (empty and destroyed entries of homeBases are skipped).
  std::vector<host::Ref<PlayerHomeBase>> m_WatchedHomeBases;
  int m_NumberOfEnemies = 0;
  LevelState m_LevelState = LevelState::Intro;
  int m_NumberOfHomeBasesLeft = 0;
  int m_NumberOfHomeBases = 0;
};

}  // namespace TowerDefense::Level
