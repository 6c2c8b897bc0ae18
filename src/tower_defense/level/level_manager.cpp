/*
 * Runs a level by feeding outside events into ChangeLevelState: the intro's end, the start-wave
 * button, the end of spawning, the enemy count reaching zero and the loss of the last home base.
 * Awake sets up the currency and the subscriptions, and may already move the level on when there
 * is no intro or the waves are over. ChangeLevelState stores the state, tells listeners and then
 * does that state's work, which can call it again. OnDestroy undoes the subscriptions, but only in
 * the manager that was the singleton instance.
 */
#include "tower_defense/level/level_manager.h"

#include "core/health/damageable_behaviour.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/physics/collider.h"
#include "tower_defense/level/level_intro.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/level/wave_manager.h"
#include "tower_defense/towers/data/tower_library.h"
#include "tower_defense/towers/tower.h"

namespace TowerDefense::Level {

std::string_view ToString(LevelState state) {
  switch (state) {
    case LevelState::Intro: return "Intro";
    case LevelState::Building: return "Building";
    case LevelState::SpawningEnemies: return "SpawningEnemies";
    case LevelState::AllEnemiesSpawned: return "AllEnemiesSpawned";
    case LevelState::Lose: return "Lose";
    case LevelState::Win: return "Win";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "?";
}

void LevelManager::Register(host::TypeRegistry& registry) {
  registry.Enum<LevelState>("TowerDefense.Level.LevelState",
                            {{"Intro", LevelState::Intro},
                             {"Building", LevelState::Building},
                             {"SpawningEnemies", LevelState::SpawningEnemies},
                             {"AllEnemiesSpawned", LevelState::AllEnemiesSpawned},
                             {"Lose", LevelState::Lose},
                             {"Win", LevelState::Win}});
  registry.Type<LevelManager>("TowerDefense.Level.LevelManager")
      .Base<host::Behaviour>()
      .Field("intro", &LevelManager::intro)
      .Field("towerLibrary", &LevelManager::towerLibrary)
      .Field("startingCurrency", &LevelManager::startingCurrency)
      .Field("currencyGainer", &LevelManager::currencyGainer)
      .Field("alwaysGainCurrency", &LevelManager::alwaysGainCurrency)
      .Field("earlyWaveBonus", &LevelManager::earlyWaveBonus)
      .Field("homeBases", &LevelManager::homeBases)
      .Field("environmentColliders", &LevelManager::environmentColliders)
      .Method("BuildingCompleted", &LevelManager::BuildingCompleted);
}

WaveManager* LevelManager::waveManager() const { return m_WaveManager.Get(); }

void LevelManager::Awake() {
  Singleton::Awake();
  if (instance() != this) return;  // a second level manager destroys itself

  m_WaveManager = GetComponent<WaveManager>();
  if (WaveManager* waves = m_WaveManager.Get())
    waves->spawningCompleted.Subscribe(this, &LevelManager::OnSpawningCompleted);
  else
    host::Log::Warning("[LEVEL] Level manager \"{}\" has no wave manager on its entity", entity().name());

  m_NumberOfEnemies = 0;
  m_LevelState = LevelState::Intro;

  // Must come before the intro step: without an intro, IntroCompleted raises levelStateChanged
  // inside Awake, and its listeners may ask for the currency.
  m_Currency = std::make_unique<Core::Economy::Currency>(startingCurrency);
  // The gainer is handed a plain pointer while m_Currency keeps ownership, so replacing the
  // currency later means initializing the gainer again.
  currencyGainer.Initialize(m_Currency.get());

  if (LevelIntro* levelIntro = intro.Get())
    levelIntro->introCompleted.Subscribe(this, &LevelManager::IntroCompleted);
  else
    IntroCompleted();

  m_WatchedHomeBases.clear();
  // Builds the list of bases that can really die. With three entries of which one is empty, two
  // are watched and the level is lost after two deaths; counting the empty one would leave the
  // counter stuck at 1.
  for (std::size_t i = 0; i < homeBases.size(); ++i) {
    PlayerHomeBase* base = homeBases[i].Get();
    if (!base) {
      host::Log::Warning("[LEVEL] Home base {} of level manager \"{}\" is missing; it does not count", i,
                         entity().name());
      continue;
    }
    base->died.Subscribe(this, &LevelManager::OnHomeBaseDestroyed);
    m_WatchedHomeBases.emplace_back(base);
  }
  // With no usable base this is 0 and the level cannot be lost, because Lose is tested only when a
  // base dies.
  m_NumberOfHomeBases = static_cast<int>(m_WatchedHomeBases.size());
  m_NumberOfHomeBasesLeft = m_NumberOfHomeBases;

  // A wave manager created first that started (and ended) its waves on creation has already
  // raised spawningCompleted.
  if (WaveManager* waves = m_WaveManager.Get(); waves && waves->hasCompletedSpawning()) OnSpawningCompleted();
}

void LevelManager::OnDestroy() {
  // Read before the base call, which may change what instance() returns. A duplicate manager left
  // Awake early and has nothing to unsubscribe.
  const bool wasInstance = instance() == this;
  Singleton::OnDestroy();
  if (!wasInstance) return;
  if (WaveManager* waves = m_WaveManager.Get())
    waves->spawningCompleted.Unsubscribe(this, &LevelManager::OnSpawningCompleted);
  if (LevelIntro* levelIntro = intro.Get())
    levelIntro->introCompleted.Unsubscribe(this, &LevelManager::IntroCompleted);
  for (const host::Ref<PlayerHomeBase>& ref : m_WatchedHomeBases)
    if (PlayerHomeBase* base = ref.Get()) base->died.Unsubscribe(this, &LevelManager::OnHomeBaseDestroyed);
  m_WatchedHomeBases.clear();
}

// Goes through homeBases, not the watched list; a reference whose base is gone adds nothing.
float LevelManager::GetAllHomeBasesHealth() const {
  float health = 0.0f;
  for (const host::Ref<PlayerHomeBase>& ref : homeBases)
    if (const PlayerHomeBase* base = ref.Get()) health += base->configuration.currentHealth();
  return health;
}

void LevelManager::IncrementNumberOfEnemies() {
  ++m_NumberOfEnemies;
  SafelyCallNumberOfEnemiesChanged();
}

void LevelManager::DecrementNumberOfEnemies() {
  --m_NumberOfEnemies;
  SafelyCallNumberOfEnemiesChanged();
  if (m_NumberOfEnemies < 0) {
    host::Log::Error("[LEVEL] There should never be a negative number of enemies. Something broke!");
    m_NumberOfEnemies = 0;
  }
  // An empty field wins only after spawning has ended. If the last enemy dies while the state is
  // still SpawningEnemies, nothing happens here, and ChangeLevelState finds the count at 0 once
  // the waves report their end.
  if (m_NumberOfEnemies == 0 && m_LevelState == LevelState::AllEnemiesSpawned) ChangeLevelState(LevelState::Win);
}

void LevelManager::BuildingCompleted() {
  // Once the waves have ended there are none left to start.
  if (m_LevelState == LevelState::AllEnemiesSpawned) return;
  ChangeLevelState(LevelState::SpawningEnemies);
}

void LevelManager::Update() {
  if (!alwaysGainCurrency && (m_LevelState == LevelState::Intro || m_LevelState == LevelState::Building)) return;
  currencyGainer.Tick(host::Time::deltaTime());
}

void LevelManager::IntroCompleted() {
  // An intro that ends after start-wave was pressed must not take the level back to Building.
  if (m_LevelState != LevelState::Intro) return;
  ChangeLevelState(LevelState::Building);
}

// Accepted from any state that is not final, including Intro: waves that ended early take the
// level past Building, and a later IntroCompleted is then ignored.
void LevelManager::OnSpawningCompleted() { ChangeLevelState(LevelState::AllEnemiesSpawned); }

void LevelManager::ChangeLevelState(LevelState newState) {
  // Dropping a repeated state keeps a second press of the start-wave button from calling
  // StartWaves again.
  if (newState == m_LevelState || isGameOver()) return;
  const LevelState previous = m_LevelState;
  // Stored before the event, so listeners that ask for levelState() get the new one and nested
  // calls are checked against it.
  m_LevelState = newState;
  levelStateChanged.Raise(previous, newState);
  // Switches on the argument, not on m_LevelState, so this state's work is done even if a listener
  // has already moved the level on.
  switch (newState) {
    case LevelState::SpawningEnemies:
      // The waves may finish inside this call; the nested change is accepted because
      // SpawningEnemies is already stored and announced.
      if (WaveManager* waves = m_WaveManager.Get()) waves->StartWaves();
      break;
    case LevelState::AllEnemiesSpawned:
      // With no enemies left the win follows at once. With three alive, the third
      // DecrementNumberOfEnemies brings it.
      if (m_NumberOfEnemies == 0) ChangeLevelState(LevelState::Win);
      break;
    case LevelState::Lose: SafelyCallLevelFailed(); break;
    case LevelState::Win: SafelyCallLevelCompleted(); break;
    case LevelState::Intro:
    case LevelState::Building: break;
  }
}

void LevelManager::OnHomeBaseDestroyed(Core::Health::DamageableBehaviour*) {
  // Lowered before the event, so listeners read the number that remains. With two bases, the first
  // death leaves 1 and play goes on; the second leaves 0 and loses the level, unless it is already
  // over.
  --m_NumberOfHomeBasesLeft;
  homeBaseDestroyed.Raise();
  if (m_NumberOfHomeBasesLeft == 0 && !isGameOver()) ChangeLevelState(LevelState::Lose);
}

void LevelManager::SafelyCallLevelCompleted() { levelCompleted.SafelyRaise(); }

void LevelManager::SafelyCallNumberOfEnemiesChanged() { numberOfEnemiesChanged.SafelyRaise(m_NumberOfEnemies); }

void LevelManager::SafelyCallLevelFailed() { levelFailed.SafelyRaise(); }

}  // namespace TowerDefense::Level
