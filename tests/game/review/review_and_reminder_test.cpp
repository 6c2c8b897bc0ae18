// The review prompt on the 2nd, 5th and 15th start, its routine over the review client, and the
// reminder scheduled 24 hours ahead and posted when due.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../spin_wheel/meta_game_fixture.h"
#include "game/review/in_app_review_manager.h"
#include "game/review/simple_notifications_script.h"
#include "host/meta/meta_services.h"
#include "play_state/app_info.h"

namespace {

using namespace std::chrono_literals;

// The preferences outlive the engine, so calling Start repeatedly acts like opening the
// application again and again, with "GameOpened" counting along.
class ReviewAndReminder : public meta_game_testing::MetaGameTest {
 protected:
  // One application start: a fresh engine with the review manager (and the reminder), a few frames.
  void Start(bool withReminder = false) {
    // The dialog is static and would survive the change of engine. It is closed first, so a dialog
    // found open later belongs to this start.
    host::PlatformDialog::CloseAll();
    engine = std::make_unique<host::Engine>();
    host::Entity& e = engine->CreateEntity("Review");
    e.AddComponent<InAppReviewManager>();
    if (withReminder) e.AddComponent<SimpleNotificationsScript>();
    // A few frames, because the review runs as a routine that needs more than one to get through
    // its steps.
    Step(3);
  }
};

TEST_F(ReviewAndReminder, TheReviewIsRequestedOnTheSecondFifthAndFifteenthStart) {
  std::vector<int> asked;
  for (int start = 1; start <= 16; ++start) {
    // The record keeps adding up over all starts, so a request in this start shows only as a
    // difference.
    const int before = host::ReviewClient::record().requests;
    Start();
    if (host::ReviewClient::record().requests > before) asked.push_back(start);
  }
  EXPECT_EQ(asked, (std::vector<int>{2, 5, 15}));
  // One start beyond the last asking one, to see that the count goes on and the prompt does not
  // return at once.
  EXPECT_EQ(host::PlayerPrefs::GetInt("GameOpened"), 16);
}

TEST_F(ReviewAndReminder, TheRatingDialogOpensTheStorePageForAGoodRating) {
  // Static because the opener below captures nothing and can reach only static data. It is cleared
  // since its contents would survive a repeated run of the test.
  static std::vector<std::string> opened;
  opened.clear();
  host::Application::SetUrlOpener([](std::string_view url) {
    opened.emplace_back(url);
    return true;
  });
  // One earlier start is stored, so this one is the second and asks for a review.
  host::PlayerPrefs::SetInt("GameOpened", 1);
  engine->CreateEntity("App").AddComponent<Kestrane::AppInfo>().PLAYSTORE_LINK = "https://play.example/drakeward";
  host::Entity& e = engine->CreateEntity("Review");
  e.AddComponent<InAppReviewManager>();
  Step(3);
  EXPECT_EQ(host::PlatformDialog::shownTitle(), host::ReviewClient::k_Title);
  EXPECT_TRUE(log.Contains("Review info: request 1"));
  ASSERT_TRUE(host::PlatformDialog::Press("Stars5"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example/drakeward"}));
  EXPECT_EQ(host::ReviewClient::record().answers, (std::vector<int>{5}));
  // The opener is a static setting. It is removed so that later tests do not write into this list.
  host::Application::SetUrlOpener(nullptr);
}

TEST_F(ReviewAndReminder, AFailedRequestEndsTheRoutineWithoutLoggingItsInformation) {
  host::ReviewClient::SetRequestError("store unavailable");
  // Four earlier starts make this the fifth, one of those that ask, so the routine does start
  // before the request fails.
  host::PlayerPrefs::SetInt("GameOpened", 4);
  Start();
  EXPECT_TRUE(log.Contains("Review Coroutine Started"));
  EXPECT_FALSE(log.Contains("Review info"));
  EXPECT_FALSE(host::PlatformDialog::isOpen());
  host::ReviewClient::SetRequestError("");
}

TEST_F(ReviewAndReminder, EachStartSchedulesAReminder24HoursAheadPostedWhenDue) {
  // Far past the last start that asks for a review, so the only dialog that can open here is the
  // one for the notification permission.
  host::PlayerPrefs::SetInt("GameOpened", 20);
  Start(true);
  EXPECT_EQ(host::PlatformDialog::shownTitle(), host::LocalNotifications::k_PermissionTitle);
  ASSERT_TRUE(host::PlatformDialog::Press("Allow"));
  const std::vector<host::ScheduledNotification> first = host::LocalNotifications::scheduled();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].title, "Drakeward");
  EXPECT_EQ(first[0].body, "It is time to collect your daily rewards.");
  EXPECT_EQ(first[0].channel, "default_channel");
  // 86400 seconds are 24 hours, counted from the fixture's clock at the time of the start.
  EXPECT_EQ(first[0].fireTime, meta_game_testing::g_Now + 86400s);
  ASSERT_NE(host::LocalNotifications::FindChannel("default_channel"), nullptr);
  EXPECT_EQ(host::LocalNotifications::FindChannel("default_channel")->importance, 3);

  Advance(1h);
  Start(true);
  Start(true);
  // The two new starts add their own reminders, due 25 hours after the first start. None replaces
  // an earlier one, so three are waiting.
  EXPECT_EQ(host::LocalNotifications::scheduled().size(), 3u);
  EXPECT_FALSE(host::PlatformDialog::isOpen());  // granted: not asked again

  // The clock now stands 24 hours after the first start, so only the first reminder is due. One
  // more hour brings the other two.
  Advance(23h);
  Step();
  EXPECT_EQ(host::LocalNotifications::recorded().size(), 1u);
  Advance(1h);
  Step();
  EXPECT_EQ(host::LocalNotifications::recorded().size(), 3u);
  EXPECT_TRUE(host::LocalNotifications::scheduled().empty());
}

}  // namespace
