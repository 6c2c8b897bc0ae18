#pragma once
// AdapterAdMob: the Google Mobile Ads network, with its user-consent flow. Banner, interstitial,
// rewarded and app-open adverts. Every SDK callback is handed whole to the main thread through
// ThreadSaveExecutor, carrying its own copies of what it brings; there it logs, keeps the advert,
// sets the flags and asks for the next one, so readiness tests and shows never see a half-updated
// adapter. A consent refusal or update error leaves the adapter off for the run.

#include <memory>
#include <string>

#include "ads/ad_adapter.h"
#include "ads/placements.h"
#include "host/ads/google_mobile_ads.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Ads {

class AdapterAdMob : public AdAdapter {
 public:
  static constexpr const char* k_Keyword = "brask-admob-sample";

  static void Register(host::TypeRegistry& registry);
  static AdapterAdMob* Instance() { return s_Instance.Get(); }
  // Set when the first advert of the kind has loaded; never reset (information only).
  static bool InterstitialLoaded() { return s_InterstitialLoaded; }
  static bool RewardedAdLoaded() { return s_RewardedAdLoaded; }
  static bool BannerLoaded() { return s_BannerLoaded; }

  host::ads::google::AdPosition BannerPosition = host::ads::google::AdPosition::Bottom;
  CustomPlacement AndroidAppOpen;
  CustomPlacement IOSAppOpen;
  bool present() const { return _present; }

  std::string ProviderName() const override { return "AdMob"; }
  void Initialize() override;
  bool IsReadyInterstitial() override;
  bool IsReadyRewarded() override;
  bool IsReadyBanner() override;
  void ShowInterstitial() override;
  void ShowRewarded(RewardReceiver callback) override;
  void ShowBanner() override;
  void HideBanner() override;
  void RequestConsent(std::function<void()> answered) override;

  const CustomPlacement& AppOpenPlacement() const;
  bool IsReadyAppOpen() const;
  void ShowAppOpen();

  void Awake() override;
  void OnDestroy() override;

 private:
  enum class Consent { NotAsked, Asking, Allowed, Refused };

  host::ads::google::GoogleMobileAds& Sdk();
  static host::ads::google::AdRequest Request(bool withKeyword);
  void OnConsentInfoUpdated(std::optional<host::ads::google::AdError> error);
  void OnConsentFormDismissed(std::optional<host::ads::google::AdError> error);
  void FinishConsent(Consent state);
  void InitializeSdk();
  void OnInitialized(const host::ads::google::InitializationStatus& status);

  void RequestInterstitial();
  void RequestRewardedAd();
  void RequestBanner();
  void RequestAppOpen();
  void OnAdLoaded(host::ads::AdFormat format, std::shared_ptr<host::ads::google::FullScreenAd> ad,
                  std::optional<host::ads::google::AdError> error);
  void OnUserEarnedReward(const std::string& type, double amount);

  static inline host::Ref<AdapterAdMob> s_Instance;
  static inline bool s_InterstitialLoaded = false, s_RewardedAdLoaded = false, s_BannerLoaded = false;

  Consent m_Consent = Consent::NotAsked;
  std::vector<std::function<void()>> m_ConsentWaiters;
  bool m_InitializeRequested = false;  // Initialize ran (the SDK is initialising or waits for consent)
  bool m_BannerReady = false;          // this adapter's banner has loaded (its readiness)
  bool _present = false;
  std::shared_ptr<host::ads::google::FullScreenAd> Interstitial, RewardedAd, AppOpenAd;
  std::shared_ptr<host::ads::google::BannerView> BannerView;
};

}  // namespace Ads
