#include "play_state/reward_clock.h"

#include <algorithm>

#include "host/core/log.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "play_state/utilities.h"

namespace Kestrane {

DateTime RewardClock::GetNextRewardTime() {
  const auto now = host::Application::Now();
  const std::string* text = host::PlayerPrefs::FindString(m_Key);
  if (text == nullptr || text->empty()) return DateTime::Local(now);
  // Parsed again only when the stored text changes: the screens ask every frame.
  if (!m_ParsedValid || *text != m_ParsedText) {
    m_ParsedText = *text;
    m_Parsed = Utilities::ParseTimeText(*text);
    m_ParsedValid = true;
  }
  if (!m_Parsed) {
    host::Log::Warning("[UI] The next reward time \"{}\" under \"{}\" is not a date-time; it is dropped and a reward is "
                       "due now",
                       m_ParsedText, m_Key);
    host::PlayerPrefs::DeleteKey(m_Key);
    host::PlayerPrefs::Save();
    return DateTime::Local(now);
  }
  // Compared as ticks of the stored kind: a stored year past what the clock holds must not be
  // turned into a time point.
  const auto latest = now + std::max(m_Interval, std::chrono::system_clock::duration::zero());
  const DateTime latestAsStored =
      m_Parsed->kind == DateTimeKind::Local ? DateTime::Local(latest) : DateTime::Utc(latest);
  if (m_Parsed->ticks > latestAsStored.ticks) {
    host::Log::Warning("[UI] The next reward time under \"{}\" lies more than one interval ahead; it becomes now + {} s",
                       m_Key, std::chrono::duration_cast<std::chrono::seconds>(m_Interval).count());
    const DateTime clamped = DateTime::Local(latest);
    StoreNextRewardTime(clamped);
    return clamped;
  }
  return *m_Parsed;
}

std::chrono::system_clock::duration RewardClock::TimeUntilReward() {
  // Both sides at the date-time's precision (100 ns), so "now" stored as the next time is due now.
  const DateTime next = GetNextRewardTime();
  return next.ToTimePoint() - DateTime::Local(host::Application::Now()).ToTimePoint();
}

void RewardClock::ResetNextRewardTime() { StoreNextRewardTime(DateTime::Local(host::Application::Now() + m_Interval)); }

void RewardClock::StoreNextRewardTime(const DateTime& time) { Utilities::StoreTime(m_Key, time); }

void RewardClock::InstantlyReward() { StoreNextRewardTime(DateTime::Local(host::Application::Now())); }

}  // namespace Kestrane
