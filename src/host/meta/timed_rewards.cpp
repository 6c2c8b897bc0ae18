/*
 * Pays out a repeating list of prizes on a timer whose progress, the next index and the next due
 * time, lives in PlayerPrefs and is read back at each query. Claim() moves both values on, saves
 * them, redraws the widgets and raises the event last. Update() runs the same redraw every frame,
 * which is how the claim button becomes usable once the wait ends.
 */
#include "host/meta/timed_rewards.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/prefs/player_prefs.h"
#include "host/ui/button.h"
#include "host/ui/text.h"

namespace host {

void TimedRewards::Register(TypeRegistry& registry) {
  registry.Type<TimedRewards>("Rewards.TimedRewards")
      .Base<Behaviour>()
      .Field("rewards", &TimedRewards::rewards)
      .Field("intervalHours", &TimedRewards::intervalHours)
      .Field("intervalMinutes", &TimedRewards::intervalMinutes)
      .Field("intervalSeconds", &TimedRewards::intervalSeconds)
      .Field("rewardText", &TimedRewards::rewardText)
      .Field("claimButton", &TimedRewards::claimButton)
      .Field("countdownText", &TimedRewards::countdownText)
      .Method("Claim", &TimedRewards::Claim);
}

void TimedRewards::Awake() {
  if (Instance() != nullptr) {
    // Start(), Claim() and RefreshWindow() test this flag, so a second calendar stays inert if it
    // is still called after Destroy().
    m_Duplicate = true;
    Destroy(&entity());
    return;
  }
  s_Instance = this;
}

void TimedRewards::Start() {
  if (m_Duplicate) return;
  if (Button* button = claimButton.Get()) button->onClick.AddListener([this] { Claim(); });
  RefreshWindow();
}

void TimedRewards::OnDestroy() {
  // A duplicate going away must leave the first calendar registered.
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

const RewardItem* TimedRewards::GetReward(int index) const {
  if (index < 0 || index >= static_cast<int>(rewards.size())) return nullptr;
  return &rewards[static_cast<std::size_t>(index)];
}

int TimedRewards::currentIndex() const {
  const int index = PlayerPrefs::GetInt(k_NextIndexKey, 0);
  // A stored 5 in a list of 3 falls back to 0. An empty list gives 0 too, and GetReward(0) is then
  // null.
  return index >= 0 && index < static_cast<int>(rewards.size()) ? index : 0;
}

meta::Seconds TimedRewards::interval() const {
  return std::chrono::hours(intervalHours) + std::chrono::minutes(intervalMinutes) + meta::Seconds(intervalSeconds);
}

meta::Seconds TimedRewards::timeUntilDue() const {
  const std::optional<meta::Clock::time_point> next = meta::ParseStoredTime(PlayerPrefs::GetString(k_NextTimeKey));
  if (!next) return meta::Seconds(0);
  const meta::Seconds remaining = std::chrono::duration_cast<meta::Seconds>(*next - meta::Now());
  return std::min(remaining, std::max(interval(), meta::Seconds(0)));
}

bool TimedRewards::isDue() const { return timeUntilDue().count() <= 0; }

bool TimedRewards::Claim() {
  if (m_Duplicate || rewards.empty() || !isDue()) return false;
  const int index = currentIndex();
  // With 3 prizes, claiming index 2 stores 0. The empty() test above keeps this from dividing by
  // zero.
  PlayerPrefs::SetInt(k_NextIndexKey, (index + 1) % static_cast<int>(rewards.size()));
  PlayerPrefs::SetString(k_NextTimeKey, meta::StoredTimeText(meta::Now() + interval()));
  PlayerPrefs::Save();
  RefreshWindow();
  onClaimPrize.Raise(index);
  return true;
}

void TimedRewards::Update() { RefreshWindow(); }

void TimedRewards::RefreshWindow() {
  if (m_Duplicate) return;
  const bool due = isDue();
  const int index = currentIndex();
  if (index != m_ShownIndex || due != m_ShownDue) {
    m_ShownIndex = index;
    m_ShownDue = due;
    if (Text* text = rewardText.Get(); text && GetReward(index))
      text->text = fmt::format("{} {}", GetReward(index)->reward, GetReward(index)->unit);
    if (Button* button = claimButton.Get()) button->set_interactable(due);
    // Matches neither -1 (due) nor a minute count, so the countdown below is written again.
    m_ShownMinutes = -2;
  }
  if (Text* countdown = countdownText.Get()) {
    // Rounds up while waiting: 61 s shows as 2 minutes, 60 s and 1 s as 1.
    const std::int64_t minutes = due ? -1 : (timeUntilDue().count() + 59) / 60;
    if (minutes != m_ShownMinutes) {
      m_ShownMinutes = minutes;
      countdown->text = due ? std::string("Ready!") : fmt::format("Next in {}", meta::CountdownText(timeUntilDue()));
    }
  }
}

}  // namespace host
