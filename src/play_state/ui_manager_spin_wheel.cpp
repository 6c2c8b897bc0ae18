/*
 * Keeps the spin button in step with the daily reward timer, which stays the single source of
 * truth for whether a spin is due. Start settles whether the button is visible at all, then Update
 * polls the timer each frame and switches between a ready state and a countdown. GrabDailyReward
 * only restarts the timer; the button shows the change at the next Update. The reward and advert
 * methods act on their own widgets, and the game-flow methods forward to GameManager, doing
 * nothing when there is no instance.
 */
#include "play_state/ui_manager_spin_wheel.h"

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/meta/picker_wheel.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "play_state/daily_reward_controller.h"
#include "play_state/game_manager.h"

namespace Kestrane {

void UIManagerSpinWheel::Register(host::TypeRegistry& registry) {
  registry.Type<UIManagerSpinWheel>("_Kestrane.UIManagerSpinWheel")
      .Base<host::Behaviour>()
      .Field("dailyRewardBtn", &UIManagerSpinWheel::dailyRewardBtn)
      .Field("dailyRewardBtnText", &UIManagerSpinWheel::dailyRewardBtnText)
      .Field("rewardUI", &UIManagerSpinWheel::rewardUI)
      .Field("adsButton", &UIManagerSpinWheel::adsButton)
      .Field("adsButtonText", &UIManagerSpinWheel::adsButtonText)
      .Field("pickerWheel", &UIManagerSpinWheel::pickerWheel)
      .Method("StartGame", &UIManagerSpinWheel::StartGame)
      .Method("EndGame", &UIManagerSpinWheel::EndGame)
      .Method("RestartGame", &UIManagerSpinWheel::RestartGame)
      .Method("ShowDailyRewardBtn", &UIManagerSpinWheel::ShowDailyRewardBtn)
      .Method("GrabDailyReward", &UIManagerSpinWheel::GrabDailyReward)
      .Method("ShowRewardUI", &UIManagerSpinWheel::ShowRewardUI)
      .Method("HideRewardUI", &UIManagerSpinWheel::HideRewardUI)
      .Method("ShowAdBtn", &UIManagerSpinWheel::ShowAdBtn);
}

void UIManagerSpinWheel::StartGame() {
  if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

void UIManagerSpinWheel::EndGame() {
  if (GameManager* manager = GameManager::Instance()) manager->GameOver();
}

void UIManagerSpinWheel::RestartGame() {
  if (GameManager* manager = GameManager::Instance()) manager->RestartGame(0.2f);
}

// Hidden first because ShowDailyRewardBtn only ever reveals the button: with a missing or disabled
// timer it returns early and the button stays hidden.
void UIManagerSpinWheel::Start() {
  if (host::Button* button = dailyRewardBtn.Get()) button->entity().SetActive(false);
  // Shown whenever the timer is enabled, also after a level has ended (GameCount > 0).
  ShowDailyRewardBtn();
}

void UIManagerSpinWheel::ShowDailyRewardBtn() {
  DailyRewardController* timer = DailyRewardController::Instance();
  if (timer == nullptr || timer->disable) return;
  if (host::Button* button = dailyRewardBtn.Get()) button->entity().SetActive(true);
}

// The due check is repeated here, so a call that arrives early leaves the running countdown
// untouched instead of restarting it.
void UIManagerSpinWheel::GrabDailyReward() {
  DailyRewardController* timer = DailyRewardController::Instance();
  if (timer != nullptr && timer->CanRewardNow()) timer->ResetNextRewardTime();
}

void UIManagerSpinWheel::ShowRewardUI(int reward) {
  // The play-state reward display is the entity itself: shown with the reward as its text when it
  // has one.
  host::Entity* ui = rewardUI.Get();
  if (ui == nullptr) return;
  ui->SetActive(true);
  if (host::Text* text = ui->GetComponentInChildren<host::Text>()) text->text = fmt::format("{}", reward);
}

void UIManagerSpinWheel::HideRewardUI() {
  if (host::Entity* ui = rewardUI.Get()) ui->SetActive(false);
}

// The button lasts only while the countdown runs: once a free spin is due, Update hides it again.
void UIManagerSpinWheel::ShowAdBtn() {
  if (host::Button* button = adsButton.Get()) button->entity().SetActive(true);
  if (host::Text* text = adsButtonText.Get()) text->text = k_AdButtonText;
}

void UIManagerSpinWheel::Update() {
  DailyRewardController* timer = DailyRewardController::Instance();
  host::Button* button = dailyRewardBtn.Get();
  // A hidden page costs no text work. The last shown value is kept meanwhile, so the first Update
  // after the page returns writes the text only if it is out of date.
  if (timer == nullptr || timer->disable || button == nullptr || !button->entity().activeInHierarchy()) return;
  const host::PickerWheel* wheel = pickerWheel.Get();
  const bool spinning = wheel != nullptr && wheel->isSpinning();
  if (timer->CanRewardNow()) {
    // Set on every pass, outside the text check below, because the wheel can start or stop while
    // the text stays the same.
    button->set_interactable(!spinning);
    if (m_ShownMinutes != -1) {
      m_ShownMinutes = -1;
      if (host::Text* text = dailyRewardBtnText.Get()) text->text = k_SpinText;
    }
    if (host::Button* ads = adsButton.Get(); ads && ads->entity().activeSelf()) ads->entity().SetActive(false);
    return;
  }
  button->set_interactable(false);
  // The cast drops the seconds, so the last 59 seconds read 00h 00m. The total is cached rather
  // than the displayed parts: 1505 minutes shows as 01h 05m, since 1505 / 60 is 25 and 25 % 24 is
  // 1.
  const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(timer->TimeUntilReward()).count();
  if (minutes == m_ShownMinutes) return;
  m_ShownMinutes = minutes;
  // The hours component (whole days are not shown) and the minutes component.
  if (host::Text* text = dailyRewardBtnText.Get()) text->text = fmt::format("SPIN IN {:02}h {:02}m", minutes / 60 % 24, minutes % 60);
}

}  // namespace Kestrane
