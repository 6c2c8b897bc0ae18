/*
 * Runs the reward display as one routine. Reward() stores the amount in m_Unpaid and starts
 * CRPlayRewardAnim(), which switches the box, the number and the congratulation parts on and off
 * between waits. Coins move only in Pay(), reached either from the routine once the count is done
 * or from Interrupt() when the behaviour is disabled or destroyed. Both paths share m_Unpaid, so
 * whichever comes second finds nothing left to add. isRewarding gates Reward(), Close() and
 * Interrupt() alike.
 */
#include "play_state/reward_ui_controller.h"

#include <algorithm>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "host/animation/animator.h"
#include "host/content/type_registry.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/ui/text.h"
#include "play_state/coin_manager.h"
#include "play_state/play_services.h"
#include "play_state/sound_manager.h"

namespace Kestrane {

namespace {

void SetActive(const host::Ref<host::Entity>& entity, bool active) {
  if (host::Entity* e = entity.Get()) e->SetActive(active);
}

void PlayManagerSound(Sound SoundManager::*sound) {
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(sounds->*sound);
}

}  // namespace

void RewardUIController::Reward(int rewardValue) {
  if (isRewarding) return;
  if (rewardValue <= 0) {
    host::Log::Warning("[UI] A reward of {} coins is ignored", rewardValue);
    return;
  }
  // Marked before the routine's first step, so a second call in the same frame is ignored too.
  isRewarding = true;
  // Set before the routine starts, so an interruption during the shake still pays the full amount.
  m_Unpaid = rewardValue;
  m_CountUp = StartRoutine(CRPlayRewardAnim(rewardValue));
}

void RewardUIController::Close() {
  // Refused during a count-up, because switching the entity off would run OnDisable() and cut the
  // animation short.
  if (isRewarding) return;
  entity().SetActive(false);
}

host::Routine RewardUIController::CRPlayRewardAnim(int rewardValue) {
  SetActive(congratsText, false);
  SetActive(reward, false);
  SetActive(sunburst, false);
  host::Transform* box = animatedGiftBox.Get();
  if (box) box->entity().SetActive(true);

  for (float start = host::Time::time(); host::Time::time() - start < 2.0f;) {
    if (box) {
      box->set_localRotation(host::QuaternionFromEuler({0.0f, 0.0f, host::Random::Range(-10.0f, 10.0f)}));
      box->set_localScale({host::Random::Range(0.9f, 1.3f), host::Random::Range(0.9f, 1.3f), host::Random::Range(0.9f, 1.3f)});
    }
    co_await host::Seconds(0.07f);
  }

  const float burstStart = host::Time::time();
  // The shake leaves the box at a random scale, so the burst grows from whatever that was.
  const glm::vec3 burstFrom = box ? box->localScale() : glm::vec3(1.0f);
  while (host::Time::time() - burstStart < 0.15f) {
    // The loop ends at 0.15 s while the divisor is 0.2, so f stays below 0.75: from scale 1 the
    // box grows to at most about 15 before it is hidden.
    const float f = std::clamp((host::Time::time() - burstStart) / 0.2f, 0.0f, 1.0f);
    if (box) box->set_localScale(glm::mix(burstFrom, glm::vec3(20.0f), f));
    co_await host::NextFrame();
  }
  if (box) box->entity().SetActive(false);
  SetActive(reward, true);

  // The time grows with the reward: 100 coins take at least 3 s.
  for (int i = 1; i <= rewardValue; ++i) {
    if (host::Text* text = rewardText.Get()) text->text = std::to_string(i);
    PlayManagerSound(&SoundManager::tick);
    co_await host::Seconds(0.03f);
  }

  // Paid before the celebration, so an interruption from here on has nothing left to pay.
  Pay();
  co_await host::Seconds(0.2f);

  PlayManagerSound(&SoundManager::rewarded);
  SetActive(congratsText, true);
  SetActive(sunburst, true);
  if (host::Entity* shown = reward.Get())
    if (auto* animator = shown->GetComponent<host::Animator>()) animator->SetTrigger("Reward");
  co_await host::Seconds(3.0f);
  isRewarding = false;
  m_CountUp = {};
}

void RewardUIController::Pay() {
  if (m_Unpaid <= 0) return;
  const int amount = m_Unpaid;
  // Cleared before the wallet is called, so a call that comes back into Pay() returns at its first
  // test.
  m_Unpaid = 0;
  if (CoinManager* coins = CoinManager::Instance())
    coins->AddCoins(amount);
  else
    MissingServiceLog::Report("The coin wallet", "rewards are not paid");
}

void RewardUIController::Interrupt() {
  if (!isRewarding) return;
  // The routine is stopped before paying, so it cannot go on counting after the coins are added.
  if (m_CountUp) StopRoutine(m_CountUp);
  m_CountUp = {};
  Pay();
  isRewarding = false;
}

void RewardUIController::OnDisable() { Interrupt(); }

// After an OnDisable() that already paid, isRewarding is false and this does nothing.
void RewardUIController::OnDestroy() { Interrupt(); }

void RewardUIController::Register(host::TypeRegistry& registry) {
  registry.Type<RewardUIController>("_Kestrane.RewardUIController")
      .Base<host::Behaviour>()
      .Field("animatedGiftBox", &RewardUIController::animatedGiftBox)
      .Field("congratsText", &RewardUIController::congratsText)
      .Field("sunburst", &RewardUIController::sunburst)
      .Field("reward", &RewardUIController::reward)
      .Field("rewardText", &RewardUIController::rewardText)
      .Field("isRewarding", &RewardUIController::isRewarding)
      .Method("Reward", &RewardUIController::Reward)
      .Method("Close", &RewardUIController::Close);
}

}  // namespace Kestrane
