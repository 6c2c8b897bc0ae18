#pragma once
// SimGoogleMobileAds: the Google Mobile Ads SDK on a desktop. Consent comes from the consent dialog
// (or the stored answer); loads fill by the network's chance after its latency; a shown advert
// opens the advert overlay; every answer arrives on the network's threads (see SimulatedNetwork).
// Consent is not required when the config says so; with an update error the form is never shown.

#include <atomic>

#include "host/ads/google_mobile_ads.h"

namespace host::ads {

class SimulatedAds;
class SimulatedNetwork;

class SimGoogleMobileAds final : public google::GoogleMobileAds {
 public:
  SimGoogleMobileAds(SimulatedAds& screen, SimulatedNetwork& network);

  void RequestConsentInfoUpdate(std::function<void(std::optional<google::AdError>)> completed) override;
  void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<google::AdError>)> dismissed) override;
  bool CanRequestAds() const override;

  void Initialize(std::function<void(google::InitializationStatus)> completed) override;
  void LoadInterstitial(const std::string& adUnitId, const google::AdRequest& request, google::LoadCallback loaded) override;
  void LoadRewarded(const std::string& adUnitId, const google::AdRequest& request, google::LoadCallback loaded) override;
  void LoadAppOpen(const std::string& adUnitId, const google::AdRequest& request, google::LoadCallback loaded) override;
  std::shared_ptr<google::BannerView> CreateBanner(const std::string& adUnitId, google::AdPosition position) override;

  // The keywords of the last request (tests check what the adapter asks for).
  std::vector<std::string> lastKeywords() const;

 private:
  void Load(AdFormat format, const std::string& adUnitId, const google::AdRequest& request, google::LoadCallback loaded);

  SimulatedAds& m_Screen;
  SimulatedNetwork& m_Network;
  std::atomic<int> m_Consent{-1};  // -1 not known yet, 0 refused, 1 granted
  std::atomic<bool> m_Initialized{false};
  mutable std::mutex m_RequestMutex;
  std::vector<std::string> m_LastKeywords;
};

}  // namespace host::ads
