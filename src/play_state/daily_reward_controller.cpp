#include "play_state/daily_reward_controller.h"

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "play_state/utilities.h"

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
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

void DailyRewardController::OnDestroy() {
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

std::chrono::system_clock::duration DailyRewardController::rewardInterval() const {
  return std::chrono::hours(rewardIntervalHours) + std::chrono::minutes(rewardIntervalMinutes) +
         std::chrono::seconds(rewardIntervalSeconds);
}

DateTime DailyRewardController::GetNextRewardTime() {
  const auto now = host::Application::Now();
  const std::string* text = host::PlayerPrefs::FindString(NextRewardTimePPK);
  if (text == nullptr || text->empty()) return DateTime::Local(now);
  // Parsed again only when the stored text changes: the menu asks every frame.
  if (!m_ParsedValid || *text != m_ParsedText) {
    m_ParsedText = *text;
    m_Parsed = Utilities::ParseTimeText(*text);
    m_ParsedValid = true;
  }
  if (!m_Parsed) {
    host::Log::Warning("[UI] The next reward time \"{}\" under \"{}\" is not a date-time; it is dropped and a reward is "
                       "due now",
                       m_ParsedText, NextRewardTimePPK);
    host::PlayerPrefs::DeleteKey(NextRewardTimePPK);
    host::PlayerPrefs::Save();
    return DateTime::Local(now);
  }
  // Compared as ticks of the stored kind: a stored year past what the clock holds must not be
  // turned into a time point.
  const auto latest = now + std::max(rewardInterval(), std::chrono::system_clock::duration::zero());
  const DateTime latestAsStored =
      m_Parsed->kind == DateTimeKind::Local ? DateTime::Local(latest) : DateTime::Utc(latest);
  if (m_Parsed->ticks > latestAsStored.ticks) {
    host::Log::Warning("[UI] The next reward time under \"{}\" lies more than one interval ahead; it becomes now + {} s",
                       NextRewardTimePPK, std::chrono::duration_cast<std::chrono::seconds>(rewardInterval()).count());
    const DateTime clamped = DateTime::Local(latest);
    StoreNextRewardTime(clamped);
    return clamped;
  }
  return *m_Parsed;
}

std::chrono::system_clock::duration DailyRewardController::TimeUntilReward() {
  // Both sides at the date-time's precision (100 ns), so "now" stored as the next time is due now.
  const DateTime next = GetNextRewardTime();
  return next.ToTimePoint() - DateTime::Local(host::Application::Now()).ToTimePoint();
}

bool DailyRewardController::CanRewardNow() { return TimeUntilReward() <= std::chrono::system_clock::duration::zero(); }

void DailyRewardController::ResetNextRewardTime() {
  StoreNextRewardTime(DateTime::Local(host::Application::Now() + rewardInterval()));
}

void DailyRewardController::StoreNextRewardTime(const DateTime& time) { Utilities::StoreTime(NextRewardTimePPK, time); }

void DailyRewardController::InstantlyReward() { StoreNextRewardTime(DateTime::Local(host::Application::Now())); }

}  // namespace Kestrane
