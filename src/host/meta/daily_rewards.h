#pragma once
// DailyRewards: the daily-rewards calendar. One prize per local calendar day, day 1, day 2, ... in
// order; the next day's prize is due from the first local midnight after the last claim. Missing a
// whole day starts the streak again at day 1 (unless `keepStreakWhenMissed`); after the last day
// the calendar begins again.
//
// Stored in the preferences store, saved at every claim: "DailyRewards.NextDay" (int, 0-based),
// "DailyRewards.LastClaim" (Unix seconds as text; absent: never claimed, so the first day is due).
// A damaged last-claim text reads as never claimed; one later than now (a clock set back) reads as
// now, so the calendar waits one day instead of locking.
//
// Process-wide: the first live calendar is Instance() (a later one destroys its entity). Its window
// — day labels, day panels, claim button, status line — are widgets of the scene, all optional, kept
// up to date every frame (texts rebuilt only when they change).

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/meta/meta_clock.h"
#include "host/meta/reward_item.h"

namespace host {

class Button;
class Image;
class Text;
class TypeRegistry;

class DailyRewards : public Behaviour {
 public:
  static constexpr const char* k_NextDayKey = "DailyRewards.NextDay";
  static constexpr const char* k_LastClaimKey = "DailyRewards.LastClaim";

  static void Register(TypeRegistry& registry);
  static DailyRewards* Instance() { return s_Instance.Get(); }
  // Raised with the 0-based day after every claim (the claim is stored first).
  static inline Event<int> onClaimPrize;

  std::vector<RewardItem> rewards;
  bool keepStreakWhenMissed = false;
  // The window.
  std::vector<Ref<Text>> dayTexts;
  std::vector<Ref<Image>> dayPanels;
  Ref<Button> claimButton;
  Ref<Text> statusText;

  const RewardItem* GetReward(int day) const;
  // The day a claim now would pay (0-based).
  int currentDay() const;
  bool isDue() const;
  // Time until the next day is due; zero or less when due.
  meta::Seconds timeUntilDue() const;
  // Pays today's prize when due: stores the claim, then raises onClaimPrize. False when not due.
  bool Claim();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::optional<meta::Clock::time_point> LastClaim(meta::Clock::time_point now) const;
  void RefreshWindow();

  static inline Ref<DailyRewards> s_Instance;
  bool m_Duplicate = false;
  std::int64_t m_ShownMinutes = -2;
  int m_StatusDay = -2;
  int m_ShownDay = -2;
  bool m_ShownDue = false;
};

}  // namespace host
