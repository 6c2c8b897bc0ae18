// The reward calendars: when a prize is due, what a claim stores and pays, and how a damaged or
// future stored time is read.

#include <gtest/gtest.h>

#include <vector>

#include "host/core/engine.h"
#include "host/meta/daily_rewards.h"
#include "host/meta/timed_rewards.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "meta_fixture.h"

namespace {

using namespace std::chrono_literals;
using meta_testing::LocalTime;

// The claim events are static, shared by all calendars, so the fixture subscribes once to each and
// keeps the tokens to undo it. With three daily and two timed prizes, the order wraps after index
// 2 and index 1.
class Calendars : public meta_testing::MetaTest {
 protected:
  Calendars() {
    daily = &engine->CreateEntity("Daily").AddComponent<host::DailyRewards>();
    daily->rewards = {{"Coins", 50}, {"Coins", 75}, {"Dragon", 1}};
    timed = &engine->CreateEntity("Timed").AddComponent<host::TimedRewards>();
    timed->rewards = {{"Coins", 30}, {"Coins", 60}};
    timed->intervalHours = 4;
    m_DailyToken = host::DailyRewards::onClaimPrize.Subscribe([this](int day) { dailyClaims.push_back(day); });
    m_TimedToken = host::TimedRewards::onClaimPrize.Subscribe([this](int index) { timedClaims.push_back(index); });
  }
  // The listeners capture this fixture; left subscribed, they would write into a destroyed object
  // when a later test claims a prize.
  ~Calendars() override {
    host::DailyRewards::onClaimPrize.Unsubscribe(m_DailyToken);
    host::TimedRewards::onClaimPrize.Unsubscribe(m_TimedToken);
  }

  host::DailyRewards* daily = nullptr;
  host::TimedRewards* timed = nullptr;
  std::vector<int> dailyClaims, timedClaims;

 private:
  host::EventToken m_DailyToken, m_TimedToken;
};

TEST_F(Calendars, TheDailyPrizeIsDueOncePerLocalDayInOrder) {
  EXPECT_TRUE(daily->isDue());
  EXPECT_TRUE(daily->Claim());
  EXPECT_FALSE(daily->Claim());  // the same day
  // The first claim was at 10:00. The next prize waits for local midnight, not for 24 hours, so at
  // 23:59 just 60 s remain.
  SetNow(LocalTime(5, 23, 59));
  EXPECT_FALSE(daily->isDue());
  EXPECT_EQ(daily->timeUntilDue(), 60s);
  SetNow(LocalTime(6, 0, 0));
  EXPECT_TRUE(daily->Claim());
  SetNow(LocalTime(7, 9));
  EXPECT_TRUE(daily->Claim());
  SetNow(LocalTime(8, 9));
  EXPECT_TRUE(daily->Claim());  // after the last day the calendar begins again
  EXPECT_EQ(dailyClaims, (std::vector<int>{0, 1, 2, 0}));
  // What is stored survives a new calendar (a new start).
  EXPECT_EQ(host::PlayerPrefs::GetInt(host::DailyRewards::k_NextDayKey), 1);
}

// Claims on the 5th and 6th leave day 2 as the next. With the 7th skipped, the calendar falls back
// to day 0 on the 8th.
TEST_F(Calendars, AMissedDayStartsTheStreakAgainUnlessKept) {
  daily->Claim();
  SetNow(LocalTime(6, 12));
  daily->Claim();
  SetNow(LocalTime(8, 12));  // the 7th was missed
  EXPECT_EQ(daily->currentDay(), 0);
  // Changing the flag alone changes the answer, so the missed day is judged when asked and the
  // stored day is not overwritten by asking.
  daily->keepStreakWhenMissed = true;
  EXPECT_EQ(daily->currentDay(), 2);
}

TEST_F(Calendars, ADamagedOrFutureLastClaimNeitherThrowsNorLocksTheCalendar) {
  // Text that is not a time is read as if nothing had been claimed yet.
  host::PlayerPrefs::SetString(host::DailyRewards::k_LastClaimKey, "tomorrow");
  EXPECT_TRUE(daily->isDue());
  EXPECT_EQ(daily->currentDay(), 0);
  host::PlayerPrefs::SetString(host::DailyRewards::k_LastClaimKey, "7258118400");  // the year 2200
  EXPECT_FALSE(daily->isDue());
  // A claim time in the future blocks the current day only; the next local day is due again
  // instead of waiting for that far date.
  SetNow(LocalTime(6, 0));
  EXPECT_TRUE(daily->isDue());
}

TEST_F(Calendars, TheTimedPrizeIsDueAnIntervalAfterItsClaim) {
  EXPECT_TRUE(timed->Claim());
  EXPECT_FALSE(timed->Claim());
  // With a 4 hour interval, 3 h 59 min after the claim leaves 60 s, and the prize is due at
  // exactly 4 h.
  Advance(3h + 59min);
  EXPECT_EQ(timed->timeUntilDue(), 60s);
  Advance(1min);
  EXPECT_TRUE(timed->Claim());
  EXPECT_EQ(timedClaims, (std::vector<int>{0, 1}));
  // The second claim took the last of two prizes, so the next index is back at 0.
  EXPECT_EQ(host::PlayerPrefs::GetInt(host::TimedRewards::k_NextIndexKey), 0);
}

TEST_F(Calendars, ATimedTimeFarAheadIsCutToAnIntervalAndADamagedOneIsDue) {
  host::PlayerPrefs::SetString(host::TimedRewards::k_NextTimeKey, "7258118400");  // the year 2200
  // A real claim sets the time at most one interval ahead, so anything later is cut to 4 hours.
  EXPECT_EQ(timed->timeUntilDue(), 4h);
  // A 64-bit clock counting nanoseconds ends near 9.2e9 seconds, and this value is about ten times
  // that, so a plain conversion would overflow.
  host::PlayerPrefs::SetString(host::TimedRewards::k_NextTimeKey, "99999999999");  // past what the clock holds
  EXPECT_TRUE(timed->isDue());
  host::PlayerPrefs::SetString(host::TimedRewards::k_NextTimeKey, "12:00");
  EXPECT_TRUE(timed->isDue());
}

TEST_F(Calendars, TheWindowsShowTheDaysAndEnableTheirButtonsOnlyWhenDue) {
  host::Entity& window = engine->CreateEntity("Window");
  auto& text = engine->CreateEntity("Day1", &window.transform()).AddComponent<host::Text>();
  auto& button = engine->CreateEntity("Claim", &window.transform()).AddComponent<host::Button>();
  auto& status = engine->CreateEntity("Status", &window.transform()).AddComponent<host::Text>();
  host::DailyRewards& shown = *daily;
  // Only one text is given for three rewards, so the calendar has to manage with fewer texts than
  // days.
  shown.dayTexts = {&text};
  shown.claimButton = &button;
  shown.statusText = &status;
  Step();
  EXPECT_EQ(text.text, "Day 1\n50 Coins");
  EXPECT_TRUE(button.interactable());
  EXPECT_EQ(status.text, "Day 1 is ready: claim it!");
  shown.Claim();
  // The claim changes the calendar; the step lets it refresh the button and the status before they
  // are read.
  Step();
  EXPECT_FALSE(button.interactable());
  // It is still 10:00 on the test's clock, which leaves 14 hours to midnight.
  EXPECT_EQ(status.text, "Next reward in 14h 00m");
}

}  // namespace
