#pragma once
// Kestrane::PlayRewardTimer: the reward timer of the play-state screens' daily reward ("GRAB YOUR
// REWARD!"), installed as the PlayServices reward timer while it is enabled. It keeps its next
// reward time under PlayServices::DAILY_REWARD_TIME_KEY, apart from the spin wheel's timer, so
// collecting one never uses up the other.

#include "host/core/behaviour.h"
#include "play_state/play_services.h"
#include "play_state/reward_clock.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class PlayRewardTimer final : public host::Behaviour, public RewardTimerService {
 public:
  static void Register(host::TypeRegistry& registry);

  bool disable = false;
  int rewardIntervalHours = 24;

  bool disabled() const override { return disable; }
  bool CanRewardNow() const override;
  double SecondsUntilReward() const override;
  void ResetNextRewardTime() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  RewardClock& Clock() const;

  mutable RewardClock m_Clock{PlayServices::DAILY_REWARD_TIME_KEY};
};

}  // namespace Kestrane
