#pragma once
// IntegrationDailyRewards and IntegrationTimedRewards: connect the rewards package's calendars to the
// game. While enabled each hears its calendar's claims and pays the claimed reward through
// RewardPayout ("Coins" to gold, "Dragon" unlocks; both saved at once). The timed one also logs the
// reward's unit and amount and keeps the running total of amounts under "MY_REWARD_KEY" (saved at
// once).

#include "host/core/behaviour.h"
#include "host/core/event.h"

namespace host {
class TypeRegistry;
}

class IntegrationDailyRewards : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);

  void OnEnable() override;
  void OnDisable() override;
  static void OnClaimPrize(int day);

 private:
  host::EventToken m_Token{};
};

class IntegrationTimedRewards : public host::Behaviour {
 public:
  static constexpr const char* k_RewardTotalKey = "MY_REWARD_KEY";

  static void Register(host::TypeRegistry& registry);

  void OnEnable() override;
  void OnDisable() override;
  static void OnClaimPrize(int index);

 private:
  host::EventToken m_Token{};
};
