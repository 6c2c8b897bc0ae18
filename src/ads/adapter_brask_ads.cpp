/*
 * Drives one ad network's SDK behind the common adapter interface. Initialize hands the SDK the
 * listener made in Awake, so Awake has to come first; the completion call then marks the adapter
 * initialized and starts the wanted loads. A loaded report puts the placement in m_Loaded, which
 * the interstitial and rewarded readiness tests read. Showing takes it out again, and the end of
 * the show loads the same placement anew. The banner goes another way: it has two callbacks of its
 * own, and its readiness is asked of the SDK.
 */
#include "ads/adapter_brask_ads.h"

#include <algorithm>

#include "ads/thread_save_executor.h"
#include "host/ads/ad_sdks.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"

namespace Ads {

using namespace host::ads::brask;

// What the SDK holds and calls on its threads: it keeps only a reference to the adapter and hands
// each call, with copies of its arguments, to the main thread.
class AdapterBraskAds::Listener final : public InitializationListener, public LoadListener, public ShowListener {
 public:
  explicit Listener(host::Ref<AdapterBraskAds> adapter) : m_Adapter(adapter) {}

  void OnInitializationComplete() override {
    Post([](AdapterBraskAds& a) { a.OnInitializationComplete(); });
  }
  void OnInitializationFailed(InitializationError error, std::string message) override {
    Post([error, message](AdapterBraskAds& a) { a.OnInitializationFailed(error, message); });
  }
  void OnBraskAdsAdLoaded(std::string placementId) override {
    Post([placementId](AdapterBraskAds& a) { a.OnBraskAdsAdLoaded(placementId); });
  }
  void OnBraskAdsFailedToLoad(std::string placementId, LoadError error, std::string message) override {
    Post([placementId, error, message](AdapterBraskAds& a) { a.OnBraskAdsFailedToLoad(placementId, error, message); });
  }
  void OnBraskAdsShowFailure(std::string placementId, ShowError error, std::string message) override {
    Post([placementId, error, message](AdapterBraskAds& a) { a.OnBraskAdsShowFailure(placementId, error, message); });
  }
  void OnBraskAdsShowStart(std::string placementId) override {
    Post([placementId](AdapterBraskAds& a) { a.OnBraskAdsShowStart(placementId); });
  }
  void OnBraskAdsShowClick(std::string placementId) override {
    Post([placementId](AdapterBraskAds& a) { a.OnBraskAdsShowClick(placementId); });
  }
  void OnBraskAdsShowComplete(std::string placementId, ShowCompletionState state) override {
    Post([placementId, state](AdapterBraskAds& a) { a.OnBraskAdsShowComplete(placementId, state); });
  }

 private:
  // The work receives the adapter as an argument only when it runs, so the SDK's thread copies the
  // reference and never looks behind it. If the reference gives null by then, the call is dropped
  // without a log line.
  template <typename Work>
  void Post(Work work) const {
    ThreadSaveExecutor::Execute([adapter = m_Adapter, work = std::move(work)] {
      if (AdapterBraskAds* a = adapter.Get()) work(*a);
    });
  }
  const host::Ref<AdapterBraskAds> m_Adapter;  // read only, never dereferenced off the main thread
};

void AdapterBraskAds::Register(host::TypeRegistry& registry) {
  // The enum is spelt out in full as the template argument because plain BannerPosition would find
  // the class's field of that name. Before a :: the language looks only for types and namespaces,
  // so the values in the list can use the short form.
  registry.Enum<host::ads::brask::BannerPosition>("Ads.BraskBannerPosition",
                                {{"TOP_LEFT", BannerPosition::TOP_LEFT}, {"TOP_CENTER", BannerPosition::TOP_CENTER},
                                 {"TOP_RIGHT", BannerPosition::TOP_RIGHT}, {"BOTTOM_LEFT", BannerPosition::BOTTOM_LEFT},
                                 {"BOTTOM_CENTER", BannerPosition::BOTTOM_CENTER},
                                 {"BOTTOM_RIGHT", BannerPosition::BOTTOM_RIGHT}, {"CENTER", BannerPosition::CENTER}});
  registry.Type<AdapterBraskAds>("Ads.AdapterBraskAds")
      .Base<AdAdapter>()
      .Field("BannerPosition", &AdapterBraskAds::BannerPosition);
}

void AdapterBraskAds::Awake() {
  s_Instance = this;
  // The listener gets a Ref and not a raw pointer, so a call that arrives late can find out that
  // the adapter has gone.
  m_Listener = std::make_shared<Listener>(host::Ref<AdapterBraskAds>(this));
}

void AdapterBraskAds::OnDestroy() {
  // Another adapter's Awake may have taken over s_Instance since; clearing it without the test
  // would lose that one.
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

// Looked up through the entity's engine at each use, so the adapter keeps no pointer to the SDK.
BraskAdsSdk& AdapterBraskAds::Sdk() { return host::ads::BraskAdsFor(*entity().engine()); }

void AdapterBraskAds::Initialize() {
  // Initialized() is still false while the SDK is starting, so the second flag is what stops a
  // repeated call in that time. It is set before the key test, so an adapter without a key logs
  // and tests only once.
  if (Initialized() || m_InitializeRequested) return;
  m_InitializeRequested = true;
  Event("Initialize");
  if (TurnedOffWithoutKey()) return;
  Sdk().Initialize(Key(), false, m_Listener);
}

void AdapterBraskAds::OnInitializationComplete() {
  Event("OnInitializationComplete");
  set_Initialized(true);
  const Ads::Placements& placements = Placements();
  if (placements.wantsInterstitial()) Load(placements.Interstitial);
  if (placements.wantsRewarded()) Load(placements.Rewarded);
  if (placements.wantsBanner()) {
    // The position is passed on only here, ahead of the load; changing the field later does not
    // reach the SDK.
    Sdk().SetBannerPosition(BannerPosition);
    // The banner callbacks do not pass through Listener, so they carry their own Ref and make the
    // same hop to the main thread with the same null test. They only log: IsReadyBanner does not
    // depend on them.
    const host::Ref<AdapterBraskAds> self(this);
    Sdk().LoadBanner(
        placements.Banner,
        [self] {
          ThreadSaveExecutor::Execute([self] { if (AdapterBraskAds* a = self.Get()) a->Event("BannerLoaded"); });
        },
        [self](std::string message) {
          ThreadSaveExecutor::Execute([self, message] {
            if (AdapterBraskAds* a = self.Get()) a->Event("BannerNotLoaded", "Error", message);
          });
        });
  }
}

void AdapterBraskAds::OnInitializationFailed(InitializationError error, const std::string& message) {
  Event("OnInitializationFailed", "Error", host::ads::brask::ToString(error), "Message", message);
}

void AdapterBraskAds::Load(const std::string& placementId) { Sdk().Load(placementId, m_Listener); }

void AdapterBraskAds::OnBraskAdsAdLoaded(const std::string& placementId) {
  Event("OnBraskAdsAdLoaded", "PlacementId", placementId);
  m_Loaded.push_back(placementId);
}

void AdapterBraskAds::OnBraskAdsFailedToLoad(const std::string&, LoadError error, const std::string& message) {
  Event("OnBraskAdsFailedToLoad", "Error", host::ads::brask::ToString(error), "Message", message);
}

bool AdapterBraskAds::IsLoaded(const std::string& placementId) const {
  // The empty test keeps a kind with no identifier from ever counting as ready.
  return !placementId.empty() && std::find(m_Loaded.begin(), m_Loaded.end(), placementId) != m_Loaded.end();
}

bool AdapterBraskAds::IsReadyInterstitial() { return IsLoaded(Placements().Interstitial); }
bool AdapterBraskAds::IsReadyRewarded() { return IsLoaded(Placements().Rewarded); }
// The SDK is asked only after initialization has completed; before that the answer is false
// without touching it.
bool AdapterBraskAds::IsReadyBanner() { return Initialized() && Sdk().IsBannerLoaded(); }

// A placement being shown is no longer ready, from the call on: the show start comes later from
// the SDK's thread, and a second show meanwhile would hand the first advert's reward to another
// receiver.
void AdapterBraskAds::Forget(const std::string& placementId) {
  // Removes one entry and does nothing when there is none, so the second call from
  // OnBraskAdsShowStart does no harm. With m_Loaded holding A and B, showing B leaves A; the show
  // start for B then finds nothing to remove.
  if (auto it = std::find(m_Loaded.begin(), m_Loaded.end(), placementId); it != m_Loaded.end()) m_Loaded.erase(it);
}

void AdapterBraskAds::ShowInterstitial() {
  Event("ShowInterstitial");
  Forget(Placements().Interstitial);
  Sdk().Show(Placements().Interstitial, m_Listener);
}

void AdapterBraskAds::ShowRewarded(RewardReceiver callback) {
  Event("ShowRewarded");
  // Show takes no receiver, so it is kept here before the show begins, until the completion call.
  // A new call replaces the receiver of the one before.
  RewardAction = std::move(callback);
  Forget(Placements().Rewarded);
  Sdk().Show(Placements().Rewarded, m_Listener);
}

void AdapterBraskAds::ShowBanner() {
  Event("ShowBanner");
  Sdk().ShowBanner(Placements().Banner);
}

void AdapterBraskAds::HideBanner() {
  Event("HideBanner");
  Sdk().HideBanner();
}

void AdapterBraskAds::OnBraskAdsShowStart(const std::string& placementId) {
  Event("OnBraskAdsShowStart", "PlacementId", placementId);
  Forget(placementId);
}

void AdapterBraskAds::OnBraskAdsShowClick(const std::string& placementId) {
  Event("OnBraskAdsShowClick", "PlacementId", placementId);
}

void AdapterBraskAds::OnBraskAdsShowFailure(const std::string&, ShowError error, const std::string& message) {
  Event("OnBraskAdsShowFailure", "Error", host::ads::brask::ToString(error), "Message", message);
}

void AdapterBraskAds::OnBraskAdsShowComplete(const std::string& placementId, ShowCompletionState state) {
  Event("OnBraskAdsShowComplete", "PlacementId", placementId, "State", host::ads::brask::ToString(state));
  // Interstitials complete through this same call, so the placement must match as well as the
  // state; a rewarded advert that ends in another state earns nothing. The SDK's call brings no
  // reward type or amount, hence the empty type and the fixed 1.
  if (placementId == Placements().Rewarded && state == ShowCompletionState::COMPLETED) GiveReward("", 1.0f);
  // Done for every completion state, rewarded or not, so that the placement can become ready
  // again.
  Load(placementId);
}

}  // namespace Ads
