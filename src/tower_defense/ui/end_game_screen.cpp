/*
 * Shows the result of a level once, stores its stars and leads on to another scene. Start
 * subscribes Victory and Defeat to the level manager; both hand the shared work to Open, then set
 * their own sound, background colour and next-level control. Open sets m_ShownStars, which makes
 * isShown true and turns later results away. The navigation methods unsubscribe before they load a
 * scene, and m_Subscribed keeps the second call from OnDestroy from unsubscribing twice.
 */
#include "tower_defense/ui/end_game_screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "core/game/game_manager.h"
#include "core/game/level_item.h"
#include "core/game/level_list.h"
#include "host/audio/audio_source.h"
#include "host/content/content_store.h"
#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/core/scene.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "tower_defense/level/level_manager.h"
#include "tower_defense/level/player_home_base.h"
#include "tower_defense/ui/hud/game_ui.h"
#include "tower_defense/ui/score_panel.h"

namespace TowerDefense::UI {

namespace {

using Game::GameManager;
using HUD::GameUI;
using HUD::GameUIState;

std::string Upper(std::string text) {
  // toupper is undefined for negative values other than EOF, so each byte is passed as unsigned
  // char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// "{0}" in a configured format is the level's name.
std::string FormatMessage(const std::string& format, const std::string& name) {
  std::string result = format;
  // The search resumes behind the inserted name, so a name that itself contains "{0}" cannot loop
  // forever. With "DESERT", "{0} FAILED!" becomes "DESERT FAILED!" and the search goes on from
  // position 6.
  for (std::size_t at = result.find("{0}"); at != std::string::npos; at = result.find("{0}", at + name.size()))
    result.replace(at, 3, name);
  return result;
}

std::string ActiveSceneName() {
  try {
    return host::SceneManager::GetActiveScene().name();
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

void EndGameScreen::Register(host::TypeRegistry& registry) {
  registry.Type<EndGameScreen>("TowerDefense.UI.EndGameScreen")
      .Base<host::Behaviour>()
      .Field("endGameCanvas", &EndGameScreen::endGameCanvas)
      .Field("victorySound", &EndGameScreen::victorySound)
      .Field("defeatSound", &EndGameScreen::defeatSound)
      .Field("audioSource", &EndGameScreen::audioSource)
      .Field("endGameMessageText", &EndGameScreen::endGameMessageText)
      .Field("scorePanel", &EndGameScreen::scorePanel)
      .Field("menuSceneName", &EndGameScreen::menuSceneName)
      .Field("levelCompleteText", &EndGameScreen::levelCompleteText)
      .Field("levelFailedText", &EndGameScreen::levelFailedText)
      .Field("background", &EndGameScreen::background)
      .Field("winBackgroundColor", &EndGameScreen::winBackgroundColor)
      .Field("loseBackgroundColor", &EndGameScreen::loseBackgroundColor)
      .Field("nextLevelButton", &EndGameScreen::nextLevelButton)
      .Method("Victory", &EndGameScreen::Victory)
      .Method("Defeat", &EndGameScreen::Defeat)
      .Method("RestartLevel", &EndGameScreen::RestartLevel)
      .Method("GoToNextLevel", &EndGameScreen::GoToNextLevel)
      .Method("GoToMainMenu", &EndGameScreen::GoToMainMenu);
}

void EndGameScreen::Start() {
  if (!m_LevelManager) m_LevelManager = Level::LevelManager::instance();
  if (host::Canvas* canvas = endGameCanvas.Get()) canvas->set_enabled(false);
  SetNextLevelControl(false);
  // Left open by the design this screen comes from; without it a level never shows its result.
  if (Level::LevelManager* level = m_LevelManager.Get()) {
    level->levelCompleted.Subscribe(this, &EndGameScreen::Victory);
    level->levelFailed.Subscribe(this, &EndGameScreen::Defeat);
    m_Subscribed = true;
  }
}

void EndGameScreen::Unsubscribe() {
  if (Level::LevelManager* level = m_LevelManager.Get(); level && m_Subscribed) {
    level->levelCompleted.Unsubscribe(this, &EndGameScreen::Victory);
    level->levelFailed.Unsubscribe(this, &EndGameScreen::Defeat);
  }
  m_Subscribed = false;
}

void EndGameScreen::OnDestroy() {
  Unsubscribe();
  // Open leaves the game UI in GameOver, so the state is put back to Normal when the screen goes,
  // even if no result was shown.
  if (GameUI* ui = GameUI::instance()) ui->SetState(GameUIState::Normal);
}

void EndGameScreen::SetNextLevelControl(bool shown) {
  if (host::Canvas* control = nextLevelButton.Get()) {
    control->set_enabled(shown);
    control->entity().SetActive(shown);
  }
}

int EndGameScreen::CalculateScore(float remainingHealth, float maxHealth) {
  // The negated comparison also catches a NaN maximum.
  if (!(maxHealth > 0.0f)) return 0;  // no bases: no 0/0
  const float f = remainingHealth / maxHealth;
  // For fractions up to 1 the tolerance is 1e-6, which absorbs float rounding: 0.9999995 still
  // earns 3 stars, while 19 of 20 health gives 0.95 and 2 stars.
  const float tolerance = std::max(1e-6f * std::max(std::abs(f), 1.0f), 8.0f * std::numeric_limits<float>::denorm_min());
  if (std::abs(1.0f - f) < tolerance) return 3;
  if (f >= 0.5f) return 2;  // up to (not about) 1: 95 % health is two stars, not none
  if (f > 0.0f) return 1;
  return 0;
}

int EndGameScreen::CalculateFinalScore() const {
  const Level::LevelManager* level = m_LevelManager.Get();
  if (!level || level->playerHomeBases().empty()) return CalculateScore(0.0f, 0.0f);
  float remaining = 0.0f, max = 0.0f;
  // Health is pooled, not averaged per base: 100 of 100 and 0 of 300 make 0.25 and 1 star, where
  // averaging the two fractions would give 2. A base that is gone adds to neither sum.
  for (const host::Ref<Level::PlayerHomeBase>& ref : level->playerHomeBases())
    if (const Level::PlayerHomeBase* base = ref.Get()) {
      remaining += base->configuration.currentHealth();
      max += base->configuration.maxHealth;
    }
  return CalculateScore(remaining, max);
}

void EndGameScreen::Open(const std::string& format) {
  const GameManager* game = GameManager::instance();
  // Without a record the active scene's name is shown in the message instead and no result is
  // stored.
  const Core::Game::LevelItem* record = game ? game->GetLevelForCurrentScene() : nullptr;
  if (host::Canvas* canvas = endGameCanvas.Get()) canvas->set_enabled(true);
  const int stars = CalculateFinalScore();
  // From here on isShown is true, so a further Victory or Defeat returns at once.
  m_ShownStars = stars;
  if (ScorePanel* panel = scorePanel.Get()) panel->SetStars(stars);
  const std::string message = FormatMessage(format, Upper(record ? record->name : ActiveSceneName()));
  if (host::Text* text = endGameMessageText.Get()) text->text = message;
  // A record can only come from an existing game manager, so the instance needs no test here; it
  // is fetched again because game points to const.
  if (record) GameManager::instance()->CompleteLevel(record->id, stars);
  if (GameUI* ui = GameUI::instance()) ui->SetState(GameUIState::GameOver);  // cancels a placement itself
}

void EndGameScreen::Victory() {
  if (isShown()) return;  // the first result of a level stands
  Open(levelCompleteText);
  if (audioSource && victorySound) audioSource->PlayOneShot(victorySound.Get());
  if (host::Image* image = background.Get()) image->color = winBackgroundColor;
  bool hasNext = false;
  if (const GameManager* game = GameManager::instance(); game && game->levelList) {
    const Core::Game::LevelList& list = *game->levelList;
    const Core::Game::LevelItem* current = game->GetLevelForCurrentScene();
    const int index = current ? list.IndexOf(current) : -1;
    // In a list of 5, index 3 gives 4 < 5 and shows the control, while index 4, the last level,
    // hides it. A level without a record has index -1 and hides it too.
    hasNext = index >= 0 && index + 1 < list.Count();
  }
  SetNextLevelControl(hasNext);
}

void EndGameScreen::Defeat() {
  if (isShown()) return;
  Open(levelFailedText);
  SetNextLevelControl(false);
  if (audioSource && defeatSound) audioSource->PlayOneShot(defeatSound.Get());
  if (host::Image* image = background.Get()) image->color = loseBackgroundColor;
}

bool EndGameScreen::LoadIfExists(const std::string& sceneName) {
  if (sceneName.empty() || !host::Content::SceneExists(sceneName)) {
    host::Log::Error("[UI] Scene \"{}\" does not exist", sceneName);
    return false;
  }
  host::SceneManager::LoadScene(sceneName);
  return true;
}

void EndGameScreen::RestartLevel() {
  // Results that arrive during the scene change no longer reach this screen.
  Unsubscribe();
  LoadIfExists(ActiveSceneName());
}

void EndGameScreen::GoToMainMenu() {
  Unsubscribe();
  LoadIfExists(menuSceneName);
}

void EndGameScreen::GoToNextLevel() {
  Unsubscribe();
  const GameManager* game = GameManager::instance();
  if (!game || !game->levelList) return;
  const Core::Game::LevelList& list = *game->levelList;
  const int index = list.IndexOf(game->GetLevelForCurrentScene());
  // The same bounds as in Victory are tested again because this registered method can be called
  // whatever the control shows.
  if (index < 0 || index + 1 >= list.Count()) return;
  const Core::Game::LevelItem& next = list[index + 1];
  // The next result is stored under the level number the level select would have chosen.
  int id = 0;
  try {
    // stoi throws when the id does not start with a number or does not fit an int; returning then
    // leaves LevelNumber unchanged and loads nothing.
    id = std::stoi(next.id);
  } catch (const std::exception&) {
    host::Log::Error("[UI] Level id \"{}\" is not a number", next.id);
    return;
  }
  // The stored number is one below the id: "5" is stored as 4.
  host::PlayerPrefs::SetInt("LevelNumber", id - 1);
  LoadIfExists(next.sceneName);
}

}  // namespace TowerDefense::UI
