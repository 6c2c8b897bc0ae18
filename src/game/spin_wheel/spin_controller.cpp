/*
 * Runs one wheel spin from click to payout. A click disables the button, registers the prize
 * handler and starts the wheel; PayPrize then compares the piece's label with its amount, pays
 * through RewardPayout, and goes on to the notice and the advert offer. The click listener is
 * added in Start, while the advert subscription follows enable and disable.
 */
#include "game/spin_wheel/spin_controller.h"

#include <fmt/format.h>

#include "game/spin_wheel/reward_payout.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/meta/picker_wheel.h"
#include "host/ui/button.h"
#include "play_state/ads/ad_displayer.h"
#include "play_state/daily_reward_controller.h"
#include "play_state/ui_manager_spin_wheel.h"

void SpinController::Register(host::TypeRegistry& registry) {
  registry.Type<SpinController>("SpinController")
      .Base<host::Behaviour>()
      .Field("uiSpinButton", &SpinController::uiSpinButton)
      .Field("pickerWheel", &SpinController::pickerWheel)
      .Field("uIManagerSpinWheel", &SpinController::uIManagerSpinWheel);
}

void SpinController::Start() {
  if (host::Button* button = uiSpinButton.Get()) button->onClick.AddListener([this] { OnSpinClicked(); });
}

void SpinController::OnEnable() {
  Kestrane::AdDisplayer::CompleteRewardedAdToEarnSpins.Subscribe(this, &SpinController::OnRewardedAdForSpinCompleted);
}

void SpinController::OnDisable() {
  Kestrane::AdDisplayer::CompleteRewardedAdToEarnSpins.Unsubscribe(this, &SpinController::OnRewardedAdForSpinCompleted);
}

void SpinController::OnSpinClicked() {
  host::PickerWheel* wheel = pickerWheel.Get();
  // A click during a spin is dropped, so no second handler is registered for the same spin.
  if (wheel == nullptr || wheel->isSpinning()) return;
  if (host::Button* button = uiSpinButton.Get()) button->set_interactable(false);
  // Registered before Spin so that the handler is in place whenever the wheel lands. It captures a
  // reference to the page rather than this controller, and resolves it only at the end of the
  // spin.
  wheel->OnSpinEnd([page = uIManagerSpinWheel](const host::WheelPiece& piece) { PayPrize(piece, page.Get()); });
  wheel->Spin();
}

void SpinController::PayPrize(const host::WheelPiece& piece, Kestrane::UIManagerSpinWheel* page) {
  host::Log::Info("[UI] Wheel prize: index {}, label \"{}\", amount {}, chance {}%", piece.index, piece.label, piece.amount,
                  piece.chance);
  std::string message;
  // The label must agree with the amount to the letter: amount 100 with "100 Coins" pays 100,
  // while amount 50 with that label matches neither branch and pays nothing.
  if (piece.label == fmt::format("{} {}", piece.amount, RewardPayout::k_CoinsUnit)) {
    if (!RewardPayout::PayCoins(piece.amount)) return;
    message = fmt::format("You have earned {} Coins in wheel of fortune", piece.amount);
  } else if (piece.label == fmt::format("{} {}", piece.amount, RewardPayout::k_DragonUnit)) {
    RewardPayout::UnlockDragon();
    message = fmt::format("You have unlocked {} Dragon in wheel of fortune", piece.amount);
  } else {
    return;
  }
  RewardPayout::ShowNotice("Congrats...", message, "Okay");
  Kestrane::AdDisplayer* ads = Kestrane::AdDisplayer::Instance();
  if (page != nullptr && ads != nullptr && ads->CanShowRewardedAd()) page->ShowAdBtn();
}

void SpinController::OnRewardedAdForSpinCompleted() {
  RewardPayout::ShowNotice("Congrats....", "You have won 1 Spin as a reward for watching this Reward Ad.", "Okay");
  if (Kestrane::DailyRewardController* timer = Kestrane::DailyRewardController::Instance()) timer->InstantlyReward();
}
