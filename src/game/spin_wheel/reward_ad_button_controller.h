#pragma once
// RewardAdButtonController: pays the coins of a completed advert for coins. However many
// controllers are enabled, a completed advert pays `rewardedCoins` once (the first enabled
// controller's), opens one window and logs "onCoinsReceived" once; every enabled controller then
// raises its `rewardEvent` with the new gold total (their displays refresh). A reward of 0 or less
// is ignored. `rewardAdButton` is kept hidden every physics step.

#include <string>
#include <vector>

#include "host/content/configured_event.h"
#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"

namespace host {
class Button;
class TypeRegistry;
}  // namespace host
namespace Kestrane {
class AdDisplayer;
}

class RewardAdButtonController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  host::Ref<host::Button> rewardAdButton;
  host::ConfiguredEvent<std::string> rewardEvent;
  bool isTimeBased = false;  // nothing reads it
  int rewardedCoins = 50;
  host::Ref<Kestrane::AdDisplayer> adDisplayer;
  bool canShowRewardedAd = false;

  void Start() override;
  void FixedUpdate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static void OnCoinAdvertCompleted();

  static inline std::vector<host::Ref<RewardAdButtonController>> s_Enabled;
  static inline host::EventToken s_Subscription{};
};
