/*
 * Plays an ad network on the desktop: a request picks its outcome from the network's settings and
 * chance, then answers through SimulatedNetwork::RunLater rather than from inside the call, or
 * stays silent when a timeout is configured. The game initialises first, then loads a placement,
 * then shows it; Load and Show answer with an error when an earlier step is missing. A finished
 * load puts the placement in m_Loaded and Show takes it out, so one load pays for at most one
 * showing. Banners take a separate path, with a single loaded flag for the whole network.
 */
#include "host/ads/sim_brask_ads.h"

#include "host/ads/simulated_ads.h"
#include "host/ads/simulated_network.h"

namespace host::ads {

namespace brask {
const char* ToString(InitializationError error) {
  switch (error) {
    case InitializationError::UNKNOWN: return "UNKNOWN";
    case InitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case InitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case InitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler with
  // switch warnings on can point out an enumerator added without a name here.
  return "UNKNOWN";
}
const char* ToString(LoadError error) {
  switch (error) {
    case LoadError::UNKNOWN: return "UNKNOWN";
    case LoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
    case LoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case LoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case LoadError::NO_FILL: return "NO_FILL";
    case LoadError::TIMEOUT: return "TIMEOUT";
  }
  return "UNKNOWN";
}
const char* ToString(ShowError error) {
  switch (error) {
    case ShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
    case ShowError::NOT_READY: return "NOT_READY";
    case ShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
    case ShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case ShowError::NO_CONNECTION: return "NO_CONNECTION";
    case ShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
    case ShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case ShowError::TIMEOUT: return "TIMEOUT";
  }
  return "UNKNOWN";
}
const char* ToString(ShowCompletionState state) {
  switch (state) {
    case ShowCompletionState::SKIPPED: return "SKIPPED";
    case ShowCompletionState::COMPLETED: return "COMPLETED";
    case ShowCompletionState::UNKNOWN: return "UNKNOWN";
  }
  return "UNKNOWN";
}
}  // namespace brask

using namespace brask;

// Both are kept by reference and used by later calls and queued callbacks, so they must outlive
// this object.
SimBraskAds::SimBraskAds(SimulatedAds& screen, SimulatedNetwork& network) : m_Screen(screen), m_Network(network) {}

void SimBraskAds::Initialize(const std::string& gameId, bool, std::shared_ptr<InitializationListener> listener) {
  const NetworkSettings& s = m_Network.settings();
  if (!listener || s.initTimeout) return;
  if (gameId.empty()) {
    m_Network.RunLater(0.0f, [listener] { listener->OnInitializationFailed(InitializationError::INVALID_ARGUMENT, "Game ID is empty."); });
    return;
  }
  // An empty game id is answered first, so it wins over a configured initError. This failure waits
  // the full initSeconds and leaves m_Initialized untouched.
  if (!s.initError.empty()) {
    m_Network.RunLater(s.initSeconds, [listener, error = s.initError] {
      listener->OnInitializationFailed(InitializationError::INTERNAL_ERROR, error);
    });
    return;
  }
  m_Network.RunLater(s.initSeconds, [this, listener] {
    // Set before the listener hears of it, so a Load made in response finds the SDK initialised.
    m_Initialized = true;
    listener->OnInitializationComplete();
  });
}

void SimBraskAds::Load(const std::string& placementId, std::shared_ptr<LoadListener> listener) {
  const NetworkSettings& s = m_Network.settings();
  if (!listener || s.loadTimeout) return;
  // Used by the answers a network would give (filled, no fill, loadError); the two caller mistakes
  // checked below answer with a delay of 0.
  const float delay = m_Network.Uniform(s.loadSecondsMin, s.loadSecondsMax);
  if (!m_Initialized) {
    m_Network.RunLater(0.0f, [listener, placementId] {
      listener->OnBraskAdsFailedToLoad(placementId, LoadError::INITIALIZE_FAILED, "The SDK is not initialised.");
    });
  } else if (placementId.empty()) {
    m_Network.RunLater(0.0f, [listener] { listener->OnBraskAdsFailedToLoad("", LoadError::INVALID_ARGUMENT, "Empty placement id."); });
  } else if (!s.loadError.empty()) {
    m_Network.RunLater(delay, [listener, placementId, error = s.loadError] {
      listener->OnBraskAdsFailedToLoad(placementId, LoadError::INTERNAL_ERROR, error);
    });
  } else if (!m_Network.Chance(s.fill)) {
    m_Network.RunLater(delay, [listener, placementId] {
      listener->OnBraskAdsFailedToLoad(placementId, LoadError::NO_FILL, "No fill for this placement.");
    });
  } else {
    m_Network.RunLater(delay, [this, listener, placementId] {
      {
        // The placement is recorded before the listener is told, so a Show that follows the
        // callback finds it. The lock ends first, so listener code does not run while m_Mutex is
        // held.
        std::lock_guard lock(m_Mutex);
        m_Loaded.insert(placementId);
      }
      listener->OnBraskAdsAdLoaded(placementId);
    });
  }
}

void SimBraskAds::Show(const std::string& placementId, std::shared_ptr<ShowListener> listener) {
  if (!listener) return;
  const NetworkSettings& s = m_Network.settings();
  bool loaded;
  {
    std::lock_guard lock(m_Mutex);
    // Taken out before the checks below, so a showing that fails through showError or because
    // another advert is up also uses up the load, and the game must load again. The set holds a
    // placement once: two finished loads in a row still allow one showing.
    loaded = m_Loaded.erase(placementId) != 0;
  }
  // The helper may capture by reference because it is used only inside Show; the queued lambda
  // copies what it needs, since it can run after Show has returned.
  const auto fail = [&](ShowError error, std::string message) {
    m_Network.RunLater(0.0f, [listener, placementId, error, message] { listener->OnBraskAdsShowFailure(placementId, error, message); });
  };
  if (!m_Initialized) return fail(ShowError::NOT_INITIALIZED, "The SDK is not initialised.");
  if (!loaded) return fail(ShowError::NOT_READY, "Placement is not loaded.");
  if (!s.showError.empty()) return fail(ShowError::INTERNAL_ERROR, s.showError);
  // Leaving out the first letter lets both "Rewarded_Android" and "rewardedVideo" match;
  // "REWARDED" does not.
  const bool rewarded = placementId.find("ewarded") != std::string::npos;
  const bool opened = m_Screen.OpenOverlay(
      {.network = m_Network.name(), .format = rewarded ? AdFormat::Rewarded : AdFormat::Interstitial,
       .showSeconds = s.showSeconds, .closeButtonAfter = s.closeButtonAfter, .closeAt = s.closeAt},
      nullptr,
      [this, listener, placementId](bool watched) {
        // With showSeconds 5 and closeButtonAfter 3, closing after 4 seconds gives SKIPPED and
        // closing after 6 gives COMPLETED.
        const ShowCompletionState state = watched ? ShowCompletionState::COMPLETED : ShowCompletionState::SKIPPED;
        m_Network.RunLater(0.0f, [listener, placementId, state] { listener->OnBraskAdsShowComplete(placementId, state); });
      });
  if (!opened) return fail(ShowError::ALREADY_SHOWING, "Another advert is showing.");
  // Queued only once the overlay has accepted the advert, so a refused showing reports a failure
  // and no start.
  m_Network.RunLater(0.0f, [listener, placementId] { listener->OnBraskAdsShowStart(placementId); });
}

void SimBraskAds::LoadBanner(const std::string& placementId, std::function<void()> loaded,
                             std::function<void(std::string)> failed) {
  const NetworkSettings& s = m_Network.settings();
  if (s.loadTimeout) return;
  const float delay = m_Network.Uniform(s.loadSecondsMin, s.loadSecondsMax);
  // Empty means success. The first reason that applies wins, and the chance is drawn only when
  // nothing else has failed. The outcome is fixed during the call; only its announcement waits for
  // the delay.
  std::string error;
  if (!m_Initialized) error = "The SDK is not initialised.";
  else if (placementId.empty()) error = "Empty placement id.";
  else if (!s.loadError.empty()) error = s.loadError;
  else if (!m_Network.Chance(s.fill)) error = "No fill for this placement.";
  m_Network.RunLater(delay, [this, loaded = std::move(loaded), failed = std::move(failed), error] {
    if (error.empty()) {
      // Set before `loaded` runs, so IsBannerLoaded is already true when the handler hears of it.
      // A later failed load does not clear it.
      m_BannerLoaded = true;
      if (loaded) loaded();
    } else if (failed) {
      failed(error);
    }
  });
}

void SimBraskAds::ShowBanner(const std::string&) {
  // A call made before the banner has loaded is dropped, not remembered, so the game has to call
  // again after `loaded`.
  if (m_BannerLoaded) m_Screen.ShowBanner(m_Network.name());
}

void SimBraskAds::HideBanner() { m_Screen.HideBanner(m_Network.name()); }

}  // namespace host::ads
