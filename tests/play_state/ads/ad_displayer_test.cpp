// The game's entry to rewarded adverts: an advert for coins announces its completion once, on the
// main thread, and only when it paid; nothing shows when no advert is ready.

#include <gtest/gtest.h>

#include <thread>

#include "ads/ad_manager.h"
#include "ads/adapter_brask_ads.h"
#include "ads_fixture.h"
#include "play_state/ads/ad_displayer.h"
#include "play_state/ads/register_types.h"

namespace {

class AdDisplayerTest : public ads_testing::AdsTest {
 protected:
  void Make(std::string_view ads) {
    Kestrane::RegisterPlayStateAdsTypes(host::TypeRegistry::Global());
    UseAds(ads);
    host::Entity& e = engine->CreateEntity("Ads");
    auto& brask = e.AddComponent<Ads::AdapterBraskAds>();
    brask.AndroidKey = "5212345";
    brask.AndroidPlacements = {.Interstitial = "", .Rewarded = "Rewarded_Android", .Banner = ""};
    e.AddComponent<AdManager>().Adapters = {&brask};
    displayer = &engine->CreateEntity("AdDisplayer").AddComponent<Kestrane::AdDisplayer>();
    const std::thread::id mainThread = std::this_thread::get_id();
    token = Kestrane::AdDisplayer::CompleteRewardedAdToEarnCoins.Subscribe([this, mainThread] {
      ++coinAdverts;
      if (std::this_thread::get_id() != mainThread) ++offMainThread;
    });
  }
  ~AdDisplayerTest() override { Kestrane::AdDisplayer::CompleteRewardedAdToEarnCoins.Unsubscribe(token); }

  Kestrane::AdDisplayer* displayer = nullptr;
  host::EventToken token{};
  int coinAdverts = 0, offMainThread = 0;
};

TEST_F(AdDisplayerTest, ACoinAdvertWatchedToTheEndAnnouncesItsCompletionOnce) {
  Make(R"({"consent": {"answer": "accept", "answerAfter": 0.1},
           "networks": {"BraskAds": {"showSeconds": 0.5, "closeButtonAfter": 0.2, "closeAt": 0.6}}})");
  ASSERT_TRUE(StepUntil([&] { return displayer->CanShowRewardedAd(); }));
  displayer->ShowRewardedAdToEarnCoins();
  displayer->ShowRewardedAdToEarnCoins();  // the same advert is already on screen
  ASSERT_TRUE(StepUntil([&] { return coinAdverts > 0; }));
  Settle();
  EXPECT_EQ(coinAdverts, 1);
  EXPECT_EQ(offMainThread, 0);
}

TEST_F(AdDisplayerTest, ACoinAdvertClosedEarlyOrNotReadyAnnouncesNothing) {
  Make(R"({"consent": {"answer": "accept", "answerAfter": 0.1},
           "networks": {"BraskAds": {"showSeconds": 2, "closeButtonAfter": 0.2, "closeAt": 0.3}}})");
  displayer->ShowRewardedAdToEarnCoins();  // nothing loaded yet
  ASSERT_TRUE(StepUntil([&] { return displayer->CanShowRewardedAd(); }));
  displayer->ShowRewardedAdToEarnCoins();
  ASSERT_TRUE(StepUntil([&] { return displayer->CanShowRewardedAd(); }));  // closed, and the next one loaded
  Settle();
  EXPECT_EQ(coinAdverts, 0);
}

}  // namespace
