/*
 * Keeps the calendar as two stored values, the next day index and the time of the last claim, and
 * works out the current day and the waiting time from them on each call. A claim writes both
 * values, saves them, redraws the window and only then raises its event. The frame update redraws
 * too, so a midnight that passes while the game runs shows up by itself. Cached copies of what was
 * last shown keep the widgets from being rewritten while nothing changes.
 */
#include "host/meta/daily_rewards.h"

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace host {
namespace {

// Panel tints chosen in RefreshWindow: days before the current one, the current day while it can
// be claimed, and the rest.
const Color k_DailyClaimed(0.45f, 0.47f, 0.52f, 1.0f);
const Color k_DailyToday(0.98f, 0.72f, 0.22f, 1.0f);
const Color k_DailyLater(0.24f, 0.35f, 0.55f, 1.0f);

}  // namespace

void DailyRewards::Register(TypeRegistry& registry) {
  registry.Record<RewardItem>("Rewards.RewardItem").Field("unit", &RewardItem::unit).Field("reward", &RewardItem::reward);
  registry.Type<DailyRewards>("Rewards.DailyRewards")
      .Base<Behaviour>()
      .Field("rewards", &DailyRewards::rewards)
      .Field("keepStreakWhenMissed", &DailyRewards::keepStreakWhenMissed)
      .Field("dayTexts", &DailyRewards::dayTexts)
      .Field("dayPanels", &DailyRewards::dayPanels)
      .Field("claimButton", &DailyRewards::claimButton)
      .Field("statusText", &DailyRewards::statusText)
      .Method("Claim", &DailyRewards::Claim);
}

void DailyRewards::Awake() {
  if (Instance() != nullptr) {
    // Keeps Start, Claim and RefreshWindow inert on this instance once it has asked for its own
    // removal.
    m_Duplicate = true;
    Destroy(&entity());
    return;
  }
  s_Instance = this;
}

void DailyRewards::Start() {
  if (m_Duplicate) return;
  if (Button* button = claimButton.Get()) button->onClick.AddListener([this] { Claim(); });
  RefreshWindow();
}

void DailyRewards::OnDestroy() {
  // A duplicate being destroyed must leave the pointer to the first calendar alone.
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

const RewardItem* DailyRewards::GetReward(int day) const {
  if (day < 0 || day >= static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<std::size_t>(day)];
}

// May write to the store although it is const, so the functions that ask for the day or the
// waiting time can save preferences too.
std::optional<meta::Clock::time_point> DailyRewards::LastClaim(meta::Clock::time_point now) const {
  if (!PlayerPrefs::HasKey(k_LastClaimKey)) return std::nullopt;
  std::optional<meta::Clock::time_point> last = meta::ParseStoredTime(PlayerPrefs::GetString(k_LastClaimKey));
  if (last && *last > now) {
    // A clock set back: the claim counts as made now (stored, so the calendar is due tomorrow).
    PlayerPrefs::SetString(k_LastClaimKey, meta::StoredTimeText(now));
    PlayerPrefs::Save();
    return now;
  }
  return last;
}

int DailyRewards::currentDay() const {
  if (rewards.empty()) return 0;
  const int count = static_cast<int>(rewards.size());
  int next = PlayerPrefs::GetInt(k_NextDayKey, 0);
  // The stored index can outlast a shortened reward list: with 7 rewards, a stored 9 reads as day
  // 0.
  if (next < 0 || next >= count) next = 0;
  const meta::Clock::time_point now = meta::Now();
  const std::optional<meta::Clock::time_point> last = LastClaim(now);
  if (!last) return 0;
  // A claim on day number 100 keeps the streak on 101 (101 > 101 is false) and breaks it on 102.
  const bool missed = meta::LocalDayNumber(now) > meta::LocalDayNumber(*last) + 1;
  return missed && !keepStreakWhenMissed ? 0 : next;
}

bool DailyRewards::isDue() const { return timeUntilDue().count() <= 0; }

meta::Seconds DailyRewards::timeUntilDue() const {
  const meta::Clock::time_point now = meta::Now();
  const std::optional<meta::Clock::time_point> last = LastClaim(now);
  if (!last) return meta::Seconds(0);
  // A claim at 22:00 asked about at 23:30 gives 1800 seconds; at 00:10 the next day it gives -600,
  // which counts as due.
  return std::chrono::duration_cast<meta::Seconds>(meta::NextLocalMidnight(*last) - now);
}

bool DailyRewards::Claim() {
  if (m_Duplicate || rewards.empty() || !isDue()) return false;
  // Read before anything is stored, because currentDay() depends on both values written below.
  // With 7 rewards, claiming day 6 stores (6 + 1) % 7 = 0.
  const int day = currentDay();
  PlayerPrefs::SetInt(k_NextDayKey, (day + 1) % static_cast<int>(rewards.size()));
  PlayerPrefs::SetString(k_LastClaimKey, meta::StoredTimeText(meta::Now()));
  PlayerPrefs::Save();
  RefreshWindow();
  onClaimPrize.Raise(day);
  return true;
}

void DailyRewards::Update() { RefreshWindow(); }

void DailyRewards::RefreshWindow() {
  if (m_Duplicate) return;
  const bool due = isDue();
  const int day = currentDay();
  // Both cached days start at -2, which no real day equals, so the first call always fills the
  // widgets.
  if (day != m_ShownDay || due != m_ShownDue) {
    m_ShownDay = day;
    m_ShownDue = due;
    for (std::size_t i = 0; i < dayTexts.size(); ++i) {
      Text* text = dayTexts[i].Get();
      const RewardItem* item = GetReward(static_cast<int>(i));
      if (text && item) text->text = fmt::format("Day {}\n{} {}", i + 1, item->reward, item->unit);
    }
    for (std::size_t i = 0; i < dayPanels.size(); ++i) {
      if (Image* panel = dayPanels[i].Get()) {
        const int d = static_cast<int>(i);
        // With day 3 current, panels 0 to 2 look claimed, and panel 3 is highlighted only while
        // due; until then it looks like the later ones.
        panel->color = d < day ? k_DailyClaimed : (d == day && due ? k_DailyToday : k_DailyLater);
      }
    }
    if (Button* button = claimButton.Get()) button->set_interactable(due);
  }
  if (Text* status = statusText.Get()) {
    // Rebuilt only when the shown minute changes: no text is made on most frames.
    const std::int64_t minutes = due ? -1 : (timeUntilDue().count() + 59) / 60;
    // Minutes round up, so 61 seconds count as 2 and 60 as 1, while -1 stands for due. The day is
    // compared as well because the ready text names it.
    if (minutes != m_ShownMinutes || day != m_StatusDay) {
      m_ShownMinutes = minutes;
      m_StatusDay = day;
      status->text = due ? fmt::format("Day {} is ready: claim it!", day + 1)
                         : fmt::format("Next reward in {}", meta::CountdownText(timeUntilDue()));
    }
  }
}

}  // namespace host
