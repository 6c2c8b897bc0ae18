#pragma once
// AdAdapter: base of the ad network adapters — what the ad manager calls on each, and reward
// delivery. Main thread only: an adapter's SDK callbacks reach it through ThreadSaveExecutor.
//
// Keys and placements are chosen by platform: the iOS ones on iOS, the Android ones everywhere else
// (the desktop's simulated networks stand in for Android). An adapter whose key is empty stays off
// and says so in the log.
//
// Consent: before the manager initialises any adapter it asks each for consent in list order
// (RequestConsent); an adapter without a consent flow answers at once.

#include <functional>
#include <string>

#include "ads/logger.h"
#include "ads/placements.h"

namespace host {
class TypeRegistry;
}

namespace Ads {

class AdAdapter : public Logger {
 public:
  using RewardReceiver = std::function<void(std::string providerName, std::string reward, float amount)>;

  static void Register(host::TypeRegistry& registry);

  std::string AndroidKey;
  Ads::Placements AndroidPlacements;
  std::string IOSKey;
  Ads::Placements IOSPlacements;

  // The pending reward receiver of the rewarded advert being shown.
  RewardReceiver RewardAction;

  bool Initialized() const { return m_Initialized; }
  const std::string& Key() const;
  const Ads::Placements& Placements() const;

  // Overridable operations, in slot order.
  virtual std::string ProviderName() const { return {}; }
  virtual void Initialize() {}
  virtual bool IsReadyInterstitial() { return false; }
  virtual bool IsReadyRewarded() { return false; }
  virtual bool IsReadyBanner() { return false; }
  virtual void ShowInterstitial() {}
  virtual void ShowRewarded(RewardReceiver callback) { RewardAction = std::move(callback); }
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  // Runs the network's consent flow (at most once) and then `answered`, on the main thread,
  // whatever the answer. The base has none and answers at once.
  virtual void RequestConsent(std::function<void()> answered);

  // Main thread: pays the pending receiver, at most once per showing (it is cleared first).
  void GiveReward(std::string reward, float amount);

 protected:
  void set_Initialized(bool value) { m_Initialized = value; }
  // Logs that the adapter stays off because it has no key; true when that is so.
  bool TurnedOffWithoutKey() const;

 private:
  bool m_Initialized = false;
};

}  // namespace Ads
