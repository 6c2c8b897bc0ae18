/*
 * Wraps a RewardClock as the reward timer that PlayServices hands out between OnEnable and
 * OnDisable, with each query first passing through Clock() to pick up the configured interval.
 */
#include "play_state/play_reward_timer.h"

#include "host/content/type_registry.h"

namespace Kestrane {

void PlayRewardTimer::Register(host::TypeRegistry& registry) {
  registry.Type<PlayRewardTimer>("_Kestrane.PlayRewardTimer")
      .Base<host::Behaviour>()
      .Field("disable", &PlayRewardTimer::disable)
      .Field("rewardIntervalHours", &PlayRewardTimer::rewardIntervalHours)
      .Method("ResetNextRewardTime", &PlayRewardTimer::ResetNextRewardTime);
}

void PlayRewardTimer::OnEnable() { PlayServices::set_rewardTimer(this); }

void PlayRewardTimer::OnDisable() {
  // If another timer was installed meanwhile, it stays; clearing unconditionally would remove that
  // one.
  if (PlayServices::rewardTimer() == this) PlayServices::set_rewardTimer(nullptr);
}

RewardClock& PlayRewardTimer::Clock() const {
  // Applied on each use, so a changed rewardIntervalHours takes effect at the next query.
  m_Clock.set_interval(std::chrono::hours(rewardIntervalHours));
  return m_Clock;
}

bool PlayRewardTimer::CanRewardNow() const { return Clock().CanRewardNow(); }

double PlayRewardTimer::SecondsUntilReward() const {
  return std::chrono::duration<double>(Clock().TimeUntilReward()).count();
}

void PlayRewardTimer::ResetNextRewardTime() { Clock().ResetNextRewardTime(); }

}  // namespace Kestrane
