/*
 * Drives the runner's screens: it decides which widgets are visible, passes button clicks on to
 * the managers and keeps the displayed numbers current. Visibility changes in steps, when the play
 * state changes or a button asks for it. Texts, the daily reward button and the sound switches are
 * instead polled in Update, with the last shown values cached so that a text is rewritten only
 * when its value changes. Start has to run Reset before ShowStartUI, because the first hides what
 * the second then shows. Managers and services may be absent; the part that needs them then does
 * nothing.
 */
#include "play_state/ui_manager.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "host/animation/animator.h"
#include "host/content/type_registry.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "play_state/coin_manager.h"
#include "play_state/game_manager.h"
#include "play_state/play_services.h"
#include "play_state/reward_ui_controller.h"
#include "play_state/runner/player_controller.h"
#include "play_state/score_manager.h"
#include "play_state/share_ui_controller.h"
#include "play_state/sound_manager.h"
#include "play_state/utilities.h"

namespace Kestrane {

namespace {

// An unset reference is skipped, so a scene may leave widgets out.
void Show(const host::Ref<host::Entity>& entity, bool shown) {
  if (host::Entity* e = entity.Get()) e->SetActive(shown);
}

// Looks at the whole hierarchy: a button that is active itself but sits under a hidden parent
// counts as hidden, as does an unset one.
bool IsShown(const host::Ref<host::Entity>& entity) {
  const host::Entity* e = entity.Get();
  return e && e->activeInHierarchy();
}

// The shown argument is the caller's cache of the last number written. It is left alone while the
// widget is missing, so the number is still written once a widget is there.
void WriteNumber(const host::Ref<host::Text>& text, int value, int& shown) {
  host::Text* widget = text.Get();
  if (!widget || value == shown) return;
  shown = value;
  // Room for the longest 32-bit int, "-2147483648" with 11 characters, so the conversion cannot
  // run out of space and its error code need not be checked.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  widget->text.assign(digits, end);
}

// The reward timer, or null after logging once that it is missing.
RewardTimerService* RewardTimer() {
  RewardTimerService* timer = PlayServices::rewardTimer();
  if (!timer) MissingServiceLog::Report("The reward timer", "the daily reward is off");
  return timer;
}

// A missing timer counts as disabled, so a false result also tells the caller that the timer
// exists. RefreshDailyReward depends on that.
bool RewardTimerDisabled() {
  const RewardTimerService* timer = RewardTimer();
  return !timer || timer->disabled();
}

GameManager* PlayState() { return GameManager::Instance(); }

}  // namespace

// The events are class-wide and do not belong to this object, so a subscription added here needs
// its counterpart in OnDisable.
void UIManager::OnEnable() {
  GameManager::GameStateChanged.Subscribe(this, &UIManager::GameManager_GameStateChanged);
  ScoreManager::ScoreUpdated.Subscribe(this, &UIManager::OnScoreUpdated);
  PlayerController::PlayerDied.Subscribe(this, &UIManager::OnPlayerDied);
}

void UIManager::OnDisable() {
  GameManager::GameStateChanged.Unsubscribe(this, &UIManager::GameManager_GameStateChanged);
  ScoreManager::ScoreUpdated.Unsubscribe(this, &UIManager::OnScoreUpdated);
  PlayerController::PlayerDied.Unsubscribe(this, &UIManager::OnPlayerDied);
}

void UIManager::Start() {
  // A configured animator wins; otherwise the one on the text's or button's own entity is used, if
  // there is one.
  if (!scoreAnimator)
    if (const host::Text* text = score.Get()) scoreAnimator = text->entity().GetComponent<host::Animator>();
  if (!dailyRewardAnimator)
    if (const host::Entity* button = dailyRewardBtn.Get()) dailyRewardAnimator = button->GetComponent<host::Animator>();
  Reset();
  ShowStartUI();
}

// Brings the widgets to a common starting point. restartBtn and rewardUI are not touched;
// ShowStartUI takes care of restartBtn.
void UIManager::Reset() {
  Show(mainCanvas, true);
  Show(characterSelectionUI, false);
  Show(header, false);
  Show(title, false);
  if (host::Text* text = score.Get()) text->entity().SetActive(false);
  Show(newBestScore, false);
  Show(playBtn, false);
  Show(menuButtons, false);
  Show(characterBtn, false);
  Show(dailyRewardBtn, false);
  Show(leaderboardBtn, true);
  Show(shareBtn, true);
  Show(settingsUI, false);
  Show(shareUI, false);
  Show(watchRewardedAdBtn, false);
}

void UIManager::ShowStartUI() {
  Show(settingsUI, false);
  Show(header, true);
  Show(title, true);
  Show(playBtn, true);
  Show(restartBtn, false);
  Show(menuButtons, true);
  Show(characterBtn, true);
  Show(shareBtn, false);
  // The start screen offers the daily reward while the game count is 0; otherwise the offer is
  // left to ShowGameOverUI.
  if (GameManager::GameCount() == 0) ShowDailyRewardBtn();
}

void UIManager::ShowGameUI() {
  Show(header, true);
  Show(title, false);
  if (host::Text* text = score.Get()) text->entity().SetActive(true);
  Show(playBtn, false);
  Show(menuButtons, false);
  Show(characterBtn, false);
  Show(dailyRewardBtn, false);
  Show(watchRewardedAdBtn, false);
}

void UIManager::ShowGameOverUI() {
  Show(header, true);
  Show(title, false);
  if (host::Text* text = score.Get()) text->entity().SetActive(true);
  const ScoreManager* scores = ScoreManager::Instance();
  // The flag reflects the latest AddScore: it is true if that call raised the best score. Without
  // a score manager the badge stays hidden.
  Show(newBestScore, scores && scores->HasNewHighScore());
  Show(playBtn, false);
  Show(restartBtn, true);
  Show(menuButtons, true);
  Show(characterBtn, true);
  Show(settingsUI, false);
  // This call and the next one check their own services and may show nothing, so they need no
  // conditions here.
  ShowDailyRewardBtn();
  ShowShareUI();
}

void UIManager::ShowDailyRewardBtn() {
  // Shows but does not hide: with the timer missing or disabled, the button stays as it was.
  if (!RewardTimerDisabled()) Show(dailyRewardBtn, true);
}

void UIManager::GrabDailyReward() {
  RewardTimerService* timer = RewardTimer();
  // Tests the timer again at the click and does not rely on the button having been greyed out,
  // since configured events can call this too.
  if (!timer || timer->disabled() || !timer->CanRewardNow()) return;
  // The timer is reset before the reward is shown, so a second call during the reward meets the
  // new waiting time.
  timer->ResetNextRewardTime();
  ShowRewardUI(dailyRewardCoins);
}

RewardUIController* UIManager::rewardController() const {
  const host::Entity* holder = rewardUI.Get();
  return holder ? holder->GetComponent<RewardUIController>() : nullptr;
}

void UIManager::ShowRewardUI(int reward) {
  // The panel is activated first, so the controller starts the reward on an entity that is
  // switched on.
  Show(rewardUI, true);
  if (RewardUIController* controller = rewardController()) controller->Reward(reward);
}

void UIManager::HideRewardUI() {
  // Closing is left to the controller, and rewardUI is not hidden here; without a controller the
  // call does nothing.
  if (RewardUIController* controller = rewardController()) controller->Close();
}

void UIManager::ShowShareUI() {
  ShareService* service = PlayServices::share();
  if (!service) {
    MissingServiceLog::Report("The share service", "sharing is off");
    return;
  }
  if (service->sharingDisabled()) return;
  // The score is handed over before the panel becomes visible, so an old one is not seen. Without
  // a score manager it is 0.
  if (ShareUIController* panel = shareUIController.Get()) {
    const ScoreManager* scores = ScoreManager::Instance();
    panel->SetScore(scores ? scores->Score() : 0);
  }
  Show(shareUI, true);
}

void UIManager::HideShareUI() { Show(shareUI, false); }
void UIManager::ShowSettingsUI() { Show(settingsUI, true); }
void UIManager::HideSettingsUI() { Show(settingsUI, false); }

// Hides the main canvas as a whole, so the flags set on single widgets survive the visit and
// CloseCharacterSelectionScene brings the same screen back.
void UIManager::ShowCharacterSelectionScene() {
  Show(mainCanvas, false);
  Show(characterSelectionUI, true);
}

void UIManager::CloseCharacterSelectionScene() {
  Show(mainCanvas, true);
  Show(characterSelectionUI, false);
}

// Changes no widgets itself: the screen follows when the game manager announces the new state
// through GameStateChanged.
void UIManager::StartGame() {
  if (GameManager* manager = PlayState()) manager->StartGame();
}

void UIManager::EndGame() {
  if (GameManager* manager = PlayState()) manager->GameOver();
}

void UIManager::RestartGame() {
  if (GameManager* manager = PlayState()) manager->RestartGame(0.2f);
}

void UIManager::ToggleSound() {
  // The switch buttons are not updated here; RefreshSwitches picks up the stored value on a later
  // pass.
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->ToggleSound();
  else
    MissingServiceLog::Report("The sound manager", "the sound switches do nothing");
}

void UIManager::ToggleMusic() {
  if (SoundManager* sounds = SoundManager::Instance())
    sounds->ToggleMusic();
  else
    MissingServiceLog::Report("The sound manager", "the sound switches do nothing");
}

void UIManager::RateApp() { Utilities::RateApp(); }
void UIManager::OpenTwitterPage() { Utilities::OpenTwitterPage(); }
void UIManager::OpenFacebookPage() { Utilities::OpenFacebookPage(); }
void UIManager::ButtonClickSound() { Utilities::ButtonClickSound(); }

void UIManager::GameManager_GameStateChanged(GameState newState, GameState) {
  // The game-over screen comes one second late, while the game screen appears at once. Other
  // states leave the widgets as they are.
  if (newState == GameState::GameOver)
    Invoke(1.0f, [this] { ShowGameOverUI(); });
  else if (newState == GameState::Playing)
    ShowGameUI();
}

// The new score is ignored, since RefreshTexts writes the number; this just plays the animation.
void UIManager::OnScoreUpdated(int) {
  if (host::Animator* animator = scoreAnimator.Get()) animator->Play("NewScore");
}

void UIManager::OnPlayerDied() {
  GameManager* manager = PlayState();
  // Ends the game from Playing alone, so a death reported after the game is already over does not
  // end it twice.
  if (manager && manager->gameState() == GameState::Playing) manager->GameOver();
}

void UIManager::Update() {
  // Polled instead of driven by the score events, because ScoreManager::Reset changes both scores
  // without raising one.
  RefreshTexts();
  RefreshDailyReward();
  RefreshSwitches();
}

void UIManager::RefreshTexts() {
  if (const ScoreManager* scores = ScoreManager::Instance()) {
    WriteNumber(score, scores->Score(), m_ShownScore);
    WriteNumber(bestScore, scores->HighScore(), m_ShownBest);
  }
  if (const CoinManager* coins = CoinManager::Instance()) WriteNumber(coinText, coins->Coins(), m_ShownCoins);
}

void UIManager::RefreshDailyReward() {
  // These tests also guard the lines below: the first proves that dailyRewardBtn is set, the
  // second that the timer exists.
  if (!IsShown(dailyRewardBtn) || RewardTimerDisabled()) return;
  const RewardTimerService* timer = PlayServices::rewardTimer();
  const bool due = timer->CanRewardNow();
  if (auto* button = dailyRewardBtn.Get()->GetComponent<host::Button>()) button->set_interactable(due);
  host::Animator* animator = dailyRewardAnimator.Get();
  if (animator) animator->SetTrigger(due ? "activate" : "deactivate");
  // The value -1 marks "due" in the cache, apart from a count of seconds left. Rounding up makes
  // 0.4 seconds read as 1, so the countdown does not show zero while there is still time to wait.
  const long long seconds = due ? -1 : static_cast<long long>(std::ceil(timer->SecondsUntilReward()));
  host::Text* caption = dailyRewardBtnText.Get();
  // The caption changes at most once a second, so frames within the same second stop here. The
  // button and animator above are still updated in those frames.
  if (!caption || seconds == m_ShownCountdown) return;
  m_ShownCountdown = seconds;
  if (due) {
    caption->text = "GRAB YOUR REWARD!";
    return;
  }
  // With 3725 seconds left: 3725 / 3600 is 1 hour, 3725 / 60 is 62 and leaves 2 minutes, and 3725
  // % 60 is 5, so the caption reads "REWARD IN 01:02:05".
  const long long hours = (seconds / 3600) % 24, minutes = (seconds / 60) % 60, rest = seconds % 60;
  char line[48];
  // The line takes 18 characters of the 48. format_to_n adds no terminating zero, so the text is
  // taken up to written.out.
  const auto written = fmt::format_to_n(line, sizeof line, "REWARD IN {:02}:{:02}:{:02}", hours, minutes, rest);
  caption->text.assign(line, written.out);
}

void UIManager::RefreshSwitches() {
  // With the settings closed nobody sees the switches, so the preferences are not read.
  if (!IsShown(settingsUI)) return;
  const SoundManager* sounds = SoundManager::Instance();
  if (!sounds) return;
  const bool soundOff = sounds->IsSoundOff(), musicOff = sounds->IsMusicOff();
  // The off button shows while the sound is off, the on button while it is on. SetActive is called
  // just for a button in the wrong state: with the sound off, an on button still showing gives
  // true == true and is hidden.
  if (IsShown(soundOffBtn) != soundOff) Show(soundOffBtn, soundOff);
  if (IsShown(soundOnBtn) == soundOff) Show(soundOnBtn, !soundOff);
  if (IsShown(musicOffBtn) != musicOff) Show(musicOffBtn, musicOff);
  if (IsShown(musicOnBtn) == musicOff) Show(musicOnBtn, !musicOff);
}

void UIManager::Register(host::TypeRegistry& registry) {
  // Lists the handlers that configured buttons can call by name. The event handlers, such as
  // OnPlayerDied, and the cached shown values stay internal.
  registry.Type<UIManager>("_Kestrane.UIManager")
      .Base<host::Behaviour>()
      .Field("mainCanvas", &UIManager::mainCanvas)
      .Field("characterSelectionUI", &UIManager::characterSelectionUI)
      .Field("header", &UIManager::header)
      .Field("title", &UIManager::title)
      .Field("score", &UIManager::score)
      .Field("bestScore", &UIManager::bestScore)
      .Field("coinText", &UIManager::coinText)
      .Field("newBestScore", &UIManager::newBestScore)
      .Field("playBtn", &UIManager::playBtn)
      .Field("restartBtn", &UIManager::restartBtn)
      .Field("characterBtn", &UIManager::characterBtn)
      .Field("menuButtons", &UIManager::menuButtons)
      .Field("dailyRewardBtn", &UIManager::dailyRewardBtn)
      .Field("dailyRewardBtnText", &UIManager::dailyRewardBtnText)
      .Field("rewardUI", &UIManager::rewardUI)
      .Field("settingsUI", &UIManager::settingsUI)
      .Field("soundOnBtn", &UIManager::soundOnBtn)
      .Field("soundOffBtn", &UIManager::soundOffBtn)
      .Field("musicOnBtn", &UIManager::musicOnBtn)
      .Field("musicOffBtn", &UIManager::musicOffBtn)
      .Field("watchRewardedAdBtn", &UIManager::watchRewardedAdBtn)
      .Field("leaderboardBtn", &UIManager::leaderboardBtn)
      .Field("achievementBtn", &UIManager::achievementBtn)
      .Field("shareBtn", &UIManager::shareBtn)
      .Field("shareUI", &UIManager::shareUI)
      .Field("shareUIController", &UIManager::shareUIController)
      .Field("scoreAnimator", &UIManager::scoreAnimator)
      .Field("dailyRewardAnimator", &UIManager::dailyRewardAnimator)
      .Field("isWatchAdsForCoinBtnActive", &UIManager::isWatchAdsForCoinBtnActive)
      .Field("dailyRewardCoins", &UIManager::dailyRewardCoins)
      .Method("Reset", &UIManager::Reset)
      .Method("ShowStartUI", &UIManager::ShowStartUI)
      .Method("ShowGameUI", &UIManager::ShowGameUI)
      .Method("ShowGameOverUI", &UIManager::ShowGameOverUI)
      .Method("ShowDailyRewardBtn", &UIManager::ShowDailyRewardBtn)
      .Method("GrabDailyReward", &UIManager::GrabDailyReward)
      .Method("ShowRewardUI", &UIManager::ShowRewardUI)
      .Method("HideRewardUI", &UIManager::HideRewardUI)
      .Method("ShowShareUI", &UIManager::ShowShareUI)
      .Method("HideShareUI", &UIManager::HideShareUI)
      .Method("ShowSettingsUI", &UIManager::ShowSettingsUI)
      .Method("HideSettingsUI", &UIManager::HideSettingsUI)
      .Method("ShowCharacterSelectionScene", &UIManager::ShowCharacterSelectionScene)
      .Method("CloseCharacterSelectionScene", &UIManager::CloseCharacterSelectionScene)
      .Method("StartGame", &UIManager::StartGame)
      .Method("EndGame", &UIManager::EndGame)
      .Method("RestartGame", &UIManager::RestartGame)
      .Method("ToggleSound", &UIManager::ToggleSound)
      .Method("ToggleMusic", &UIManager::ToggleMusic)
      .Method("RateApp", &UIManager::RateApp)
      .Method("OpenTwitterPage", &UIManager::OpenTwitterPage)
      .Method("OpenFacebookPage", &UIManager::OpenFacebookPage)
      .Method("ButtonClickSound", &UIManager::ButtonClickSound)
      .Method("ShowWatchForCoinsBtn", &UIManager::ShowWatchForCoinsBtn)
      .Method("WatchRewardedAd", &UIManager::WatchRewardedAd)
      .Method("OnCompleteRewardedAdToEarnCoins", &UIManager::OnCompleteRewardedAdToEarnCoins)
      .Method("ShowLeaderboardUI", &UIManager::ShowLeaderboardUI)
      .Method("ShowAchievementsUI", &UIManager::ShowAchievementsUI);
}

}  // namespace Kestrane
