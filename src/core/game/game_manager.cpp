/*
 * Puts the two level lists in front of the data store: recording a result or asking for one
 * reaches the store only when the matching list contains the id. A completion updates the store in
 * memory and then saves within the same call, while the queries only read memory. Awake has to run
 * before Start, because Start reads the quality level from the store that the base class loads in
 * Awake. The scene lookups bypass the store and ask the lists directly.
 */
#include "core/game/game_manager.h"

#include "core/game/global_defines.h"
#include "core/game/look_sensitivity.h"
#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/input/screen.h"
#include "host/prefs/player_prefs.h"
#include "host/render/render_settings.h"

namespace TowerDefense::Game {

void GameManager::Awake() {
  host::Screen::set_sleepTimeout(host::SleepTimeout::NeverSleep);
  GameManagerBase::Awake();
}

void GameManager::Start() {
  GameManagerBase::Start();
  int stored = GetQualityLevel();
  const int levels = static_cast<int>(host::QualitySettings::levels().size());
  // With 3 configured levels the valid indices are 0 to 2, so a stored 3 or -1 becomes 0. Only
  // this local copy is corrected, not the stored value.
  if (stored < 0 || stored >= levels) {
    host::Log::Warning("[GAME] Stored quality level {} is not one of the {} levels; using level 0", stored, levels);
    stored = 0;
  }
  host::QualitySettings::SetQualityLevel(stored, true);
  // An absent preference counts as switched on, and so does any stored value other than 0.
  host::QualitySettings::set_postProcessing(host::PlayerPrefs::GetInt(GlobalDefines::KEY_POSTPROCESSING, 1) != 0);
  Core::Game::ApplyStoredLookSensitivity();
}

// A replay with 1 star after an earlier 3 leaves the 3 in place, yet still saves.
void GameManager::CompleteLevel(std::string_view levelId, int starsEarned) {
  if (!InLevelList(levelId)) {
    host::Log::Warning("[GAME] Cannot complete level with id = {}. Not in level list", levelId);
    return;
  }
  m_DataStore.CompleteLevel(levelId, starsEarned);
  SaveData();
}

bool GameManager::IsLevelCompleted(std::string_view levelId) const {
  if (!InLevelList(levelId)) {
    host::Log::Warning("[GAME] Cannot check if level with id = {} is completed. Not in level list", levelId);
    return false;
  }
  return m_DataStore.IsLevelCompleted(levelId);
}

// A result of 0 can mean an unknown id, a level never finished or one finished with 0 stars;
// IsLevelCompleted tells the last case apart.
int GameManager::GetStarsForLevel(std::string_view levelId) const {
  if (!InLevelList(levelId)) {
    host::Log::Warning("[GAME] Cannot check if level with id = {} is completed. Not in level list", levelId);
    return 0;
  }
  return m_DataStore.GetNumberOfStarForLevel(levelId);
}

const Core::Game::LevelItem* GameManager::GetLevelForCurrentScene() const {
  const Core::Game::LevelList* list = levelList.Get();
  if (!list) return nullptr;
  return list->GetLevelByScene(host::SceneManager::GetActiveScene().name());
}

// Both lists count from "1", so calling the story variant by mistake can pass its list check and
// record the result for the wrong mode without a warning.
void GameManager::CompleteHuntingLevel(std::string_view levelId, int starsEarned) {
  if (!InHuntingLevelList(levelId)) {
    host::Log::Warning("[GAME] Cannot complete hunting level with id = {}. Not in hunting level list", levelId);
    return;
  }
  m_DataStore.CompleteHuntingLevel(levelId, starsEarned);
  SaveData();
}

bool GameManager::IsHuntingLevelCompleted(std::string_view levelId) const {
  if (!InHuntingLevelList(levelId)) {
    host::Log::Warning("[GAME] Cannot check if hunting level with id = {} is completed. Not in hunting level list",
                       levelId);
    return false;
  }
  return m_DataStore.IsHuntingLevelCompleted(levelId);
}

int GameManager::GetStarsForHuntingLevel(std::string_view levelId) const {
  if (!InHuntingLevelList(levelId)) {
    host::Log::Warning("[GAME] Cannot check if hunting level with id = {} is completed. Not in hunting level list",
                       levelId);
    return 0;
  }
  return m_DataStore.GetNumberOfStarForHuntingLevel(levelId);
}

const Core::Game::LevelItem* GameManager::GetHuntingLevelForCurrentScene() const {
  const Core::Game::LevelList* list = levelList1.Get();
  if (!list) return nullptr;
  return list->GetLevelByScene(host::SceneManager::GetActiveScene().name());
}

// The preference counts from zero: absent or 0 gives 1, and a stored 4 gives 5. The result is not
// checked against levelList.
int GameManager::GetLevelForCurrentId() const { return host::PlayerPrefs::GetInt("LevelNumber", 0) + 1; }

// An unset list contains nothing, so every id is then refused with a warning by the callers.
bool GameManager::InLevelList(std::string_view levelId) const {
  const Core::Game::LevelList* list = levelList.Get();
  return list && list->ContainsKey(levelId);
}

bool GameManager::InHuntingLevelList(std::string_view levelId) const {
  const Core::Game::LevelList* list = levelList1.Get();
  return list && list->ContainsKey(levelId);
}

void GameManager::Register(host::TypeRegistry& registry) {
  registry.Type<GameManager>("TowerDefense.Game.GameManager")
      .Base<host::Behaviour>()
      .Field("gameMixer", &GameManager::gameMixer)
      .Field("masterVolumeParameter", &GameManager::masterVolumeParameter)
      .Field("sfxVolumeParameter", &GameManager::sfxVolumeParameter)
      .Field("musicVolumeParameter", &GameManager::musicVolumeParameter)
      .Field("levelList", &GameManager::levelList)
      .Field("levelList1", &GameManager::levelList1)
      .Method("AddCurrency", &GameManager::AddCurrency)
      .Method("SubtractCurrency", &GameManager::SubtractCurrency);
}

}  // namespace TowerDefense::Game
