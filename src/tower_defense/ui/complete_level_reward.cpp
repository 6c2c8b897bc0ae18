/*
 * Rolls a reward and a bonus, counts them up in two labels and pays them into the game manager's
 * currency on a claim. Start and OnEnable both roll and display, and m_Started divides the work so
 * that the first opening rolls once. Both claim methods end in Pay, which sets m_Claimed; OnEnable
 * clears it for the next opening. The two routine handles let DisplayRewards and Pay stop the
 * running counts before the labels are written anew.
 */
#include "tower_defense/ui/complete_level_reward.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/game/game_manager.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/ui/text.h"
#include "play_state/sound_manager.h"
#include "tower_defense/ui/count_up.h"

namespace TowerDefense::UI {

namespace {

// The product is formed in long long because int could overflow: 1,500,000,000 doubles to
// 3,000,000,000 and comes back as 2,147,483,647, while 1900 gives 3800.
int Doubled(int value) {
  const long long twice = 2LL * value;
  return static_cast<int>(std::clamp<long long>(twice, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CompleteLevelReward::Start() {
  m_Started = true;
  CalculatedReward();
  DisplayRewards();
}

void CompleteLevelReward::OnEnable() {
  if (!m_Started) return;  // the first opening is handled before the first frame
  m_Claimed = false;
  CalculatedReward();
  DisplayRewards();
}

void CompleteLevelReward::CalculatedReward() {
  // Range excludes its upper bound, so 20 is not rolled and the reward stays at or below 1900.
  reward = 100 * host::Random::Range(1, 20);
  rewardBonus = 100 * host::Random::Range(1, 3);
}

void CompleteLevelReward::DisplayRewards() {
  // Otherwise counts left from an earlier opening would keep writing to the same labels.
  StopCounting();
  m_RewardCount = StartRoutine(CountUp(rewardText, reward));
  m_BonusCount = StartRoutine(CountUp(bonusText, rewardBonus));
}

void CompleteLevelReward::ClaimReward() {
  if (m_Claimed) return;
  Pay();
}

void CompleteLevelReward::ClaimDoubleReward() {
  if (m_Claimed) return;
  reward = Doubled(reward);
  rewardBonus = Doubled(rewardBonus);
  Pay();
}

void CompleteLevelReward::Pay() {
  Game::GameManager* game = Game::GameManager::instance();
  if (!game) {
    host::Log::Warning("[UI] There is no game manager to pay the reward into");
    return;
  }
  m_Claimed = true;
  // A count still running would overwrite the exact amounts written below on its next frame.
  StopCounting();
  DisplayRewardPopUp();
  game->AddCurrency(reward);
  game->AddCurrency(rewardBonus);
  DisplayCollectedRewards();
  if (Kestrane::SoundManager* sounds = Kestrane::SoundManager::Instance()) sounds->PlaySound(sounds->rewardSound);
}

void CompleteLevelReward::DisplayCollectedRewards() {
  if (host::Text* text = rewardText.Get()) text->text = fmt::format("{}", reward);
  if (host::Text* text = bonusText.Get()) text->text = fmt::format("{}", rewardBonus);
}

void CompleteLevelReward::DisplayRewardPopUp() {
  if (host::Entity* popUp = RewardPopUp.Get()) popUp->SetActive(true);
}

void CompleteLevelReward::StopCounting() {
  if (m_RewardCount) StopRoutine(m_RewardCount);
  if (m_BonusCount) StopRoutine(m_BonusCount);
  m_RewardCount = m_BonusCount = {};
}

void CompleteLevelReward::Register(host::TypeRegistry& registry) {
  registry.Type<CompleteLevelReward>("TowerDefense.UI.CompleteLevelReward")
      .Base<host::Behaviour>()
      .Field("rewardText", &CompleteLevelReward::rewardText)
      .Field("bonusText", &CompleteLevelReward::bonusText)
      .Field("RewardPopUp", &CompleteLevelReward::RewardPopUp)
      .Field("rewardPopUpText", &CompleteLevelReward::rewardPopUpText)
      .Field("bonusPopUpText", &CompleteLevelReward::bonusPopUpText)
      .Method("ClaimReward", &CompleteLevelReward::ClaimReward)
      .Method("ClaimDoubleReward", &CompleteLevelReward::ClaimDoubleReward);
}

}  // namespace TowerDefense::UI
