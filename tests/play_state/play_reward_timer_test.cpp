/*
 * Tests the daily reward timer against a clock that moves only when told to, so a day passes at
 * once. The fixture points the application clock at s_Now, and adding the component publishes it
 * in PlayServices. The test then resets the timer, moves the clock and disables the component.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "play_state/daily_reward_controller.h"
#include "play_state/play_reward_timer.h"
#include "support/engine_fixture.h"

namespace {

using Kestrane::PlayRewardTimer;
using Kestrane::PlayServices;

// Static storage: a test added here starts from wherever the last Advance left the clock.
std::chrono::system_clock::time_point s_Now{std::chrono::hours(24 * 20000)};
std::chrono::system_clock::time_point FakeNow() { return s_Now; }

class PlayRewardTimerTest : public testing_support::EngineTest {
 protected:
  PlayRewardTimerTest() { host::Application::SetClockOverride(&FakeNow); }
  ~PlayRewardTimerTest() override {
    PlayServices::set_rewardTimer(nullptr);
    host::Application::SetClockOverride(nullptr);
  }
  static void Advance(std::chrono::system_clock::duration by) { s_Now += by; }
};

TEST_F(PlayRewardTimerTest, IsTheScreensTimerWhileEnabledAndCountsADayUnderItsOwnKey) {
  PlayRewardTimer& timer = engine->CreateEntity("DailyReward").AddComponent<PlayRewardTimer>();
  ASSERT_EQ(PlayServices::rewardTimer(), &timer);
  EXPECT_TRUE(timer.CanRewardNow()) << "a reward is due on a new device";

  timer.ResetNextRewardTime();
  EXPECT_FALSE(timer.CanRewardNow());
  EXPECT_NEAR(timer.SecondsUntilReward(), 24 * 3600.0, 1.0);
  EXPECT_TRUE(host::PlayerPrefs::HasKey(PlayServices::DAILY_REWARD_TIME_KEY));
  EXPECT_FALSE(host::PlayerPrefs::HasKey(std::string(Kestrane::DailyRewardController::NextRewardTimePPK)))
      << "the wheel's free spin is not used up";

  // Exactly the 24 hours, with no margin: the reward is due at the deadline itself, not just after
  // it.
  Advance(std::chrono::hours(24));
  EXPECT_TRUE(timer.CanRewardNow());

  timer.set_enabled(false);
  EXPECT_EQ(PlayServices::rewardTimer(), nullptr);
}

}  // namespace
