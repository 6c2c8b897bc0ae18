/*
 * Drives a list of ad network adapters from one surviving instance. Initialize first walks the
 * list for consent, one adapter at a time, and only after the last answer initialises them all.
 * Each show call sorts the live adapters by the waterfall of that kind, uses the first that
 * reports ready and returns its provider name. The banner also remembers its adapter, so that it
 * can be hidden later or when another network takes over.
 */
#include "ads/ad_manager.h"

#include <algorithm>
#include <memory>

#include "ads/thread_save_executor.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"

void AdManager::Register(host::TypeRegistry& registry) {
  registry.Type<AdManager>("AdManager")
      .Base<host::Behaviour>()
      .Field("UseBraskAds", &AdManager::UseBraskAds)
      .Field("UseAdMob", &AdManager::UseAdMob)
      .Field("UseIronSource", &AdManager::UseIronSource)
      .Field("UseLevelPlay", &AdManager::UseLevelPlay)
      .Field("UseVungle", &AdManager::UseVungle)
      .Field("UseYandexAds", &AdManager::UseYandexAds)
      .Field("Adapters", &AdManager::Adapters)
      .Field("AutoInitialize", &AdManager::AutoInitialize)
      .Field("UseRemoteWaterfall", &AdManager::UseRemoteWaterfall)
      .Field("FetchRemoteConfig", &AdManager::FetchRemoteConfig)
      .Field("WaterfallInterstitial", &AdManager::WaterfallInterstitial)
      .Field("WaterfallRewarded", &AdManager::WaterfallRewarded)
      .Field("WaterfallBanner", &AdManager::WaterfallBanner)
      .Method("Initialize", &AdManager::Initialize)
      .Method("HideBanner", &AdManager::HideBanner);
}

void AdManager::Awake() {
  if (Instance() != nullptr) {
    // The entity lives until the end of the frame, so Start and Initialize can still be called on
    // it; this flag makes them do nothing.
    m_Duplicate = true;
    host::Destroy(&entity());
    return;
  }
  s_Instance = this;
  if (host::Engine* engine = entity().engine()) {
    engine->MarkSurviveSceneLoads(entity());
    ThreadSaveExecutor::EnsureInstance(*engine);
  }
}

void AdManager::Start() {
  if (!m_Duplicate && AutoInitialize) Initialize();
}

void AdManager::OnDestroy() {
  // A duplicate is destroyed too, and must not clear the reference to the manager that won.
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

void AdManager::Initialize() {
  if (m_Duplicate) return;
  Event("Initialize");
  switch (m_ConsentState) {
    case ConsentState::NotAsked:
      // Set before the walk, because adapters that answer at once can bring the state to Answered
      // before AskConsentFrom returns.
      m_ConsentState = ConsentState::Asking;
      AskConsentFrom(0);
      break;
    case ConsentState::Asking: break;  // the adapters initialise once consent has its answer
    case ConsentState::Answered: InitializeAdapters(); break;  // each ignores it once initialised
  }
}

void AdManager::AskConsentFrom(std::size_t index) {
  for (; index < Adapters.size(); ++index) {
    Ads::AdAdapter* adapter = Adapters[index].Get();
    if (adapter == nullptr) continue;
    // An adapter may answer inside the call (the walk goes on here) or later (the walk goes on from
    // its answer).
    struct Call {
      bool returned = false, answeredInside = false;
    };
    // Shared with the callback, which may run long after this loop has returned. The two flags
    // tell an answer given inside the call from a later one. With three adapters where only the
    // second answers late, the loop passes index 0, returns at index 1, and that answer calls
    // AskConsentFrom(2), which finishes the walk. Immediate answers continue the loop instead of
    // nesting calls.
    auto call = std::make_shared<Call>();
    host::Ref<AdManager> self(this);
    adapter->RequestConsent([self, index, call] {
      if (!call->returned) {
        call->answeredInside = true;
        return;
      }
      if (AdManager* manager = self.Get()) manager->AskConsentFrom(index + 1);
    });
    call->returned = true;
    // The state stays Asking here, so a further Initialize does not start a second walk.
    if (!call->answeredInside) return;
  }
  // Reached when the last adapter has answered, or directly when the list is empty or holds no
  // live adapter.
  m_ConsentState = ConsentState::Answered;
  InitializeAdapters();
}

void AdManager::InitializeAdapters() {
  for (const auto& ref : Adapters)
    if (Ads::AdAdapter* adapter = ref.Get()) adapter->Initialize();
}

bool AdManager::IsReadyInterstitial() {
  return std::ranges::any_of(Adapters, [](const auto& a) { return a && a->IsReadyInterstitial(); });
}
bool AdManager::IsReadyRewarded() {
  return std::ranges::any_of(Adapters, [](const auto& a) { return a && a->IsReadyRewarded(); });
}
bool AdManager::IsReadyBanner() {
  return std::ranges::any_of(Adapters, [](const auto& a) { return a && a->IsReadyBanner(); });
}

std::vector<Ads::AdAdapter*> AdManager::OrderAdapters(const std::vector<std::string>& waterfall) const {
  struct Keyed {
    std::size_t key;
    Ads::AdAdapter* adapter;
  };
  std::vector<Keyed> keyed;
  for (const auto& ref : Adapters) {
    Ads::AdAdapter* adapter = ref.Get();
    if (adapter == nullptr) continue;
    const std::string name = adapter->ProviderName();
    // An adapter without a provider name counts as absent from the waterfall.
    const auto it = name.empty() ? waterfall.end() : std::find(waterfall.begin(), waterfall.end(), name);
    // An unlisted adapter is tried late, not left out. With the waterfall AdMob, IronSource and
    // adapters configured as Vungle, IronSource, AdMob, the keys are 999, 1 and 0, giving AdMob,
    // IronSource, Vungle.
    keyed.push_back({it == waterfall.end() ? 999 : static_cast<std::size_t>(it - waterfall.begin()), adapter});
  }
  std::ranges::stable_sort(keyed, {}, &Keyed::key);
  std::vector<Ads::AdAdapter*> ordered;
  ordered.reserve(keyed.size());
  for (const Keyed& k : keyed) ordered.push_back(k.adapter);
  return ordered;
}

std::optional<std::string> AdManager::ShowInterstitial() {
  for (Ads::AdAdapter* adapter : OrderAdapters(WaterfallInterstitial)) {
    if (!adapter->IsReadyInterstitial()) continue;
    const std::string provider = adapter->ProviderName();
    Event("ShowInterstitial", "Provider", provider);
    adapter->ShowInterstitial();
    return provider;
  }
  Warning("Interstitial not ready.");
  return std::nullopt;
}

std::optional<std::string> AdManager::ShowRewarded(std::function<void()> callback) {
  // Wraps the plain callback as a full receiver that drops the provider, reward and amount. The
  // wrapper itself is never empty, so an empty callback has to be checked inside it.
  return ShowRewarded(RewardCallback([callback = std::move(callback)](std::string, std::string, float) {
    if (callback) callback();
  }));
}

std::optional<std::string> AdManager::ShowRewarded(RewardCallback callback) {
  for (Ads::AdAdapter* adapter : OrderAdapters(WaterfallRewarded)) {
    if (!adapter->IsReadyRewarded()) continue;
    const std::string provider = adapter->ProviderName();
    Event("AdManager.ShowRewarded", "Provider", provider);
    // Moving inside the loop is sound because the function returns straight after. If no adapter
    // is ready, the callback is dropped without being called.
    adapter->ShowRewarded(std::move(callback));
    return provider;
  }
  Warning("Rewarded not ready.");
  return std::nullopt;
}

std::optional<std::string> AdManager::ShowBanner() {
  Ads::AdAdapter* chosen = nullptr;
  for (Ads::AdAdapter* adapter : OrderAdapters(WaterfallBanner))
    if (adapter->IsReadyBanner()) {
      chosen = adapter;
      break;
    }
  // The old network's banner is hidden before the new one is shown, so the two do not overlap. It
  // is also hidden when no adapter is ready now, but not when the same adapter is chosen again.
  if (Ads::AdAdapter* previous = m_BannerAdapter.Get(); previous != nullptr && previous != chosen) previous->HideBanner();
  m_BannerAdapter = chosen;
  if (chosen == nullptr) {
    Warning("Banner not ready.");
    return std::nullopt;
  }
  const std::string provider = chosen->ProviderName();
  Event("ShowBanner", "Provider", provider);
  chosen->ShowBanner();
  return provider;
}

void AdManager::HideBanner() {
  // The adapter stays remembered after hiding, so bannerAdapter() still returns it.
  if (Ads::AdAdapter* adapter = m_BannerAdapter.Get()) adapter->HideBanner();
}
