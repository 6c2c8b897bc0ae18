#pragma once
// The Google Mobile Ads SDK and its user-consent API, as the game's adapter speaks to them. A real
// binding and the desktop simulation (SimGoogleMobileAds) implement the same interface.
//
// Threads: every call is made on the main thread. Every callback and event comes on one of the
// SDK's own threads, at any time after the call (the caller hands what it hears to the main
// thread). Events of an advert are set with SetEvents before it is shown.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/ads/ad_overlay.h"

namespace host::ads::google {

struct AdRequest {
  std::vector<std::string> keywords;
};

struct AdError {
  std::string message;
};

// Mediation adapter name → state (0 not ready, 1 ready).
using InitializationStatus = std::map<std::string, int>;

enum class AdPosition { Top, Bottom };

struct FullScreenEvents {
  std::function<void()> closed;
  std::function<void(AdError)> failed;
  std::function<void()> opened;
  std::function<void()> impression;
  std::function<void()> paid;
};

// An interstitial, rewarded or app-open advert that has loaded.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  virtual AdFormat format() const = 0;
  virtual bool CanShowAd() const = 0;
  virtual void SetEvents(FullScreenEvents events) = 0;
  virtual void Show() = 0;
  // Rewarded: `earned` hears (reward type, amount) once the user has earned the reward.
  virtual void Show(std::function<void(std::string type, double amount)> earned) = 0;
  virtual void Destroy() = 0;
  virtual std::string MediationAdapterClassName() const = 0;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetEvents(std::function<void()> loaded, std::function<void(AdError)> loadFailed) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual std::string MediationAdapterClassName() const = 0;
};

using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class GoogleMobileAds {
 public:
  virtual ~GoogleMobileAds() = default;

  // Consent
  virtual void RequestConsentInfoUpdate(std::function<void(std::optional<AdError>)> completed) = 0;
  virtual void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdError>)> dismissed) = 0;
  virtual bool CanRequestAds() const = 0;

  // Adverts
  virtual void Initialize(std::function<void(InitializationStatus)> completed) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request, LoadCallback loaded) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request, LoadCallback loaded) = 0;
  virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request, LoadCallback loaded) = 0;
  // A standard-size (320 x 50) banner at `position`.
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdPosition position) = 0;
};

}  // namespace host::ads::google
