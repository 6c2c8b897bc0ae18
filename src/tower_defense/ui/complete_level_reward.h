#pragma once
// CompleteLevelReward: a reward panel. When it opens it rolls a reward (100 × 1..19) and a bonus
// (100 or 200) and counts both up in their labels; ClaimReward pays both into the persistent gold,
// ClaimDoubleReward pays them doubled. Each opening pays once: the first claim stops the counting
// and shows the exact amounts, a second claim does nothing. Opening the panel again (enabling it
// after its first frame) rolls a new reward to claim.

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class TypeRegistry;
class Text;
}  // namespace host

namespace TowerDefense::UI {

class CompleteLevelReward : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured
  host::Ref<host::Text> rewardText;
  host::Ref<host::Text> bonusText;
  host::Ref<host::Entity> RewardPopUp;  // optional
  host::Ref<host::Text> rewardPopUpText;
  host::Ref<host::Text> bonusPopUpText;

  int reward = 0;
  int rewardBonus = 0;

  bool claimed() const { return m_Claimed; }

  void CalculatedReward();
  void DisplayRewards();
  void ClaimReward();
  void ClaimDoubleReward();
  void DisplayCollectedRewards();
  void DisplayRewardPopUp();

  void OnEnable() override;
  void Start() override;

 private:
  void Pay();
  void StopCounting();

  bool m_Started = false;
  bool m_Claimed = false;
  host::RoutineHandle m_RewardCount;
  host::RoutineHandle m_BonusCount;
};

}  // namespace TowerDefense::UI
