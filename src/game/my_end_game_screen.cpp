/*
 * Shows the result of a level and carries out what the player chooses next. The level manager's
 * events lead to Victory or Defeat, which share Open for the score, the title and the stored
 * result, then add their own sound, colour and next-level control. The current level is looked up
 * from the active scene whenever it is needed and is not kept between calls. The reward and the
 * scene changes are separate entry points, and each scene change drops the subscriptions before it
 * loads anything.
 */
#include "game/my_end_game_screen.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/game/game_manager.h"
#include "core/game/level_list.h"
#include "game/checkpoints/runtime_sets.h"
#include "game/level_manager_new.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/content/scene_manager.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "tower_defense/ui/count_up.h"
#include "tower_defense/ui/score_panel.h"

namespace {

std::string UpperCase(std::string text) {
  // The lambda takes an unsigned char because toupper is undefined for negative values other than
  // EOF, which a plain char may hold. It works byte by byte, so it cannot convert letters that
  // take several bytes in UTF-8.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The configured format with every "{0}" replaced by `name`.
std::string FormatTitle(const std::string& format, const std::string& name) {
  std::string title;
  // The inserted name is not scanned again, so a name that itself contains "{0}" cannot cause a
  // loop. Near the end compare looks at the characters that remain, so it does not read past the
  // string. "{0} FAILED!" with "CAVE" gives "CAVE FAILED!".
  for (std::size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{0}") == 0) {
      title += name;
      i += 3;
    } else {
      title += format[i++];
    }
  }
  return title;
}

}  // namespace

LevelManagerNew* MyEndGameScreen::levelManager() {
  // Looked up on first use and again whenever the reference has become empty.
  if (!m_LevelManager) m_LevelManager = LevelManagerNew::instance();
  return m_LevelManager.Get();
}

void MyEndGameScreen::Awake() {
  // Hidden on creation rather than before the first frame: a Start that disables a behaviour still
  // waiting for its own Start in the same frame is not safe in the host.
  ShowNextLevelButton(false);
}

void MyEndGameScreen::Start() {
  if (LevelManagerNew* level = levelManager()) {
    level->levelCompleted.Subscribe(this, &MyEndGameScreen::Victory);
    level->levelFailed.Subscribe(this, &MyEndGameScreen::Defeat);
    m_Subscribed = true;
  } else {
    host::Log::Warning("[UI] End screen \"{}\" found no LevelManagerNew to listen to", entity().name());
  }
}

void MyEndGameScreen::OnDestroy() { SafelyUnsubscribe(); }

void MyEndGameScreen::SafelyUnsubscribe() {
  // The flag lets this run more than once: a scene change unsubscribes first, and OnDestroy calls
  // it again later.
  if (!m_Subscribed) return;
  m_Subscribed = false;
  // Reads the reference directly, because levelManager() could look up another manager, one this
  // screen never subscribed to.
  if (LevelManagerNew* level = m_LevelManager.Get()) {
    level->levelCompleted.Unsubscribe(this, &MyEndGameScreen::Victory);
    level->levelFailed.Unsubscribe(this, &MyEndGameScreen::Defeat);
  }
}

MyEndGameScreen::CurrentLevel MyEndGameScreen::FindCurrentLevel() const {
  const TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
  // A missing game manager gives the same empty result as a scene in neither list. A non-null item
  // therefore also tells the callers that the manager exists, which is why Open and GiveReward use
  // it without a check of their own.
  if (!game) return {};
  if (const Core::Game::LevelItem* story = game->GetLevelForCurrentScene()) return {story, game->levelList.Get(), false};
  if (const Core::Game::LevelItem* hunting = game->GetHuntingLevelForCurrentScene())
    return {hunting, game->levelList1.Get(), true};
  return {};
}

int MyEndGameScreen::CalculateFinalScore() const {
  const StarsRuntimeSet* stars = StarSet.Get();
  // An unset StarSet counts as no stars left and scores 3. One star left scores 3 - 1 = 2; five
  // left would give -2, which the clamp raises to 0.
  const int left = stars ? static_cast<int>(stars->Items.size()) : 0;
  return std::clamp(3 - left, 0, 3);
}

void MyEndGameScreen::Open(const std::string& text, bool isWin) {
  const CurrentLevel level = FindCurrentLevel();
  m_RewardGiven = false;
  // The root is switched on before the event is invoked, so its listeners find the screen already
  // active.
  if (host::Entity* root = EndGameScreen.Get()) root->SetActive(true);
  OnEndGameScreenOpen.Invoke();

  const int stars = CalculateFinalScore();
  if (TowerDefense::UI::ScorePanel* panel = scorePanel.Get()) panel->SetStars(stars);

  const std::string name = level.item ? level.item->name : host::SceneManager::GetActiveScene().name();
  if (host::Text* message = endGameMessageText.Get()) message->text = FormatTitle(text, UpperCase(name));
  // The score and title above are shown for every result, but only a win in a listed level goes on
  // to be stored.
  if (!level.item || !isWin) return;
  TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
  if (level.hunting) game->CompleteHuntingLevel(level.item->id, stars);
  else game->CompleteLevel(std::to_string(game->GetLevelForCurrentId()), stars);
}

void MyEndGameScreen::Victory() {
  Open(levelCompleteText, true);
  if (victorySound && audioSource) audioSource.Get()->PlayOneShot(victorySound.Get());
  if (host::Image* image = background.Get()) image->color = winBackgroundColor;
  if (!nextLevelButton || !TowerDefense::Game::GameManager::instance()) return;
  const CurrentLevel level = FindCurrentLevel();
  // Without a list the index is -1, which fails the first test below. In a list of 5, index 3 has
  // a level after it (4 < 5), while index 4 is the last (5 < 5 fails) and gets no control.
  const int index = level.list ? level.list->IndexOf(level.item) : -1;
  ShowNextLevelButton(index >= 0 && index + 1 < level.list->Count() && CalculateFinalScore() >= 3);
}

void MyEndGameScreen::Defeat() {
  Open(levelFailedText, false);
  // An earlier Victory on this same screen may have left the control showing.
  ShowNextLevelButton(false);
  if (defeatSound && audioSource) audioSource.Get()->PlayOneShot(defeatSound.Get());
  if (host::Image* image = background.Get()) image->color = loseBackgroundColor;
}

void MyEndGameScreen::ShowNextLevelButton(bool show) {
  if (host::Canvas* canvas = nextLevelButton.Get()) {
    // The canvas and its entity are switched together, so showing works whichever of the two was
    // off.
    canvas->set_enabled(show);
    canvas->entity().SetActive(show);
  }
}

void MyEndGameScreen::GiveReward() {
  const CurrentLevel level = FindCurrentLevel();
  if (!level.item) {
    host::Log::Warning("[UI] No reward: the scene \"{}\" is in no level list",
                       host::SceneManager::GetActiveScene().name());
    return;
  }
  if (m_RewardGiven) return;
  // Set before the payment, so another call during the same opening returns above. A scene without
  // a record leaves the flag alone.
  m_RewardGiven = true;
  const int amount = level.item->RollReward();
  TowerDefense::Game::GameManager::instance()->AddCurrency(amount);
  // A count still running from an earlier opening would write to the same text as the new one, so
  // it is stopped first.
  if (m_RewardCount) StopRoutine(m_RewardCount);
  m_RewardCount = StartRoutine(TowerDefense::UI::CountUp(RewardedCoins, amount));
}

void MyEndGameScreen::RestartLevel() {
  SafelyUnsubscribe();
  host::SceneManager::LoadScene(host::SceneManager::GetActiveScene().name());
}

void MyEndGameScreen::GoToMainMenu() {
  SafelyUnsubscribe();
  host::SceneManager::LoadScene(menuSceneName);
}

void MyEndGameScreen::GoToNextLevel() {
  SafelyUnsubscribe();
  if (!TowerDefense::Game::GameManager::instance()) return;
  const CurrentLevel level = FindCurrentLevel();
  const int index = level.list ? level.list->IndexOf(level.item) : -1;
  // Checked again here because this method is registered by name and can be called without the
  // control being shown.
  if (index < 0 || index + 1 >= level.list->Count()) return;
  const Core::Game::LevelItem& next = (*level.list)[index + 1];
  if (!level.hunting) {
    // The next win is stored under the number level select would have chosen for this level.
    int number = 0;
    const auto [end, error] = std::from_chars(next.id.data(), next.id.data() + next.id.size(), number);
    // The whole id has to be a number: from_chars stops at the first character that does not fit
    // without reporting an error, so "12b" would otherwise pass as 12.
    if (error == std::errc() && end == next.id.data() + next.id.size()) {
      // Stored one lower because a win is saved under "LevelNumber" + 1: id "5" stores 4, and the
      // next win is saved under 5.
      host::PlayerPrefs::SetInt("LevelNumber", number - 1);
    } else {
      host::Log::Warning("[UI] Level id \"{}\" is not a number; \"LevelNumber\" is left unchanged", next.id);
    }
  }
  host::SceneManager::LoadScene(next.sceneName);
}

void MyEndGameScreen::Register(host::TypeRegistry& registry) {
  registry.Type<MyEndGameScreen>("MyEndGameScreen")
      .Base<host::Behaviour>()
      .Field("EndGameScreen", &MyEndGameScreen::EndGameScreen)
      .Field("StarSet", &MyEndGameScreen::StarSet)
      .Field("victorySound", &MyEndGameScreen::victorySound)
      .Field("defeatSound", &MyEndGameScreen::defeatSound)
      .Field("audioSource", &MyEndGameScreen::audioSource)
      .Field("endGameMessageText", &MyEndGameScreen::endGameMessageText)
      .Field("scorePanel", &MyEndGameScreen::scorePanel)
      .Field("menuSceneName", &MyEndGameScreen::menuSceneName)
      .Field("levelCompleteText", &MyEndGameScreen::levelCompleteText)
      .Field("levelFailedText", &MyEndGameScreen::levelFailedText)
      .Field("background", &MyEndGameScreen::background)
      .Field("winBackgroundColor", &MyEndGameScreen::winBackgroundColor)
      .Field("loseBackgroundColor", &MyEndGameScreen::loseBackgroundColor)
      .Field("nextLevelButton", &MyEndGameScreen::nextLevelButton)
      .Field("OnEndGameScreenOpen", &MyEndGameScreen::OnEndGameScreenOpen)
      .Field("RewardedCoins", &MyEndGameScreen::RewardedCoins)
      .Method("Victory", &MyEndGameScreen::Victory)
      .Method("Defeat", &MyEndGameScreen::Defeat)
      .Method("GiveReward", &MyEndGameScreen::GiveReward)
      .Method("RestartLevel", &MyEndGameScreen::RestartLevel)
      .Method("GoToNextLevel", &MyEndGameScreen::GoToNextLevel)
      .Method("GoToMainMenu", &MyEndGameScreen::GoToMainMenu);
}
