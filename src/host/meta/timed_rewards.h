#pragma once
// TimedRewards: the timed-rewards calendar. Its prizes come one after the other, the next one due
// `intervalHours` h `intervalMinutes` min `intervalSeconds` s after a claim; after the last the list
// begins again.
//
// Stored in the preferences store, saved at every claim: "TimedRewards.NextIndex" (int) and
// "TimedRewards.NextTime" (Unix seconds as text; absent: due now). A damaged time reads as absent;
// one further ahead than an interval (a clock set back) is cut to now + the interval.
//
// Process-wide like DailyRewards: the first live calendar is Instance(). Its window (prize label,
// claim button, countdown) is optional scene widgets, refreshed every frame without making text
// unless the shown minute changes.

#include <string>
#include <vector>

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/meta/meta_clock.h"
#include "host/meta/reward_item.h"

namespace host {

class Button;
class Text;
class TypeRegistry;

class TimedRewards : public Behaviour {
 public:
  static constexpr const char* k_NextIndexKey = "TimedRewards.NextIndex";
  static constexpr const char* k_NextTimeKey = "TimedRewards.NextTime";

  static void Register(TypeRegistry& registry);
  static TimedRewards* Instance() { return s_Instance.Get(); }
  // Raised with the claimed reward's index after every claim (the claim is stored first).
  static inline Event<int> onClaimPrize;

  std::vector<RewardItem> rewards;
  int intervalHours = 4, intervalMinutes = 0, intervalSeconds = 0;
  // The window.
  Ref<Text> rewardText;
  Ref<Button> claimButton;
  Ref<Text> countdownText;

  const RewardItem* GetReward(int index) const;
  int currentIndex() const;
  meta::Seconds interval() const;
  bool isDue() const;
  meta::Seconds timeUntilDue() const;
  // Pays the current prize when due: stores the next one, then raises onClaimPrize.
  bool Claim();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void RefreshWindow();

  static inline Ref<TimedRewards> s_Instance;
  bool m_Duplicate = false;
  int m_ShownIndex = -2;
  bool m_ShownDue = false;
  std::int64_t m_ShownMinutes = -2;
};

}  // namespace host
