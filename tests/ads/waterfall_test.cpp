// The ad manager over adapters whose readiness a test sets: the waterfall order per kind, what is
// shown and returned when some, all or none are ready, the banner switch, reward delivery, consent
// ahead of every adapter's initialisation, and a second manager that does nothing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/empty_adapters.h"
#include "ads_fixture.h"

namespace {

// Exercises the ad manager with fake adapters that write the calls made on them into one journal
// shared by the whole fixture, so a test can check order across adapters as well as within one. A
// test registers fakes through Adapter, sets their readiness flags, calls the manager, then
// compares the returned provider name, the journal and the log. Start and queued rewards run only
// when a test calls Step. Tests that compare the journal after a show therefore don't step first,
// or consent and initialisation calls would appear in it too.
struct Journal {
  std::vector<std::string> calls;
};

// Readiness is a plain flag per kind, read afresh at every query, so a test can change it between
// two shows. Readiness queries aren't journalled; the calls that act on the adapter are.
class FakeAdapter : public Ads::AdAdapter {
 public:
  std::string name;
  bool interstitial = false, rewarded = false, banner = false;
  bool consentLater = false;  // answers consent only when AnswerConsent is called
  Journal* journal = nullptr;
  std::function<void()> pendingConsent;

  std::string ProviderName() const override { return name; }
  void Initialize() override { Note("Initialize"); }
  bool IsReadyInterstitial() override { return interstitial; }
  bool IsReadyRewarded() override { return rewarded; }
  bool IsReadyBanner() override { return banner; }
  void ShowInterstitial() override { Note("ShowInterstitial"); }
  void ShowRewarded(RewardReceiver callback) override {
    Note("ShowRewarded");
    // The base class takes the receiver, so that the inherited GiveReward can later report a
    // reward for this show.
    AdAdapter::ShowRewarded(std::move(callback));
  }
  void ShowBanner() override { Note("ShowBanner"); }
  void HideBanner() override { Note("HideBanner"); }
  // By default the answer comes back inside the request itself. With consentLater the callback is
  // parked, which lets a test look at the state while one network is still undecided.
  void RequestConsent(std::function<void()> answered) override {
    Note("RequestConsent");
    if (consentLater) pendingConsent = std::move(answered);
    else answered();
  }
  // The parked callback is taken out before it runs, so one request is answered once. Call this
  // only after a request made with consentLater set: invoking an empty std::function throws
  // std::bad_function_call.
  void AnswerConsent() { std::exchange(pendingConsent, nullptr)(); }

 private:
  void Note(const char* what) {
    if (journal) journal->calls.push_back(name + "." + what);
  }
};

class WaterfallTest : public ads_testing::AdsTest {
 protected:
  // The order of calls to this helper is the configured order the manager sees. An empty name
  // still gives the entity a label, while ProviderName keeps returning "". The manager gets a
  // plain pointer to a component made on an engine entity.
  FakeAdapter& Adapter(std::string name) {
    FakeAdapter& adapter = engine->CreateEntity(name.empty() ? "Unnamed" : name).AddComponent<FakeAdapter>();
    adapter.name = std::move(name);
    adapter.journal = &journal;
    manager->Adapters.push_back(&adapter);
    return adapter;
  }

  Journal journal;
  // The base fixture is constructed before this initialiser runs, so engine is already there, and
  // the manager exists before any adapter is added.
  AdManager* manager = &engine->CreateEntity("AdManager").AddComponent<AdManager>();
};

// --- OrderAdapters ----------------------------------------------------------------------------

struct OrderCase {
  std::string_view name;
  std::vector<std::string> configured;  // provider names, in list order ("" = none)
  std::vector<std::string> waterfall;
  std::vector<std::string> expected;
};

// WaterfallTest already brings the gtest fixture base, so only the parameter interface is mixed
// in; TestWithParam would add a second ::testing::Test.
class OrderAdaptersTest : public WaterfallTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(OrderAdaptersTest, SortsByWaterfallPlaceKeepingConfiguredOrderAmongEquals) {
  for (const std::string& name : GetParam().configured) Adapter(name);
  std::vector<std::string> order;
  for (Ads::AdAdapter* adapter : manager->OrderAdapters(GetParam().waterfall)) order.push_back(adapter->ProviderName());
  EXPECT_EQ(order, GetParam().expected);
}

// With {"AdMob"} as waterfall, Zeta, AdMob, Alpha becomes AdMob, Zeta, Alpha: the two unlisted
// names tie for last place and keep their order. An unnamed adapter goes last even when the
// waterfall itself contains "".
INSTANTIATE_TEST_SUITE_P(
    Table, OrderAdaptersTest,
    ::testing::Values(
        OrderCase{"DefaultWaterfallPutsAdMobFirst", {"BraskAds", "AdMob"}, AdManager::DefaultWaterfall(), {"AdMob", "BraskAds"}},
        OrderCase{"NamesMissingFromTheWaterfallGoLastInConfiguredOrder", {"Zeta", "AdMob", "Alpha"},
                  {"AdMob"}, {"AdMob", "Zeta", "Alpha"}},
        OrderCase{"AnAdapterWithoutANameIsNeverInTheWaterfall", {"", "BraskAds"}, {"", "BraskAds"}, {"BraskAds", ""}},
        OrderCase{"EmptyWaterfallKeepsTheConfiguredOrder", {"BraskAds", "AdMob"}, {}, {"BraskAds", "AdMob"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Show per kind over ready and unready adapters -------------------------------------------

enum class Kind { Interstitial, Rewarded, Banner };

struct ShowCase {
  std::string_view name;
  Kind kind;
  bool braskReady, admobReady;
  std::optional<std::string> expected;  // provider used; none = nothing shown
};

class ShowPerKindTest : public WaterfallTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ShowPerKindTest, ShowsFromTheFirstReadyAdapterOfTheKindsWaterfall) {
  const ShowCase& c = GetParam();
  // Configured in the order [BraskAds, AdMob], with every other kind ready on both to show that
  // only the asked kind's readiness counts.
  FakeAdapter& brask = Adapter("BraskAds");
  FakeAdapter& admob = Adapter("AdMob");
  Adapter("");  // an empty adapter: never ready, wherever it stands
  // The conditional yields a reference to the flag of the asked kind, so the assignment overwrites
  // just that one. For RewardedOnlyBrask, AdMob ends with interstitial and banner true but
  // rewarded false, and BraskAds must be chosen.
  for (auto [adapter, ready] : {std::pair{&brask, c.braskReady}, std::pair{&admob, c.admobReady}}) {
    adapter->interstitial = adapter->rewarded = adapter->banner = true;
    (c.kind == Kind::Interstitial ? adapter->interstitial : c.kind == Kind::Rewarded ? adapter->rewarded : adapter->banner) = ready;
  }
  std::optional<std::string> shown;
  const char* show = nullptr;
  const char* warning = nullptr;
  // The readiness query has to agree with the show that follows: true exactly when a provider is
  // expected.
  switch (c.kind) {
    case Kind::Interstitial:
      EXPECT_EQ(manager->IsReadyInterstitial(), c.expected.has_value());
      shown = manager->ShowInterstitial(), show = "ShowInterstitial", warning = "Interstitial not ready.";
      break;
    case Kind::Rewarded:
      EXPECT_EQ(manager->IsReadyRewarded(), c.expected.has_value());
      shown = manager->ShowRewarded([] {}), show = "ShowRewarded", warning = "Rewarded not ready.";
      break;
    case Kind::Banner:
      EXPECT_EQ(manager->IsReadyBanner(), c.expected.has_value());
      shown = manager->ShowBanner(), show = "ShowBanner", warning = "Banner not ready.";
      break;
  }
  EXPECT_EQ(shown, c.expected);
  if (c.expected) {
    // Comparing the whole journal also proves that no second adapter was asked to show. For
    // BannerBothReady it is the single entry "AdMob.ShowBanner".
    EXPECT_EQ(journal.calls, std::vector<std::string>{*c.expected + "." + show});
    // The rewarded log line carries the class name twice, unlike those of the other two kinds.
    const std::string head = c.kind == Kind::Rewarded ? "AdManager.AdManager.ShowRewarded" : std::string("AdManager.") + show;
    EXPECT_TRUE(log.Contains(head + ": Provider=" + *c.expected)) << ::testing::PrintToString(log.texts());
  } else {
    EXPECT_TRUE(journal.calls.empty());
    EXPECT_EQ(log.texts(host::LogLevel::Warning), std::vector<std::string>{warning});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowPerKindTest,
    ::testing::Values(ShowCase{"InterstitialBothReady", Kind::Interstitial, true, true, "AdMob"},
                      ShowCase{"InterstitialOnlyBrask", Kind::Interstitial, true, false, "BraskAds"},
                      ShowCase{"InterstitialNone", Kind::Interstitial, false, false, std::nullopt},
                      ShowCase{"RewardedBothReady", Kind::Rewarded, true, true, "AdMob"},
                      ShowCase{"RewardedOnlyBrask", Kind::Rewarded, true, false, "BraskAds"},
                      ShowCase{"RewardedOnlyAdMob", Kind::Rewarded, false, true, "AdMob"},
                      ShowCase{"RewardedNone", Kind::Rewarded, false, false, std::nullopt},
                      ShowCase{"BannerBothReady", Kind::Banner, true, true, "AdMob"},
                      ShowCase{"BannerOnlyBrask", Kind::Banner, true, false, "BraskAds"},
                      ShowCase{"BannerNone", Kind::Banner, false, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WaterfallTest, ABannerFromAnotherAdapterHidesThePreviousOneAndNoneReadyStillHidesIt) {
  FakeAdapter& brask = Adapter("BraskAds");
  FakeAdapter& admob = Adapter("AdMob");
  brask.banner = true;
  EXPECT_EQ(manager->ShowBanner(), "BraskAds");
  admob.banner = true;
  EXPECT_EQ(manager->ShowBanner(), "AdMob");
  admob.banner = brask.banner = false;
  EXPECT_EQ(manager->ShowBanner(), std::nullopt);
  EXPECT_EQ(manager->bannerAdapter(), nullptr);
  manager->HideBanner();  // nothing recorded: nothing to hide
  // The old banner is hidden before the new one is shown. The closing HideBanner adds no fifth
  // entry, because the show that found nothing ready had already cleared the recorded adapter.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"BraskAds.ShowBanner", "BraskAds.HideBanner", "AdMob.ShowBanner",
                                                     "AdMob.HideBanner"}));
}

TEST_F(WaterfallTest, ARewardReportedTwiceIsDeliveredOnceOnTheNextFrameWithTheProviderName) {
  FakeAdapter& admob = Adapter("AdMob");
  admob.rewarded = true;
  std::vector<std::string> rewards;
  // Naming RewardCallback selects the form that receives provider, reward and amount; other tests
  // pass a callable without arguments.
  ASSERT_EQ(manager->ShowRewarded(AdManager::RewardCallback([&](std::string provider, std::string reward, float amount) {
              rewards.push_back(fmt::format("{}:{}:{}", provider, reward, amount));
            })),
            "AdMob");
  admob.GiveReward("Reward", 10.0f);
  admob.GiveReward("Reward", 10.0f);
  EXPECT_TRUE(rewards.empty());  // queued for the main thread's next drain
  Step();
  // A second frame gives the duplicate report a chance to arrive late. One entry must remain, with
  // 10.0f formatted as "10".
  Step();
  EXPECT_EQ(rewards, std::vector<std::string>{"AdMob:Reward:10"});
}

TEST_F(WaterfallTest, NoRewardedAdvertReadyNeverCallsTheCallback) {
  Adapter("AdMob");
  int calls = 0;
  EXPECT_EQ(manager->ShowRewarded([&] { ++calls; }), std::nullopt);
  // Ten frames leave time for a callback that was wrongly queued to run.
  Step(10);
  EXPECT_EQ(calls, 0);
}

TEST_F(WaterfallTest, ConsentIsAskedOnceAheadOfEveryAdaptersInitialisation) {
  FakeAdapter& brask = Adapter("BraskAds");
  FakeAdapter& admob = Adapter("AdMob");
  admob.consentLater = true;
  Step();  // Start: AutoInitialize
  manager->Initialize();  // again while consent has no answer: nothing more
  // BraskAds has already answered, yet it isn't initialised either: the manager waits for the last
  // answer.
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"BraskAds.RequestConsent", "AdMob.RequestConsent"}));
  EXPECT_FALSE(manager->adaptersInitialising());
  // No Step follows, so the last answer itself must start both initialisations, in configured
  // order.
  admob.AnswerConsent();
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"BraskAds.RequestConsent", "AdMob.RequestConsent",
                                                     "BraskAds.Initialize", "AdMob.Initialize"}));
  (void)brask;
}

TEST_F(WaterfallTest, ASecondManagerDoesNothingAndDestroysItself) {
  Adapter("AdMob");
  AdManager& second = engine->CreateEntity("Second").AddComponent<AdManager>();
  // Sharing the adapters makes extra work visible: a second manager that acted would add its own
  // entries to the journal.
  second.Adapters = manager->Adapters;
  host::Ref<AdManager> secondRef(&second);
  second.Initialize();
  Step(2);
  EXPECT_EQ(AdManager::Instance(), manager);
  // The Ref tests false once its component is destroyed, which must have happened within the two
  // frames.
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(journal.calls, (std::vector<std::string>{"AdMob.RequestConsent", "AdMob.Initialize"}));
  EXPECT_EQ(log.texts(), std::vector<std::string>{"AdManager.Initialize"});
}

TEST_F(WaterfallTest, TheEmptyAdaptersAreNeverReadyAndHaveNoName) {
  auto& entity = engine->CreateEntity("Stubs");
  Ads::AdAdapter* stubs[] = {&entity.AddComponent<Ads::AdapterIronSource>(), &entity.AddComponent<Ads::AdapterVungle>(),
                             &entity.AddComponent<Ads::AdapterYandexAds>()};
  for (Ads::AdAdapter* stub : stubs) {
    // Inserting at the front puts the stubs ahead in configured order, and Initialize must not
    // make them ready. ShowRewarded then has to pass over all three and return nothing.
    manager->Adapters.insert(manager->Adapters.begin(), stub);
    stub->Initialize();
    EXPECT_EQ(stub->ProviderName(), "");
    EXPECT_FALSE(stub->IsReadyInterstitial() || stub->IsReadyRewarded() || stub->IsReadyBanner());
  }
  EXPECT_EQ(manager->ShowRewarded([] {}), std::nullopt);
}

}  // namespace
