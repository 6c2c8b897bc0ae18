#pragma once
// Kestrane::DailyRewardController: the reward timer of the spin wheel (and the play-state
// template's daily reward). The next reward time lives in the preferences store under
// NextRewardTimePPK as the decimal 64-bit date-time encoding (local kind), saved at every write; an
// absent value means a reward is due now.
//
// A stored value that is not a valid encoding is dropped (logged once) and reads as absent, so a
// reward is due; one further ahead than an interval (a device clock that was set forward, then
// back) is stored as now + the interval. A damaged value can neither throw nor lock the wheel.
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
  static inline host::Ref<DailyRewardController> s_Instance;
  std::string m_ParsedText;  // the stored text m_Parsed was read from
  std::optional<DateTime> m_Parsed;
  bool m_ParsedValid = false;
};

}  // namespace Kestrane
