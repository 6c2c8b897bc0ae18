#pragma once
// AdapterBraskAds: the engine vendor's ad network. Banner, interstitial and rewarded adverts. The
// SDK's listeners are a small bridge that hands every call whole to the main thread through
// ThreadSaveExecutor; the adapter itself is only ever touched there.

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_adapter.h"
#include "host/ads/brask_ads_sdk.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}

namespace Ads {

class AdapterBraskAds : public AdAdapter {
 public:
  static void Register(host::TypeRegistry& registry);
  static AdapterBraskAds* Instance() { return s_Instance.Get(); }

  host::ads::brask::BannerPosition BannerPosition = host::ads::brask::BannerPosition::BOTTOM_CENTER;
  // Placements that have reported loaded and not yet started showing.
  const std::vector<std::string>& Loaded() const { return m_Loaded; }

  std::string ProviderName() const override { return "BraskAds"; }
  void Initialize() override;
  bool IsReadyInterstitial() override;
  bool IsReadyRewarded() override;
  bool IsReadyBanner() override;
  void ShowInterstitial() override;
  void ShowRewarded(RewardReceiver callback) override;
  void ShowBanner() override;
  void HideBanner() override;

  void Awake() override;
  void OnDestroy() override;

  // The SDK's listener calls, on the main thread.
  void OnInitializationComplete();
  void OnInitializationFailed(host::ads::brask::InitializationError error, const std::string& message);
  void OnBraskAdsAdLoaded(const std::string& placementId);
  void OnBraskAdsFailedToLoad(const std::string& placementId, host::ads::brask::LoadError error, const std::string& message);
  void OnBraskAdsShowFailure(const std::string& placementId, host::ads::brask::ShowError error, const std::string& message);
  void OnBraskAdsShowStart(const std::string& placementId);
  void OnBraskAdsShowClick(const std::string& placementId);
  void OnBraskAdsShowComplete(const std::string& placementId, host::ads::brask::ShowCompletionState state);

 private:
  class Listener;
  host::ads::brask::BraskAdsSdk& Sdk();
  void Load(const std::string& placementId);
  bool IsLoaded(const std::string& placementId) const;
  void Forget(const std::string& placementId);

  static inline host::Ref<AdapterBraskAds> s_Instance;
  bool m_InitializeRequested = false;
  std::vector<std::string> m_Loaded;
  std::shared_ptr<Listener> m_Listener;
};

}  // namespace Ads
