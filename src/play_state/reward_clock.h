#pragma once
// RewardClock: when the next reward of one timer is due, kept in the preferences store under its
// own key as the decimal 64-bit date-time encoding (local kind) and saved at every write; an absent
// value means a reward is due now. A stored value that is not a valid encoding is dropped (logged)
// and reads as absent; one further ahead than an interval (a device clock set forward, then back)
// is stored as now + the interval, so a damaged value can neither throw nor lock the reward away.
// The spin wheel's timer and the play-state screens' daily reward each keep one, under keys of
// their own.

#include <chrono>
#include <optional>
#include <string>

#include "play_state/date_time.h"

namespace Kestrane {

class RewardClock {
 public:
  explicit RewardClock(std::string key) : m_Key(std::move(key)) {}

  const std::string& key() const { return m_Key; }
  std::chrono::system_clock::duration interval() const { return m_Interval; }
  void set_interval(std::chrono::system_clock::duration interval) { m_Interval = interval; }

  DateTime GetNextRewardTime();
  // Next reward time − now; negative once due.
  std::chrono::system_clock::duration TimeUntilReward();
  bool CanRewardNow() { return TimeUntilReward() <= std::chrono::system_clock::duration::zero(); }
  // The next reward becomes due one interval from now.
  void ResetNextRewardTime();
  void StoreNextRewardTime(const DateTime& time);
  void InstantlyReward();

 private:
  std::string m_Key;
  std::chrono::system_clock::duration m_Interval = std::chrono::hours(6);
  std::string m_ParsedText;  // the stored text m_Parsed was read from
  std::optional<DateTime> m_Parsed;
  bool m_ParsedValid = false;
};

}  // namespace Kestrane
