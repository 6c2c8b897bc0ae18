#pragma once
// AdManager: shows adverts through several networks. It initialises its adapters (after asking for
// consent once, ahead of all of them), answers whether a kind of advert is ready on any of them,
// and shows one from the first ready adapter in the kind's waterfall (preference order by provider
// name). Main thread only; reward receivers are called on the main thread.
//
// The first manager wins and survives scene loads; a later one does nothing and destroys its entity
// at the end of the frame. The main-thread executor is made when the manager wakes, before any adapter
// initialises.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_adapter.h"
#include "ads/logger.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

class AdManager : public Ads::Logger {
 public:
  using RewardCallback = Ads::AdAdapter::RewardReceiver;

  static void Register(host::TypeRegistry& registry);
  static AdManager* Instance() { return s_Instance.Get(); }

  // Configuration flags; nothing reads them.
  bool UseBraskAds = false, UseAdMob = false, UseIronSource = false, UseLevelPlay = false, UseVungle = false,
       UseYandexAds = false;
  std::vector<host::Ref<Ads::AdAdapter>> Adapters;
  bool AutoInitialize = true;
  bool UseRemoteWaterfall = false, FetchRemoteConfig = true;  // declared; nothing reads them
  std::vector<std::string> WaterfallInterstitial = DefaultWaterfall();
  std::vector<std::string> WaterfallRewarded = DefaultWaterfall();
  std::vector<std::string> WaterfallBanner = DefaultWaterfall();

  static std::vector<std::string> DefaultWaterfall() { return {"AdMob", "IronSource", "BraskAds", "Vungle", "YandexAds"}; }

  void Initialize();
  bool IsReadyInterstitial();
  bool IsReadyRewarded();
  bool IsReadyBanner();
  // Each returns the provider name of the adapter used, or none when no adapter is ready.
  std::optional<std::string> ShowInterstitial();
  std::optional<std::string> ShowRewarded(std::function<void()> callback);
  std::optional<std::string> ShowRewarded(RewardCallback callback);
  std::optional<std::string> ShowBanner();
  void HideBanner();
  // The live adapters sorted by their provider name's place in `waterfall` (999 when absent),
  // keeping the configured order among equals.
  std::vector<Ads::AdAdapter*> OrderAdapters(const std::vector<std::string>& waterfall) const;

  Ads::AdAdapter* bannerAdapter() const { return m_BannerAdapter.Get(); }
  // True once every adapter has been asked to initialise (consent has an answer).
  bool adaptersInitialising() const { return m_ConsentState == ConsentState::Answered; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  enum class ConsentState { NotAsked, Asking, Answered };
  // Asks the adapters for consent one after the other, from `index` on, then initialises them all.
  void AskConsentFrom(std::size_t index);
  void InitializeAdapters();

  static inline host::Ref<AdManager> s_Instance;
  bool m_Duplicate = false;
  ConsentState m_ConsentState = ConsentState::NotAsked;
  host::Ref<Ads::AdAdapter> m_BannerAdapter;
};
