/*
 * Puts a RewardClock behind one component that survives scene loads. Each public query or command
 * goes through Clock(), which first copies the configured interval into the clock and then returns
 * it for the call. The hours, minutes and seconds fields are thus the source of the interval,
 * while times and readiness are left to the clock.
 */
#include "play_state/daily_reward_controller.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"

namespace Kestrane {

void DailyRewardController::Register(host::TypeRegistry& registry) {
  registry.Type<DailyRewardController>("_Kestrane.DailyRewardController")
      .Base<host::Behaviour>()
      .Field("disable", &DailyRewardController::disable)
      .Field("rewardIntervalHours", &DailyRewardController::rewardIntervalHours)
      .Field("rewardIntervalMinutes", &DailyRewardController::rewardIntervalMinutes)
      .Field("rewardIntervalSeconds", &DailyRewardController::rewardIntervalSeconds)
      .Method("ResetNextRewardTime", &DailyRewardController::ResetNextRewardTime)
      .Method("InstantlyReward", &DailyRewardController::InstantlyReward);
}

void DailyRewardController::Awake() {
  if (DailyRewardController* first = s_Instance.Get(); first && first != this) {
    host::Destroy(&entity());
    // Without this return the duplicate would replace the live instance and mark its own entity to
    // survive.
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

void DailyRewardController::OnDestroy() {
  // A duplicate is destroyed too, and must leave the winner's reference in place.
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

std::chrono::system_clock::duration DailyRewardController::rewardInterval() const {
  // The three fields add up: 1 hour, 30 minutes and 15 seconds give 5415 seconds.
  return std::chrono::hours(rewardIntervalHours) + std::chrono::minutes(rewardIntervalMinutes) +
         std::chrono::seconds(rewardIntervalSeconds);
}

// Members reach the clock through here and not through m_Clock directly, or they could work with
// an outdated interval.
RewardClock& DailyRewardController::Clock() {
  m_Clock.set_interval(rewardInterval());  // the fields may change between calls (scene data, tests)
  return m_Clock;
}

DateTime DailyRewardController::GetNextRewardTime() { return Clock().GetNextRewardTime(); }

std::chrono::system_clock::duration DailyRewardController::TimeUntilReward() { return Clock().TimeUntilReward(); }

bool DailyRewardController::CanRewardNow() { return Clock().CanRewardNow(); }

void DailyRewardController::ResetNextRewardTime() { Clock().ResetNextRewardTime(); }

void DailyRewardController::StoreNextRewardTime(const DateTime& time) { Clock().StoreNextRewardTime(time); }

void DailyRewardController::InstantlyReward() { Clock().InstantlyReward(); }

}  // namespace Kestrane
