/*
 * Bridges two reward calendars to the payout code with two behaviours of the same shape. Enabling
 * subscribes a handler and stores its token, and disabling hands that token back. A claim brings
 * only a number, so the static handler asks the current calendar for the matching reward before it
 * passes unit and amount to RewardPayout::Pay.
 */
#include "game/spin_wheel/integration_daily_rewards.h"

#include "game/spin_wheel/reward_payout.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/meta/daily_rewards.h"
#include "host/meta/timed_rewards.h"
#include "host/prefs/player_prefs.h"

void IntegrationDailyRewards::Register(host::TypeRegistry& registry) {
  registry.Type<IntegrationDailyRewards>("IntegrationDailyRewards").Base<host::Behaviour>();
}

void IntegrationDailyRewards::OnEnable() {
  m_Token = host::DailyRewards::onClaimPrize.Subscribe([](int day) { OnClaimPrize(day); }, this);
}

void IntegrationDailyRewards::OnDisable() {
  host::DailyRewards::onClaimPrize.Unsubscribe(m_Token);
  m_Token = {};
}

void IntegrationDailyRewards::OnClaimPrize(int day) {
  const host::DailyRewards* calendar = host::DailyRewards::Instance();
  // A missing calendar and a day without a reward both end up as null here, so such a claim pays
  // nothing.
  const host::RewardItem* reward = calendar != nullptr ? calendar->GetReward(day) : nullptr;
  if (reward == nullptr) return;
  RewardPayout::Pay(reward->unit, reward->reward);
}

void IntegrationTimedRewards::Register(host::TypeRegistry& registry) {
  registry.Type<IntegrationTimedRewards>("IntegrationTimedRewards").Base<host::Behaviour>();
}

void IntegrationTimedRewards::OnEnable() {
  m_Token = host::TimedRewards::onClaimPrize.Subscribe([](int index) { OnClaimPrize(index); }, this);
}

void IntegrationTimedRewards::OnDisable() {
  host::TimedRewards::onClaimPrize.Unsubscribe(m_Token);
  m_Token = {};
}

void IntegrationTimedRewards::OnClaimPrize(int index) {
  const host::TimedRewards* calendar = host::TimedRewards::Instance();
  const host::RewardItem* reward = calendar != nullptr ? calendar->GetReward(index) : nullptr;
  if (reward == nullptr) return;
  host::Log::Info("Timed reward unit: {}", reward->unit);
  host::Log::Info("Timed reward amount: {}", reward->reward);
  RewardPayout::Pay(reward->unit, reward->reward);
  // Amounts of both units go into one total, which starts from 0 when the key is absent: 100 Coins
  // and then 1 Dragon leave 101.
  host::PlayerPrefs::SetInt(k_RewardTotalKey, host::PlayerPrefs::GetInt(k_RewardTotalKey, 0) + reward->reward);
  host::PlayerPrefs::Save();
}
