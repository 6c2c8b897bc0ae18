/*
 * Turns a completed coin advert into one payout shared by the enabled controllers. The list
 * s_Enabled and the single subscription are static: the first controller to enable subscribes, the
 * last to disable unsubscribes, and a completion is handled once from the list. The handler pays
 * first and raises the controllers' events afterwards, so the total they receive is read after the
 * payment.
 */
#include "game/spin_wheel/reward_ad_button_controller.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/game/game_manager.h"
#include "game/spin_wheel/reward_payout.h"
#include "host/content/type_registry.h"
#include "host/core/entity.h"
#include "host/core/log.h"
#include "host/ui/button.h"
#include "play_state/ads/ad_displayer.h"

void RewardAdButtonController::Register(host::TypeRegistry& registry) {
  registry.Type<RewardAdButtonController>("RewardAdButtonController")
      .Base<host::Behaviour>()
      .Field("rewardAdButton", &RewardAdButtonController::rewardAdButton)
      .Field("rewardEvent", &RewardAdButtonController::rewardEvent)
      .Field("isTimeBased", &RewardAdButtonController::isTimeBased)
      .Field("rewardedCoins", &RewardAdButtonController::rewardedCoins)
      .Field("canShowRewardedAd", &RewardAdButtonController::canShowRewardedAd);
}

void RewardAdButtonController::Start() { adDisplayer = Kestrane::AdDisplayer::Instance(); }

void RewardAdButtonController::FixedUpdate() {
  if (host::Button* button = rewardAdButton.Get(); button && button->entity().activeSelf()) button->entity().SetActive(false);
}

void RewardAdButtonController::OnEnable() {
  std::erase_if(s_Enabled, [](const host::Ref<RewardAdButtonController>& c) { return !c; });
  s_Enabled.push_back(this);
  if (s_Subscription.id == 0)
    s_Subscription = Kestrane::AdDisplayer::CompleteRewardedAdToEarnCoins.Subscribe([] { OnCoinAdvertCompleted(); });
}

void RewardAdButtonController::OnDisable() {
  // References whose controller is gone are dropped along with this one, so the emptiness test
  // below counts live controllers only.
  std::erase_if(s_Enabled, [this](const host::Ref<RewardAdButtonController>& c) { return !c || c.Get() == this; });
  if (s_Enabled.empty() && s_Subscription.id != 0) {
    Kestrane::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(s_Subscription);
    s_Subscription = {};
  }
}

void RewardAdButtonController::OnCoinAdvertCompleted() {
  std::erase_if(s_Enabled, [](const host::Ref<RewardAdButtonController>& c) { return !c; });
  if (s_Enabled.empty()) return;
  // New controllers are appended, so the front one has been enabled longest: with A (50) and then
  // B (20) enabled, 50 is paid, and 20 once A is disabled.
  const int coins = s_Enabled.front()->rewardedCoins;
  if (coins <= 0) {
    host::Log::Warning("[GAME] A coin advert reward of {} is ignored", coins);
    return;
  }
  RewardPayout::ShowNotice("Congrats....", "You have received 50 Coins as a reward for watching this Reward Ad.", "Okay");
  RewardPayout::PayCoins(coins);
  const TowerDefense::Game::GameManager* game = TowerDefense::Game::GameManager::instance();
  const std::string total = fmt::format("{}", game != nullptr ? game->GetCurrency() : 0);
  // A snapshot: a listener may enable or disable controllers.
  const std::vector<host::Ref<RewardAdButtonController>> listeners = s_Enabled;
  // Each reference is resolved at its turn, since an earlier listener may have destroyed a later
  // controller; one merely disabled meanwhile is still called.
  for (const host::Ref<RewardAdButtonController>& controller : listeners)
    if (RewardAdButtonController* c = controller.Get()) c->rewardEvent.Invoke(total);
  host::Log::Info("onCoinsReceived");
}
