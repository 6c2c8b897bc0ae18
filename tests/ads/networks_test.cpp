// The two adapters over the simulated networks, whose callbacks come on their own threads with
// jitter: rewards reach the main thread exactly once, a closed-early advert pays nothing, the
// showings reload their kind, consent comes before any network starts and is asked once per device,
// and what the networks do wrong (no key, no fill, no banner placement) leaves the adapter unready.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/adapter_admob.h"
#include "ads/adapter_brask_ads.h"
#include "ads_fixture.h"
#include "host/ads/sim_google_mobile_ads.h"
#include "host/ui/button.h"

namespace {

// Holds both adapters, their manager and a record of the rewards heard, so that a test can show an
// advert in one step and judge the outcome many frames later.
class NetworksTest : public ads_testing::AdsTest {
 protected:
  // The game's set-up: [BraskAds, AdMob] under one manager that initialises before the first frame.
  void MakeAds(bool banner = true) {
    // Nothing steps in here. A test can therefore still change a key or a placement after MakeAds,
    // as long as it does so before its first step.
    host::Entity& e = engine->CreateEntity("Ads");
    brask = &e.AddComponent<Ads::AdapterBraskAds>();
    brask->AndroidKey = "5212345";
    // An empty Banner string stands for having no banner placement.
    brask->AndroidPlacements = {.Interstitial = "Interstitial_Android", .Rewarded = "Rewarded_Android",
                                .Banner = banner ? "Banner_Android" : ""};
    admob = &e.AddComponent<Ads::AdapterAdMob>();
    admob->AndroidKey = "ca-app-pub-3940256099942544~3347511713";
    admob->AndroidPlacements = {.Interstitial = "ca-app-pub-3940256099942544/1033173712",
                                .Rewarded = "ca-app-pub-3940256099942544/5224354917",
                                .Banner = banner ? "ca-app-pub-3940256099942544/6300978111" : ""};
    manager = &e.AddComponent<AdManager>();
    // The manager reaches the adapters through this list of plain pointers; the adapters
    // themselves are components of the same entity.
    manager->Adapters = {brask, admob};
  }

  // Shows a rewarded advert and counts what the receiver hears, and on which thread.
  void ShowRewarded() {
    // Captured by value below, since the reward arrives long after this function has returned.
    const std::thread::id mainThread = std::this_thread::get_id();
    // The explicit RewardCallback picks the overload that receives the provider, as ShowRewarded
    // also accepts a callable without arguments. The result names the provider that showed the
    // advert, or is empty if none could.
    shownBy = manager->ShowRewarded(AdManager::RewardCallback([this, mainThread](std::string provider, std::string, float) {
      // One entry per call, so the vector shows who paid and also how often.
      rewards.push_back(provider);
      if (std::this_thread::get_id() != mainThread) ++offMainThread;
    }));
  }

  bool Has(const std::string& line) const { return log.Contains(line); }
  // Streamed into the assertions, so that a timeout prints what the adapters logged up to then.
  std::string Lines() const { return ::testing::PrintToString(log.texts()); }

  // The components belong to the engine's entity. They go when the engine is reset, and MakeAds
  // must then run again before these pointers are used.
  Ads::AdapterBraskAds* brask = nullptr;
  Ads::AdapterAdMob* admob = nullptr;
  AdManager* manager = nullptr;
  std::optional<std::string> shownBy;
  std::vector<std::string> rewards;
  int offMainThread = 0;
};

// One network fills and the other does not, so the test knows which one shows.
struct NetworkCase {
  std::string_view name;
  std::string_view provider;  // the one that fills
};

// Runs each scenario once per network, with the other one refusing to fill.
class RewardedOnEachNetwork : public NetworksTest, public ::testing::WithParamInterface<NetworkCase> {
 protected:
  // The argument is a fragment of JSON members that is spliced into both networks' settings, so
  // the timing is the same whichever fills. The configuration is set before MakeAds creates the
  // adapters.
  void Configure(std::string_view showing) {
    const bool admobFills = GetParam().provider == "AdMob";
    // Free-running threads: the callbacks race the frames, as on a phone.
    UseAds(fmt::format(R"({{"seed": 11, "lockstep": false, "consent": {{"answer": "accept", "answerAfter": 0.1}},
      "networks": {{"AdMob": {{"fill": {}, "jitter": 0.2, "workerThreads": 4, {}}},
                   "BraskAds": {{"fill": {}, "jitter": 0.2, "workerThreads": 4, {}}}}}}})",
                       admobFills ? 1 : 0, showing, admobFills ? 0 : 1, showing));
    MakeAds();
  }
};

// The advert counts as watched after 0.5 s and the scripted user closes it at 0.7 s, so the reward
// has been earned by then.
TEST_P(RewardedOnEachNetwork, AWatchedAdvertPaysOnceOnTheMainThreadAndLoadsTheNext) {
  Configure(R"("showSeconds": 0.5, "closeButtonAfter": 0.2, "closeAt": 0.7)");
  ASSERT_TRUE(StepUntil([&] { return manager->IsReadyRewarded(); })) << Lines();
  ShowRewarded();
  ASSERT_EQ(shownBy, GetParam().provider);
  EXPECT_FALSE(manager->IsReadyRewarded());  // its one advert is on screen
  // Waits for both the closing and the next load. The overlay alone could be gone before the new
  // advert has arrived.
  ASSERT_TRUE(StepUntil([&] { return ads().overlay() == nullptr && manager->IsReadyRewarded(); })) << Lines();
  // Lets late callbacks come in before counting, so that a second payment for the same advert
  // would still be seen.
  Settle();
  EXPECT_EQ(rewards, std::vector<std::string>{std::string(GetParam().provider)});
  EXPECT_EQ(offMainThread, 0);
}

// The user closes at 0.3 s, after the button appears at 0.2 s but well before the 2 s are over.
TEST_P(RewardedOnEachNetwork, AnAdvertClosedEarlyPaysNothingAndLoadsTheNext) {
  Configure(R"("showSeconds": 2.0, "closeButtonAfter": 0.2, "closeAt": 0.3)");
  ASSERT_TRUE(StepUntil([&] { return manager->IsReadyRewarded(); })) << Lines();
  ShowRewarded();
  ASSERT_EQ(shownBy, GetParam().provider);
  ASSERT_TRUE(StepUntil([&] { return ads().overlay() == nullptr && manager->IsReadyRewarded(); })) << Lines();
  // An empty list proves little until the networks are quiet, because a wrong payment could still
  // be on its way.
  Settle();
  EXPECT_TRUE(rewards.empty());
  // The networks report an early close differently: BraskAds sends a completion with the state
  // SKIPPED, while for AdMob the sign is that the earned-reward line is absent.
  if (GetParam().provider == "BraskAds")
    EXPECT_TRUE(Has("AdapterBraskAds.OnBraskAdsShowComplete: PlacementId=Rewarded_Android, State=SKIPPED")) << Lines();
  else
    EXPECT_FALSE(Has("AdapterAdMob.OnRewardedAdUserEarnedReward: Reward=Reward, Amount=1")) << Lines();
}

INSTANTIATE_TEST_SUITE_P(Table, RewardedOnEachNetwork,
                         ::testing::Values(NetworkCase{"AdMob", "AdMob"}, NetworkCase{"BraskAds", "BraskAds"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworksTest, AdMobLogsItsWayFromConsentToLoadedAdverts) {
  MakeAds();
  // All three kinds must be ready first, because the lines below include one load message for
  // each.
  ASSERT_TRUE(StepUntil([&] { return admob->IsReadyInterstitial() && admob->IsReadyRewarded() && admob->IsReadyBanner(); }))
      << Lines();
  for (const char* line : {"AdManager.Initialize", "AdapterAdMob.OnConsentInfoUpdated: ConsentError=",
                           "AdapterAdMob.OnLoadAndShowConsentFormIfRequired: FormError=", "AdapterAdMob.Initialize",
                           "AdapterAdMob.OnInitialized", "AdapterAdMob.AdapterReady: Adapter=GoogleMobileAds",
                           "AdapterAdMob.OnInterstitialLoaded: MediationAdapter=GoogleMobileAds.Simulated.AdapterClass",
                           "AdapterAdMob.OnRewardedAdLoaded: MediationAdapter=GoogleMobileAds.Simulated.AdapterClass",
                           "AdapterAdMob.OnBannerAdLoaded: MediationAdapter=GoogleMobileAds.Simulated.AdapterClass"})
    EXPECT_TRUE(Has(line)) << line << "\n" << Lines();
  // The adapter works against the interface; the cast reaches the simulated class, which remembers
  // the keywords of the last request.
  EXPECT_EQ(static_cast<host::ads::SimGoogleMobileAds&>(ads().google()).lastKeywords(),
            std::vector<std::string>{Ads::AdapterAdMob::k_Keyword});
}

TEST_F(NetworksTest, ConsentIsAnsweredBeforeAnyNetworkStartsAndIsAskedOncePerDevice) {
  // Replaces the fixture's automatic acceptance, so the dialog stays open until the test presses a
  // button.
  UseAds(R"({"consent": {"answer": "ask"}})");
  MakeAds();
  ASSERT_TRUE(StepUntil([&] { return ads().consent().isOpen(); })) << Lines();
  // A full second with the dialog open gives either network ample time to start if it did not wait
  // for the answer.
  StepSeconds(1.0f);
  EXPECT_FALSE(Has("AdapterBraskAds.Initialize")) << Lines();
  EXPECT_FALSE(Has("AdapterAdMob.Initialize")) << Lines();
  // The player presses Accept on the dialog.
  host::Entity* accept = engine->Find("AdScreen/Consent/Panel/Accept");
  ASSERT_NE(accept, nullptr);
  accept->GetComponent<host::Button>()->OnSubmit();
  // Both adapters must have started before the order of their log lines is compared.
  ASSERT_TRUE(StepUntil([&] { return manager->IsReadyRewarded() && admob->Initialized() && brask->Initialized(); })) << Lines();
  const auto texts = log.texts();
  // Gives the position of the first matching line, so a smaller number means logged earlier.
  const auto at = [&](const std::string& line) { return std::find(texts.begin(), texts.end(), line) - texts.begin(); };
  EXPECT_LT(at("AdapterAdMob.OnLoadAndShowConsentFormIfRequired: FormError="), at("AdapterBraskAds.Initialize"));
  EXPECT_EQ(host::ads::ConsentDialog::StoredAnswer(), true);

  // The next start finds the answer and shows no dialog.
  engine.reset();
  log.Clear();
  engine = std::make_unique<host::Engine>();
  MakeAds();
  // The configuration still says ask. AdMob can therefore get this far, with nobody pressing a
  // button, only by using the stored answer.
  ASSERT_TRUE(StepUntil([&] { return admob->Initialized(); })) << Lines();
  EXPECT_FALSE(ads().consent().isOpen());
}

TEST_F(NetworksTest, DeclinedConsentLeavesAdMobOffAndTheOtherNetworkServes) {
  UseAds(R"({"consent": {"answer": "decline", "answerAfter": 0.1}})");
  MakeAds();
  ASSERT_TRUE(StepUntil([&] { return brask->IsReadyRewarded(); })) << Lines();
  // Gives AdMob time to start wrongly before the test states that it did not.
  Settle();
  EXPECT_FALSE(admob->Initialized());
  EXPECT_FALSE(Has("AdapterAdMob.OnInitialized"));
  // A refusal stops one network, not the adverts: the manager still finds an adapter that can
  // show.
  ShowRewarded();
  EXPECT_EQ(shownBy, "BraskAds");
}

TEST_F(NetworksTest, AnEmptyKeyTurnsTheAdapterOffWithALogLine) {
  MakeAds();
  // Cleared after MakeAds but before the first step, so initialisation already finds it empty.
  brask->AndroidKey.clear();
  Settle();
  EXPECT_TRUE(Has("AdapterBraskAds.Disabled: Reason=no application key for Android")) << Lines();
  EXPECT_FALSE(brask->Initialized());
  EXPECT_FALSE(brask->IsReadyRewarded() || brask->IsReadyInterstitial() || brask->IsReadyBanner());
}

TEST_F(NetworksTest, NoBannerPlacementMeansNoBannerAndASecondInitializeDoesNothing) {
  MakeAds(false);
  // Both adapters have to start even without a banner, since the missing placement concerns that
  // one kind.
  ASSERT_TRUE(StepUntil([&] { return admob->Initialized() && brask->Initialized(); })) << Lines();
  Settle();
  EXPECT_FALSE(manager->IsReadyBanner());
  // With the log emptied and the networks settled, any line from here on could only come from the
  // repeated Initialize calls.
  log.Clear();
  admob->Initialize();
  brask->Initialize();
  Settle();
  EXPECT_TRUE(log.texts().empty()) << Lines();
}

TEST_F(NetworksTest, ACompletedVendorInterstitialPaysNothingAndReloads) {
  // AdMob never fills, so the interstitial must come from BraskAds. It is closed at 0.4 s, after
  // its 0.3 s have run, and so ends as completed.
  UseAds(R"({"consent": {"answer": "accept", "answerAfter": 0.1},
             "networks": {"AdMob": {"fill": 0}, "BraskAds": {"showSeconds": 0.3, "closeButtonAfter": 0.1, "closeAt": 0.4}}})");
  MakeAds();
  ASSERT_TRUE(StepUntil([&] { return manager->IsReadyInterstitial(); })) << Lines();
  int interstitials = 0;
  // Hooked straight onto the adapter, so that a payment for an interstitial would be counted even
  // though no reward callback was passed to the manager.
  brask->RewardAction = [&](std::string, std::string, float) { ++interstitials; };  // must stay unpaid
  EXPECT_EQ(manager->ShowInterstitial(), "BraskAds");
  ASSERT_TRUE(StepUntil([&] { return Has("AdapterBraskAds.OnBraskAdsShowComplete: PlacementId=Interstitial_Android, State=COMPLETED"); }))
      << Lines();
  // Becoming ready again after the showing is the evidence of the reload.
  ASSERT_TRUE(StepUntil([&] { return manager->IsReadyInterstitial(); })) << Lines();
  EXPECT_EQ(interstitials, 0);
  EXPECT_TRUE(Has("AdapterAdMob.OnInterstitialFailedToLoad: Error=No fill.")) << Lines();
}

TEST_F(NetworksTest, AppOpenShowsOnlyAHeldAdvertOnceAndLoadsTheNextWhenClosed) {
  UseAds(R"({"consent": {"answer": "accept", "answerAfter": 0.1},
             "networks": {"AdMob": {"showSeconds": 0.3, "closeButtonAfter": 0.1, "closeAt": 0.4}}})");
  MakeAds();
  // Switched on before the first step, in time for the adapter's start.
  admob->AndroidAppOpen = {.Load = true, .PlacementId = "ca-app-pub-3940256099942544/9257395921"};
  admob->ShowAppOpen();  // nothing held yet: nothing happens
  EXPECT_FALSE(Has("AdapterAdMob.ShowAppOpen"));
  ASSERT_TRUE(StepUntil([&] { return admob->IsReadyAppOpen(); })) << Lines();
  admob->ShowAppOpen();
  // Made without a step in between, so the first advert is still up. The count of one ShowAppOpen
  // line below shows that this call was ignored.
  admob->ShowAppOpen();  // already showing
  ASSERT_TRUE(StepUntil([&] { return Has("AdapterAdMob.OnAdFullScreenContentClosed"); })) << Lines();
  ASSERT_TRUE(StepUntil([&] { return admob->IsReadyAppOpen(); })) << Lines();
  const auto texts = log.texts();
  for (const char* line : {"AdapterAdMob.ShowAppOpen", "AdapterAdMob.OnAdFullScreenContentOpened",
                           "AdapterAdMob.OnAdFullScreenContentClosed", "AdapterAdMob.OnAdImpressionRecorded"})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), line), 1) << line << "\n" << Lines();
  // Two loads: the advert that was shown and the one fetched after it closed.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "AdapterAdMob.OnAppOpenAdLoaded: MediationAdapter=GoogleMobileAds.Simulated.AdapterClass"), 2);
  EXPECT_FALSE(admob->present());
}

TEST_F(NetworksTest, LoadsThatNeverAnswerLeaveNothingReadyAndNothingHanging) {
  // The two networks hang at different stages: AdMob starts but its loads never answer, and
  // BraskAds never finishes starting.
  UseAds(R"({"consent": {"answer": "accept", "answerAfter": 0.1},
             "networks": {"AdMob": {"loadTimeout": true}, "BraskAds": {"initTimeout": true}}})");
  MakeAds();
  StepSeconds(3.0f);
  // Must come to an end by itself although answers are outstanding, and still leave no kind ready.
  Settle();
  EXPECT_FALSE(manager->IsReadyInterstitial() || manager->IsReadyRewarded() || manager->IsReadyBanner());
  // With nothing ready the manager names no provider. The callable without arguments goes through
  // the other overload.
  EXPECT_EQ(manager->ShowRewarded([] {}), std::nullopt);
}

}  // namespace
