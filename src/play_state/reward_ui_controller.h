#pragma once
// Kestrane::RewardUIController: the reward display's count-up. Reward(n) shakes the gift box for
// 2 s, bursts it, counts 1 … n with a tick each 0.03 s, pays n coins into the coin wallet, then
// celebrates for 3 s; Close() hides the display. Both are ignored while the count-up runs, and a
// reward of 0 or less is ignored (it would take coins).
//
// An interrupted count-up (the display or this behaviour switched off, the scene changed) pays what
// is still unpaid at once and ends, so isRewarding never stays set and no coin is lost or paid twice.
// All waits are game time.

#include "host/core/behaviour.h"
#include "host/core/entity.h"
#include "host/core/ref.h"
#include "host/core/transform.h"

namespace host {
class TypeRegistry;
class Text;
}  // namespace host

namespace Kestrane {

class RewardUIController : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  // Configured
  host::Ref<host::Transform> animatedGiftBox;
  host::Ref<host::Entity> congratsText;
  host::Ref<host::Entity> sunburst;
  host::Ref<host::Entity> reward;  // carries an animator
  host::Ref<host::Text> rewardText;

  bool isRewarding = false;
  // Coins of the running count-up not yet paid.
  int unpaid() const { return m_Unpaid; }

  void Reward(int rewardValue);
  void Close();

  void OnDisable() override;
  void OnDestroy() override;

 private:
  host::Routine CRPlayRewardAnim(int rewardValue);
  // Pays what is unpaid and ends the count-up.
  void Interrupt();
  void Pay();

  int m_Unpaid = 0;
  host::RoutineHandle m_CountUp{};
};

}  // namespace Kestrane
