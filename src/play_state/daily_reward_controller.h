#pragma once
// Kestrane::DailyRewardController: the reward timer of the spin wheel. The next reward time lives
// in the preferences store under NextRewardTimePPK (a RewardClock: see there for how a damaged or
// far-future value is read). The play-state screens' daily reward has a timer of its own
// (PlayRewardTimer), under another key, so one never uses up the other.
//
// The first timer wins and survives scene loads; a later one destroys its entity at the end of the
// frame.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/behaviour.h"
#include "host/core/ref.h"
#include "play_state/date_time.h"
#include "play_state/reward_clock.h"

namespace host {
class TypeRegistry;
}

namespace Kestrane {

class DailyRewardController : public host::Behaviour {
 public:
  static constexpr std::string_view NextRewardTimePPK = "TORVA_NEXT_DAILY_REWARD_TIME";

  static void Register(host::TypeRegistry& registry);
  static DailyRewardController* Instance() { return s_Instance.Get(); }

  bool disable = false;
  int rewardIntervalHours = 6;
  int rewardIntervalMinutes = 0;
  int rewardIntervalSeconds = 0;

  DateTime NextRewardTime() { return GetNextRewardTime(); }
  // Next reward time − now; negative once due.
  std::chrono::system_clock::duration TimeUntilReward();

  DateTime GetNextRewardTime();
  bool CanRewardNow();
  void ResetNextRewardTime();
  void StoreNextRewardTime(const DateTime& time);
  void InstantlyReward();
  std::chrono::system_clock::duration rewardInterval() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  RewardClock& Clock();

  static inline host::Ref<DailyRewardController> s_Instance;
  RewardClock m_Clock{std::string(NextRewardTimePPK)};
};

}  // namespace Kestrane
