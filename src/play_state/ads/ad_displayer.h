#pragma once
// Kestrane::AdDisplayer: the game's entry to rewarded adverts. It shows one through the ad manager
// (its configured `adManager`, else the live one) and announces a completed one through the
// class-wide event of its purpose, on the main thread, once per advert that paid; an advert that
// was not ready, or was closed before it paid, announces nothing. The first displayer wins (a later
// one destroys its entity at the end of the frame); its entity survives scene loads.

#include "host/core/behaviour.h"
#include "host/core/event.h"
#include "host/core/ref.h"

class AdManager;
namespace host {
class TypeRegistry;
}

namespace Kestrane {

class AdDisplayer : public host::Behaviour {
 public:
  static void Register(host::TypeRegistry& registry);
  static AdDisplayer* Instance() { return s_Instance.Get(); }

  static inline host::Event<> CompleteRewardedAdToRecoverLostGame;
  static inline host::Event<> CompleteRewardedAdToEarnCoins;
  static inline host::Event<> CompleteRewardedAdToEarnSpins;

  host::Ref<::AdManager> adManager;  // configured; the live manager when empty

  bool CanShowRewardedAd();
  void ShowRewardedAdToEarnSpin();
  void ShowRewardedAdToEarnCoins();
  void ShowRewardedAdToRecoverLostGame();

  void Awake() override;
  void OnDestroy() override;

 private:
  ::AdManager* Manager();
  void ShowRewardedAd(host::Event<>& completed);

  static inline host::Ref<AdDisplayer> s_Instance;
};

}  // namespace Kestrane
