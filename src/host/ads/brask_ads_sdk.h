#pragma once
// The engine vendor's ads SDK, as the game's adapter speaks to it. A real binding and the desktop
// simulation (SimBraskAds) implement the same interface.
//
// Threads: every call is made on the main thread; listeners and callbacks are called on the SDK's
// own threads (the caller hands what it hears to the main thread). Listeners are shared, so the
// SDK may still hold one after its owner has gone.

#include <functional>
#include <memory>
#include <string>

namespace host::ads::brask {

enum class InitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT, AD_BLOCKER_DETECTED };
enum class LoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL, TIMEOUT };
enum class ShowError { NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, INVALID_ARGUMENT, NO_CONNECTION,
                       ALREADY_SHOWING, INTERNAL_ERROR, TIMEOUT };
enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };
enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };

const char* ToString(InitializationError error);
const char* ToString(LoadError error);
const char* ToString(ShowError error);
const char* ToString(ShowCompletionState state);

class InitializationListener {
 public:
  virtual ~InitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, std::string message) = 0;
};

class LoadListener {
 public:
  virtual ~LoadListener() = default;
  virtual void OnBraskAdsAdLoaded(std::string placementId) = 0;
  virtual void OnBraskAdsFailedToLoad(std::string placementId, LoadError error, std::string message) = 0;
};

class ShowListener {
 public:
  virtual ~ShowListener() = default;
  virtual void OnBraskAdsShowFailure(std::string placementId, ShowError error, std::string message) = 0;
  virtual void OnBraskAdsShowStart(std::string placementId) = 0;
  virtual void OnBraskAdsShowClick(std::string placementId) = 0;
  virtual void OnBraskAdsShowComplete(std::string placementId, ShowCompletionState state) = 0;
};

class BraskAdsSdk {
 public:
  virtual ~BraskAdsSdk() = default;
  virtual void Initialize(const std::string& gameId, bool testMode, std::shared_ptr<InitializationListener> listener) = 0;
  virtual void Load(const std::string& placementId, std::shared_ptr<LoadListener> listener) = 0;
  virtual void Show(const std::string& placementId, std::shared_ptr<ShowListener> listener) = 0;

  virtual void SetBannerPosition(BannerPosition position) = 0;
  virtual void LoadBanner(const std::string& placementId, std::function<void()> loaded,
                          std::function<void(std::string message)> failed) = 0;
  virtual void ShowBanner(const std::string& placementId) = 0;
  virtual void HideBanner() = 0;  // keeps the banner loaded
  virtual bool IsBannerLoaded() const = 0;
};

}  // namespace host::ads::brask
