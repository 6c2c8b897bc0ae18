/*
 * Routes three kinds of rewarded advert through one path: each public show method passes the
 * static event of its purpose to ShowRewardedAd, which raises it from the ad manager's callback.
 * Readiness is checked first, so a request without a ready advert ends silently. The live
 * displayer is held in s_Instance, set in Awake and cleared in OnDestroy.
 */
#include "play_state/ads/ad_displayer.h"

#include "ads/ad_manager.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"

namespace Kestrane {

void AdDisplayer::Register(host::TypeRegistry& registry) {
  registry.Type<AdDisplayer>("_Kestrane.AdDisplayer")
      .Base<host::Behaviour>()
      .Field("adManager", &AdDisplayer::adManager)
      .Method("ShowRewardedAdToEarnSpin", &AdDisplayer::ShowRewardedAdToEarnSpin)
      .Method("ShowRewardedAdToEarnCoins", &AdDisplayer::ShowRewardedAdToEarnCoins)
      .Method("ShowRewardedAdToRecoverLostGame", &AdDisplayer::ShowRewardedAdToRecoverLostGame);
}

void AdDisplayer::Awake() {
  if (Instance() != nullptr) {
    host::Destroy(&entity());
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) engine->MarkSurviveSceneLoads(entity());
}

// The comparison keeps a rejected duplicate from clearing the reference to the displayer that won.
void AdDisplayer::OnDestroy() {
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

::AdManager* AdDisplayer::Manager() {
  if (!adManager) adManager = ::AdManager::Instance();
  return adManager.Get();
}

bool AdDisplayer::CanShowRewardedAd() {
  ::AdManager* manager = Manager();
  return manager != nullptr && manager->IsReadyRewarded();
}

void AdDisplayer::ShowRewardedAdToEarnSpin() { ShowRewardedAd(CompleteRewardedAdToEarnSpins); }
void AdDisplayer::ShowRewardedAdToEarnCoins() { ShowRewardedAd(CompleteRewardedAdToEarnCoins); }
void AdDisplayer::ShowRewardedAdToRecoverLostGame() { ShowRewardedAd(CompleteRewardedAdToRecoverLostGame); }

// The callback captures the event, not this displayer; the events are static members, so the
// reference stays valid while the advert runs.
void AdDisplayer::ShowRewardedAd(host::Event<>& completed) {
  if (!CanShowRewardedAd()) return;
  // The manager calls back on the main thread, at most once for this advert.
  Manager()->ShowRewarded([&completed] { completed.Raise(); });
}

}  // namespace Kestrane
