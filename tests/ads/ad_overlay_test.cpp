// The full-screen advert: its close button waits, a rewarded one has earned its reward only at the
// end of its countdown, and each callback is heard at most once.

#include <gtest/gtest.h>

#include "host/ads/ad_overlay.h"

namespace {

using host::ads::AdFormat;
using host::ads::AdOverlay;

struct Heard {
  int ended = 0, closed = 0;
  bool watched = false;
};

AdOverlay Make(Heard& heard, std::optional<float> closeAt = std::nullopt) {
  return AdOverlay({.network = "AdMob", .format = AdFormat::Rewarded, .showSeconds = 5, .closeButtonAfter = 2, .closeAt = closeAt},
                   [&] { ++heard.ended; },
                   [&](bool watched) {
                     ++heard.closed;
                     heard.watched = watched;
                   });
}

TEST(AdOverlayTest, TheCloseButtonWaitsAndClosingEarlyIsNotWatched) {
  Heard heard;
  AdOverlay overlay = Make(heard);
  overlay.Tick(1.0f);
  EXPECT_EQ(overlay.CountdownText(), "Reward in 4 s");
  EXPECT_FALSE(overlay.Close());  // no button yet
  overlay.Tick(1.5f);
  EXPECT_TRUE(overlay.closeButtonVisible());
  EXPECT_TRUE(overlay.Close());
  EXPECT_FALSE(overlay.Close());
  overlay.Tick(10.0f);
  EXPECT_EQ(heard.ended, 0);
  EXPECT_EQ(heard.closed, 1);
  EXPECT_FALSE(heard.watched);
}

TEST(AdOverlayTest, WatchedToTheEndReportsTheEndOnceThenTheScriptedUserCloses) {
  Heard heard;
  AdOverlay overlay = Make(heard, 6.0f);
  for (int i = 0; i < 60; ++i) overlay.Tick(0.11f);
  EXPECT_EQ(overlay.CountdownText(), "Reward earned");
  EXPECT_EQ(heard.ended, 1);
  EXPECT_EQ(heard.closed, 1);
  EXPECT_TRUE(heard.watched);
}

}  // namespace
