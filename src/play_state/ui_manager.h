#pragma once
// Kestrane::UIManager: the screens of the play-state template, following the play-state manager —
// the start screen in Prepare, the game header on Playing, the game-over screen 1 s of game time
// after GameOver — with the settings panel (sound and music switches), the share panel, the reward
// display and the daily-reward button. Its texts (score, best score, coins, the daily reward's
// countdown) are refreshed every frame, written only when they change.
//
// - Runner mode ends here: while enabled it listens to PlayerController::PlayerDied and ends the
//   run (GameOver) once, on the first crash of a game being played.
// - The daily reward (GrabDailyReward) pays dailyRewardCoins through the reward display when the
//   reward timer says it is due and restarts the timer; its button is not interactable before then.
// - A missing service (the reward timer, the share service, the coin wallet, the sound manager) is
//   treated as disabled and logged once (play_services.h).

#include <string>

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"
#include "play_state/game_state.h"

namespace host {
class TypeRegistry;
class Text;
class Animator;
}  // namespace host

namespace Kestrane {

class ShareUIController;
class RewardUIController;

class UIManager : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured
  host::Ref<host::Entity> mainCanvas, characterSelectionUI, header, title;
  host::Ref<host::Text> score, bestScore, coinText;
  host::Ref<host::Entity> newBestScore;
  host::Ref<host::Entity> playBtn, restartBtn, characterBtn, menuButtons;
  host::Ref<host::Entity> dailyRewardBtn;
  host::Ref<host::Text> dailyRewardBtnText;
  host::Ref<host::Entity> rewardUI;
  host::Ref<host::Entity> settingsUI;
  host::Ref<host::Entity> soundOnBtn, soundOffBtn, musicOnBtn, musicOffBtn;
  host::Ref<host::Entity> watchRewardedAdBtn;
  host::Ref<host::Entity> leaderboardBtn, achievementBtn, shareBtn;
  host::Ref<host::Entity> shareUI;
  host::Ref<ShareUIController> shareUIController;
  host::Ref<host::Animator> scoreAnimator, dailyRewardAnimator;
  bool isWatchAdsForCoinBtnActive = false;
  int dailyRewardCoins = 50;  // coins the daily reward pays

  // Screens
  void Reset();
  void ShowStartUI();
  void ShowGameUI();
  void ShowGameOverUI();
  void ShowDailyRewardBtn();
  void GrabDailyReward();
  void ShowRewardUI(int reward);
  void HideRewardUI();
  void ShowShareUI();
  void HideShareUI();
  void ShowSettingsUI();
  void HideSettingsUI();
  void ShowCharacterSelectionScene();
  void CloseCharacterSelectionScene();

  // Buttons
  void StartGame();
  void EndGame();
  void RestartGame();
  void ToggleSound();
  void ToggleMusic();
  void RateApp();
  void OpenTwitterPage();
  void OpenFacebookPage();
  void ButtonClickSound();
  void ShowWatchForCoinsBtn() {}
  void WatchRewardedAd() {}
  void OnCompleteRewardedAdToEarnCoins() {}
  void ShowLeaderboardUI() {}
  void ShowAchievementsUI() {}

  void GameManager_GameStateChanged(GameState newState, GameState oldState);
  void OnScoreUpdated(int newScore);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void OnPlayerDied();
  void RefreshTexts();
  void RefreshDailyReward();
  void RefreshSwitches();
  RewardUIController* rewardController() const;

  // Last values written, so an unchanged text is not rewritten (nothing allocates per frame).
  int m_ShownScore = -1, m_ShownBest = -1, m_ShownCoins = -1;
  long long m_ShownCountdown = -2;  // whole seconds until the reward; −1: "GRAB YOUR REWARD!"
};

}  // namespace Kestrane
