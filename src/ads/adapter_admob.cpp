/*
 * Connects the ad manager to the Google Mobile Ads SDK for interstitial, rewarded, banner and
 * app-open adverts. Control runs in a chain: consent, then SDK initialisation, then a load for
 * each format that has a placement, then showing. Each SDK callback is moved to the main thread
 * and dropped if the adapter has been destroyed, so the adapter's state is changed on that thread
 * only. Interstitial, rewarded and app-open adverts are loaded anew once closed, while the banner
 * is created once, kept hidden and then shown or hidden on request.
 */
#include "ads/adapter_admob.h"

#include "ads/thread_save_executor.h"
#include "host/ads/ad_sdks.h"
#include "host/content/type_registry.h"
#include "host/core/engine.h"
#include "host/platform/application.h"

namespace Ads {

using namespace host::ads;
using google::AdError;

namespace {

std::string MessageOf(const std::optional<AdError>& error) { return error ? error->message : std::string(); }

// Runs `work(adapter)` on the main thread if the adapter still lives: what every SDK callback does.
template <typename Work>
void OnMainThread(host::Ref<AdapterAdMob> self, Work work) {
  // The reference is resolved inside the task, not when the callback arrives, because the adapter
  // can be destroyed in between. The lambda is mutable so that the work may move out what it has
  // captured.
  ThreadSaveExecutor::Execute([self, work = std::move(work)]() mutable {
    if (AdapterAdMob* adapter = self.Get()) work(*adapter);
  });
}

}  // namespace

void AdapterAdMob::Register(host::TypeRegistry& registry) {
  registry.Enum<google::AdPosition>("Ads.AdPosition", {{"Top", google::AdPosition::Top}, {"Bottom", google::AdPosition::Bottom}});
  registry.Type<AdapterAdMob>("Ads.AdapterAdMob")
      .Base<AdAdapter>()
      .Field("BannerPosition", &AdapterAdMob::BannerPosition)
      .Field("AndroidAppOpen", &AdapterAdMob::AndroidAppOpen)
      .Field("IOSAppOpen", &AdapterAdMob::IOSAppOpen)
      .Method("ShowAppOpen", &AdapterAdMob::ShowAppOpen);
}

void AdapterAdMob::Awake() { s_Instance = this; }

void AdapterAdMob::OnDestroy() {
  if (BannerView) BannerView->Destroy();
  BannerView.reset();
  // Another adapter that woke later may have replaced this one as the instance, and its entry must
  // stay.
  if (s_Instance.Get() == this) s_Instance = nullptr;
}

google::GoogleMobileAds& AdapterAdMob::Sdk() { return GoogleMobileAdsFor(*entity().engine()); }

// Interstitial, rewarded and banner requests carry the keyword; the app-open request does not.
google::AdRequest AdapterAdMob::Request(bool withKeyword) {
  google::AdRequest request;
  if (withKeyword) request.keywords.push_back(k_Keyword);
  return request;
}

const CustomPlacement& AdapterAdMob::AppOpenPlacement() const {
  return host::Application::platform() == "iOS" ? IOSAppOpen : AndroidAppOpen;
}

// Consent ------------------------------------------------------------------------------------

void AdapterAdMob::RequestConsent(std::function<void()> answered) {
  // A settled answer, even a refusal, is reused and the SDK is not asked again. Callers that
  // arrive while the question is open wait in the list and are all answered together by
  // FinishConsent.
  if (m_Consent == Consent::Allowed || m_Consent == Consent::Refused) {
    if (answered) answered();
    return;
  }
  // An empty callback is not queued, since FinishConsent calls each waiter without checking it;
  // the flow still starts.
  if (answered) m_ConsentWaiters.push_back(std::move(answered));
  if (m_Consent == Consent::Asking) return;
  m_Consent = Consent::Asking;
  Sdk().RequestConsentInfoUpdate([self = host::Ref<AdapterAdMob>(this)](std::optional<AdError> error) {
    OnMainThread(self, [error](AdapterAdMob& a) { a.OnConsentInfoUpdated(error); });
  });
}

void AdapterAdMob::OnConsentInfoUpdated(std::optional<AdError> error) {
  Event("OnConsentInfoUpdated", "ConsentError", MessageOf(error));
  // A failed update ends the flow without a form, but still goes through FinishConsent, so the
  // waiters run and the manager's walk over the adapters is not held up.
  if (error) return FinishConsent(Consent::Refused);  // no advert loads in this run
  Sdk().LoadAndShowConsentFormIfRequired([self = host::Ref<AdapterAdMob>(this)](std::optional<AdError> formError) {
    OnMainThread(self, [formError](AdapterAdMob& a) { a.OnConsentFormDismissed(formError); });
  });
}

void AdapterAdMob::OnConsentFormDismissed(std::optional<AdError> error) {
  Event("OnLoadAndShowConsentFormIfRequired", "FormError", MessageOf(error));
  // The form's error is only logged. What decides is whether the SDK now permits requests.
  FinishConsent(Sdk().CanRequestAds() ? Consent::Allowed : Consent::Refused);
}

void AdapterAdMob::FinishConsent(Consent state) {
  // The state is settled before the waiters run, so a waiter that calls RequestConsent again is
  // answered at once instead of being queued.
  m_Consent = state;
  std::vector<std::function<void()>> waiters;
  // The list is emptied first, so no waiter can run twice and nothing a waiter does can change the
  // vector being walked.
  waiters.swap(m_ConsentWaiters);
  for (auto& waiter : waiters) waiter();
}

// Initialisation -----------------------------------------------------------------------------

void AdapterAdMob::Initialize() {
  if (Initialized() || m_InitializeRequested) return;
  // Initialized() turns true only when the SDK reports back, so this flag blocks repeated calls in
  // the meantime. It also stays set when the key is missing or consent is refused, which makes
  // later calls do nothing.
  m_InitializeRequested = true;
  Event("Initialize");
  if (TurnedOffWithoutKey()) return;
  // When the manager has already collected the answer, this runs the callback immediately; when
  // Initialize is called on its own, it starts the consent flow first.
  RequestConsent([self = host::Ref<AdapterAdMob>(this)] {
    if (AdapterAdMob* a = self.Get()) a->InitializeSdk();
  });
}

void AdapterAdMob::InitializeSdk() {
  if (m_Consent != Consent::Allowed) return;  // refused, or no answer to be had: stays off
  Sdk().Initialize([self = host::Ref<AdapterAdMob>(this)](google::InitializationStatus status) {
    OnMainThread(self, [status = std::move(status)](AdapterAdMob& a) { a.OnInitialized(status); });
  });
}

void AdapterAdMob::OnInitialized(const google::InitializationStatus& status) {
  Event("OnInitialized");
  // Loading begins only from here, after the SDK has reported back, and only for formats whose
  // placement is wanted. An unwanted format keeps an empty advert and so never reports ready.
  set_Initialized(true);
  const Ads::Placements& placements = Placements();
  if (placements.wantsInterstitial()) RequestInterstitial();
  if (placements.wantsRewarded()) RequestRewardedAd();
  if (placements.wantsBanner()) RequestBanner();
  if (AppOpenPlacement().wanted()) RequestAppOpen();
  for (const auto& [adapter, state] : status) {
    if (state == 0) Event("AdapterNotReady", "Adapter", adapter);
    if (state == 1) Event("AdapterReady", "Adapter", adapter);
  }
}

// Loading ------------------------------------------------------------------------------------

namespace {

// Builds the load callback shared by the three full-screen formats; the format travels along so
// that one handler can tell them apart. The captured shared pointer keeps the advert alive until
// the main thread takes it.
google::LoadCallback LoadedOnMainThread(host::Ref<AdapterAdMob> self, AdFormat format,
                                        void (AdapterAdMob::*handler)(AdFormat, std::shared_ptr<google::FullScreenAd>,
                                                                      std::optional<AdError>)) {
  return [self, format, handler](std::shared_ptr<google::FullScreenAd> ad, std::optional<AdError> error) {
    OnMainThread(self, [format, handler, ad = std::move(ad), error](AdapterAdMob& a) mutable {
      (a.*handler)(format, std::move(ad), error);
    });
  };
}

}  // namespace

void AdapterAdMob::RequestInterstitial() {
  // The old advert is released before the new load starts, so the adapter reports not ready until
  // OnAdLoaded stores the replacement.
  if (Interstitial) Interstitial->Destroy();
  Interstitial.reset();
  Sdk().LoadInterstitial(Placements().Interstitial, Request(true),
                         LoadedOnMainThread(this, AdFormat::Interstitial, &AdapterAdMob::OnAdLoaded));
}

void AdapterAdMob::RequestRewardedAd() {
  if (RewardedAd) RewardedAd->Destroy();
  RewardedAd.reset();
  Sdk().LoadRewarded(Placements().Rewarded, Request(true),
                     LoadedOnMainThread(this, AdFormat::Rewarded, &AdapterAdMob::OnAdLoaded));
}

void AdapterAdMob::RequestAppOpen() {
  if (AppOpenAd) AppOpenAd->Destroy();
  AppOpenAd.reset();
  Sdk().LoadAppOpen(AppOpenPlacement().PlacementId, Request(false),
                    LoadedOnMainThread(this, AdFormat::AppOpen, &AdapterAdMob::OnAdLoaded));
}

void AdapterAdMob::OnAdLoaded(AdFormat format, std::shared_ptr<google::FullScreenAd> ad, std::optional<AdError> error) {
  const char* kind = format == AdFormat::Interstitial ? "Interstitial" : format == AdFormat::Rewarded ? "RewardedAd" : "AppOpenAd";
  // A missing advert counts as a failure even without an error, in which case the logged message
  // is empty. The member stays empty, so readiness remains false.
  if (!ad || error) {
    Event(fmt::format("On{}FailedToLoad", kind), "Error", MessageOf(error));
    return;
  }
  const host::Ref<AdapterAdMob> self(this);
  if (format == AdFormat::Interstitial) {
    Interstitial = ad;
    s_InterstitialLoaded = true;
    // A new advert is loaded after every showing.
    google::FullScreenEvents events;
    // Closing leads back to RequestInterstitial, which destroys the advert just shown and loads
    // the next. The rewarded branch works the same way.
    events.closed = [self] { OnMainThread(self, [](AdapterAdMob& a) { a.RequestInterstitial(); }); };
    ad->SetEvents(std::move(events));
  } else if (format == AdFormat::Rewarded) {
    RewardedAd = ad;
    s_RewardedAdLoaded = true;
    google::FullScreenEvents events;
    events.closed = [self] { OnMainThread(self, [](AdapterAdMob& a) { a.RequestRewardedAd(); }); };
    ad->SetEvents(std::move(events));
  } else {
    // No events are attached here, because ShowAppOpen sets its own just before showing.
    AppOpenAd = ad;
  }
  Event(fmt::format("On{}Loaded", kind), "MediationAdapter", ad->MediationAdapterClassName());
}

void AdapterAdMob::RequestBanner() {
  if (BannerView) BannerView->Destroy();
  BannerView = Sdk().CreateBanner(Placements().Banner, BannerPosition);
  const host::Ref<AdapterAdMob> self(this);
  const std::string adapterName = BannerView->MediationAdapterClassName();
  // The events are set before Load, so that a quick result is not missed.
  BannerView->SetEvents(
      [self, adapterName] {
        OnMainThread(self, [adapterName](AdapterAdMob& a) {
          a.Event("OnBannerAdLoaded", "MediationAdapter", adapterName);
          s_BannerLoaded = true;
          a.m_BannerReady = true;
        });
      },
      [self](AdError error) {
        OnMainThread(self, [error](AdapterAdMob& a) { a.Event("OnBannerFailedToLoad", "Error", error.message); });
      });
  BannerView->Load(Request(true));
  BannerView->Hide();  // shown only by ShowBanner
}

// Readiness and showing ------------------------------------------------------------------------

bool AdapterAdMob::IsReadyInterstitial() { return Interstitial && Interstitial->CanShowAd(); }
bool AdapterAdMob::IsReadyRewarded() { return RewardedAd && RewardedAd->CanShowAd(); }
// Readiness follows the load event rather than the existence of the view, which is created before
// anything has loaded.
bool AdapterAdMob::IsReadyBanner() { return m_BannerReady; }
bool AdapterAdMob::IsReadyAppOpen() const { return AppOpenAd && !_present; }

void AdapterAdMob::ShowInterstitial() {
  Event("ShowInterstitial");
  if (Interstitial) Interstitial->Show();
}

void AdapterAdMob::ShowRewarded(RewardReceiver callback) {
  Event("ShowRewarded");
  // Stored before Show, so that the reward callback finds a receiver to pay.
  RewardAction = std::move(callback);
  if (!RewardedAd) return;
  RewardedAd->Show([self = host::Ref<AdapterAdMob>(this)](std::string type, double amount) {
    OnMainThread(self, [type = std::move(type), amount](AdapterAdMob& a) { a.OnUserEarnedReward(type, amount); });
  });
}

void AdapterAdMob::OnUserEarnedReward(const std::string& type, double amount) {
  Event("OnRewardedAdUserEarnedReward", "Reward", type, "Amount", amount);
  // The SDK reports a double, while receivers take a float. GiveReward clears the receiver, so a
  // second report for the same showing pays nothing.
  GiveReward(type, static_cast<float>(amount));
}

void AdapterAdMob::ShowBanner() {
  Event("ShowBanner");
  if (BannerView) BannerView->Show();
}

void AdapterAdMob::HideBanner() {
  Event("HideBanner");
  if (BannerView) BannerView->Hide();
}

void AdapterAdMob::ShowAppOpen() {
  // Without a held advert, or with one already on screen, there is nothing to show.
  if (!AppOpenAd || !AppOpenAd->CanShowAd() || _present) return;
  Event("ShowAppOpen");
  const host::Ref<AdapterAdMob> self(this);
  // Replaces whatever was subscribed before, so each event is heard once however often this runs.
  AppOpenAd->SetEvents({
      .closed = [self] { OnMainThread(self, [](AdapterAdMob& a) {
                   a.Event("OnAdFullScreenContentClosed");
                   a._present = false;
                   // An app-open advert serves for one showing, so it is dropped and the next is
                   // requested at once. The flag is cleared first, which lets that next advert
                   // report ready when it arrives.
                   a.AppOpenAd.reset();
                   a.RequestAppOpen();
                 }); },
      .failed = [self](AdError error) { OnMainThread(self, [error](AdapterAdMob& a) {
                   a.Event("OnAdFullScreenContentFailed", "Error", error.message);
                   // An advert that failed to show is discarded as well, and another is loaded in
                   // its place.
                   a.AppOpenAd.reset();
                   a.RequestAppOpen();
                 }); },
      .opened = [self] { OnMainThread(self, [](AdapterAdMob& a) {
                   a.Event("OnAdFullScreenContentOpened");
                   // Set by the opened event and not by the call to Show, so it marks an advert
                   // that really came on screen.
                   a._present = true;
                 }); },
      .impression = [self] { OnMainThread(self, [](AdapterAdMob& a) { a.Event("OnAdImpressionRecorded"); }); },
      .paid = [self] { OnMainThread(self, [](AdapterAdMob& a) { a.Event("OnAdPaid"); }); },
  });
  AppOpenAd->Show();
}

}  // namespace Ads
