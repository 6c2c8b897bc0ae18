/*
 * Simulates consent, initialisation, full-screen adverts and banners, deciding outcomes from the
 * settings during the call and delivering them later through SimulatedNetwork::RunLater.
 * RequestConsentInfoUpdate must come before LoadAndShowConsentFormIfRequired, because only the
 * former reads the stored answer into m_Consent, which CanRequestAds then reports. Initialize must
 * precede a load, or the load answers with an error. A successful load hands the game a one-time
 * advert object, whose Show opens the shared overlay and turns what happens there into events.
 * Adverts and banners are shared objects that their queued callbacks keep alive.
 */
#include "host/ads/sim_google_mobile_ads.h"

#include <mutex>

#include "host/ads/simulated_ads.h"
#include "host/ads/simulated_network.h"

namespace host::ads {
namespace {

constexpr const char* k_MediationAdapter = "GoogleMobileAds.Simulated.AdapterClass";

// A loaded interstitial, rewarded or app-open advert. Its state is the main thread's; its events
// are read by the network's threads, so they sit behind a lock.
class SimFullScreenAd final : public google::FullScreenAd, public std::enable_shared_from_this<SimFullScreenAd> {
 public:
  SimFullScreenAd(SimulatedAds& screen, SimulatedNetwork& network, AdFormat format)
      : m_Screen(screen), m_Network(network), m_Format(format) {}

  AdFormat format() const override { return m_Format; }
  bool CanShowAd() const override { return !m_Shown && !m_Destroyed; }
  void SetEvents(google::FullScreenEvents events) override {
    std::lock_guard lock(m_Mutex);
    m_Events = std::move(events);
  }
  // The null handler becomes an empty std::function, so a rewarded advert shown this way reports
  // no reward.
  void Show() override { Show(nullptr); }
  void Show(std::function<void(std::string, double)> earned) override {
    if (!CanShowAd()) return;
    // Set before the outcome is known and never cleared: an advert whose showing fails is used up
    // too, and CanShowAd stays false.
    m_Shown = true;
    // Copied into the callbacks below, so the advert lives until they have run even if the game
    // drops its own pointer.
    std::shared_ptr<SimFullScreenAd> self = shared_from_this();
    const NetworkSettings& s = m_Network.settings();
    if (!s.showError.empty()) {
      // The inner lambda may capture by reference because Raise calls it before returning; the
      // outer one owns the copy of the message.
      m_Network.RunLater(0.0f, [self, error = s.showError] { self->Raise([&](auto& e) { if (e.failed) e.failed({error}); }); });
      return;
    }
    const bool rewarded = m_Format == AdFormat::Rewarded;
    const bool opened = m_Screen.OpenOverlay(
        {.network = m_Network.name(), .format = m_Format, .showSeconds = s.showSeconds,
         .closeButtonAfter = s.closeButtonAfter, .closeAt = s.closeAt},
        [self, rewarded, earned] {
          // The reward has its own callback, separate from closing, which is why the close handler
          // below ignores its argument. It is a fixed ("Reward", 1.0), sent only for the rewarded
          // format and only if a handler was given.
          if (rewarded && earned) self->m_Network.RunLater(0.0f, [earned] { earned("Reward", 1.0); });
        },
        [self](bool) { self->m_Network.RunLater(0.0f, [self] { self->Raise([](auto& e) { if (e.closed) e.closed(); }); }); });
    if (!opened) {
      m_Network.RunLater(0.0f, [self] { self->Raise([](auto& e) { if (e.failed) e.failed({"Another advert is showing."}); }); });
      return;
    }
    // The three events share one queued job so that they arrive in this order; as separate jobs
    // they could overtake each other on different network threads.
    m_Network.RunLater(0.0f, [self] {
      self->Raise([](auto& e) { if (e.opened) e.opened(); });
      self->Raise([](auto& e) { if (e.impression) e.impression(); });
      self->Raise([](auto& e) { if (e.paid) e.paid(); });
    });
  }
  // Only stops a later Show. An overlay already open stays open, and its events are still raised.
  void Destroy() override { m_Destroyed = true; }
  std::string MediationAdapterClassName() const override { return k_MediationAdapter; }

 private:
  // Calls one event with a copy of the events taken under the lock, so none runs while it is held.
  template <typename Call>
  void Raise(Call call) {
    // Calling on a copy lets a handler call SetEvents itself; with the lock held, that would lock
    // a non-recursive mutex twice.
    google::FullScreenEvents events;
    {
      std::lock_guard lock(m_Mutex);
      events = m_Events;
    }
    call(events);
  }

  SimulatedAds& m_Screen;
  SimulatedNetwork& m_Network;
  const AdFormat m_Format;
  bool m_Shown = false;  // main thread
  bool m_Destroyed = false;
  std::mutex m_Mutex;
  google::FullScreenEvents m_Events;
};

// A banner whose Load settles the outcome at once and announces it later. The screen is told only
// the network's name, not which view is speaking. The handlers are locked because network threads
// read them; the flags belong to the main thread.
class SimBannerView final : public google::BannerView, public std::enable_shared_from_this<SimBannerView> {
 public:
  SimBannerView(SimulatedAds& screen, SimulatedNetwork& network) : m_Screen(screen), m_Network(network) {}

  void SetEvents(std::function<void()> loaded, std::function<void(google::AdError)> failed) override {
    std::lock_guard lock(m_Mutex);
    m_Loaded = std::move(loaded);
    m_Failed = std::move(failed);
  }
  void Load(const google::AdRequest&) override {
    const NetworkSettings& s = m_Network.settings();
    if (s.loadTimeout) return;
    // A configured loadError fails the load without drawing a chance.
    const bool fills = s.loadError.empty() && m_Network.Chance(s.fill);
    std::string error = !s.loadError.empty() ? s.loadError : "No fill.";
    std::shared_ptr<SimBannerView> self = shared_from_this();
    m_Network.RunLater(m_Network.Uniform(s.loadSecondsMin, s.loadSecondsMax), [self, fills, error] {
      std::function<void()> loaded;
      std::function<void(google::AdError)> failed;
      {
        // The handlers are read when the answer is due, not when Load was called, so ones set in
        // between are still heard.
        std::lock_guard lock(self->m_Mutex);
        loaded = self->m_Loaded;
        failed = self->m_Failed;
      }
      if (fills && loaded) loaded();
      if (!fills && failed) failed({error});
    });
    // Written here rather than in the callback, which keeps the field on the main thread. A reload
    // that does not fill clears it again.
    m_HasAdvert = fills;
  }
  void Show() override {
    m_Visible = true;
    if (m_HasAdvert) m_Screen.ShowBanner(m_Network.name());
  }
  void Hide() override {
    m_Visible = false;
    m_Screen.HideBanner(m_Network.name());
  }
  void Destroy() override { Hide(); }
  std::string MediationAdapterClassName() const override { return k_MediationAdapter; }

 private:
  SimulatedAds& m_Screen;
  SimulatedNetwork& m_Network;
  bool m_Visible = false, m_HasAdvert = false;  // main thread
  std::mutex m_Mutex;
  std::function<void()> m_Loaded;
  std::function<void(google::AdError)> m_Failed;
};

}  // namespace

SimGoogleMobileAds::SimGoogleMobileAds(SimulatedAds& screen, SimulatedNetwork& network)
    : m_Screen(screen), m_Network(network) {}

void SimGoogleMobileAds::RequestConsentInfoUpdate(std::function<void(std::optional<google::AdError>)> completed) {
  // The consent state is settled before the callback is queued, and also when updateError is set.
  // "Not required" wins over the stored answer: with required false and "denied" stored, m_Consent
  // becomes 1. If consent is required and nothing is stored, m_Consent keeps its value, at first
  // -1.
  const ConsentSettings& c = m_Screen.config().consent;
  std::optional<google::AdError> error;
  if (!c.updateError.empty()) error = google::AdError{c.updateError};
  if (!c.required) m_Consent = 1;
  else if (const std::optional<bool> stored = ConsentDialog::StoredAnswer()) m_Consent = *stored ? 1 : 0;
  m_Network.RunLater(0.05f, [completed = std::move(completed), error] { completed(error); });
}

void SimGoogleMobileAds::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<google::AdError>)> dismissed) {
  if (m_Consent.load() != -1) {  // answered before, or not required: no form
    m_Network.RunLater(0.0f, [dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
    return;
  }
  const ConsentSettings& c = m_Screen.config().consent;
  // Stays empty for "ask" or any other text, which leaves the dialog to the player.
  std::optional<bool> scripted;
  if (c.answer == "accept") scripted = true;
  if (c.answer == "decline") scripted = false;
  m_Screen.consent().Open(
      [this, dismissed = std::move(dismissed)](bool granted) {
        // The dialog has already stored the answer by now. The state is set before `dismissed` is
        // queued, so that handler can rely on CanRequestAds. Declining is not an error: it also
        // passes nullopt.
        m_Consent = granted ? 1 : 0;
        m_Network.RunLater(0.0f, [dismissed] { dismissed(std::nullopt); });
      },
      scripted, c.answerAfter);
}

// An answer not known yet (-1) counts as no.
bool SimGoogleMobileAds::CanRequestAds() const { return m_Consent.load() == 1; }

void SimGoogleMobileAds::Initialize(std::function<void(google::InitializationStatus)> completed) {
  const NetworkSettings& s = m_Network.settings();
  if (s.initTimeout) return;
  google::InitializationStatus status = s.mediationAdapters;
  // `completed` has no error argument, so a failure shows only in the states: {"GoogleMobileAds":
  // 1} arrives as {"GoogleMobileAds": 0}. The message itself comes back from later loads.
  if (!s.initError.empty())
    for (auto& [name, state] : status) state = 0;
  else
    m_Initialized = true;
  m_Network.RunLater(s.initSeconds, [completed = std::move(completed), status] { completed(status); });
}

// The three public loads differ only in the format the advert will carry; Load does the work.
void SimGoogleMobileAds::LoadInterstitial(const std::string& id, const google::AdRequest& r, google::LoadCallback cb) {
  Load(AdFormat::Interstitial, id, r, std::move(cb));
}
void SimGoogleMobileAds::LoadRewarded(const std::string& id, const google::AdRequest& r, google::LoadCallback cb) {
  Load(AdFormat::Rewarded, id, r, std::move(cb));
}
void SimGoogleMobileAds::LoadAppOpen(const std::string& id, const google::AdRequest& r, google::LoadCallback cb) {
  Load(AdFormat::AppOpen, id, r, std::move(cb));
}

void SimGoogleMobileAds::Load(AdFormat format, const std::string& adUnitId, const google::AdRequest& request,
                              google::LoadCallback loaded) {
  {
    // Recorded before any check, so even a request that fails or is never answered shows up in
    // lastKeywords.
    std::lock_guard lock(m_RequestMutex);
    m_LastKeywords = request.keywords;
  }
  const NetworkSettings& s = m_Network.settings();
  if (s.loadTimeout) return;
  // The first reason that applies wins, and the chance is drawn last. `loaded` gets either an
  // advert or an error, never both, and must be callable because it is invoked without a check.
  std::optional<google::AdError> error;
  if (!m_Initialized) error = google::AdError{s.initError.empty() ? "The SDK is not initialised." : s.initError};
  else if (adUnitId.empty()) error = google::AdError{"Invalid ad unit id."};
  else if (!s.loadError.empty()) error = google::AdError{s.loadError};
  else if (!m_Network.Chance(s.fill)) error = google::AdError{"No fill."};
  std::shared_ptr<google::FullScreenAd> ad;
  if (!error) ad = std::make_shared<SimFullScreenAd>(m_Screen, m_Network, format);
  m_Network.RunLater(m_Network.Uniform(s.loadSecondsMin, s.loadSecondsMax),
                     [loaded = std::move(loaded), ad, error] { loaded(ad, error); });
}

std::shared_ptr<google::BannerView> SimGoogleMobileAds::CreateBanner(const std::string&, google::AdPosition) {
  // Must be created as a shared object, because its Load calls shared_from_this. The id and
  // position have no effect here.
  return std::make_shared<SimBannerView>(m_Screen, m_Network);
}

std::vector<std::string> SimGoogleMobileAds::lastKeywords() const {
  // Returns a copy made under the lock, so the caller's list does not change with the next
  // request.
  std::lock_guard lock(m_RequestMutex);
  return m_LastKeywords;
}

}  // namespace host::ads
