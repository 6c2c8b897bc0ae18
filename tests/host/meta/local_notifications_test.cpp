// Local notifications: a reminder scheduled 24 hours ahead is kept in the data directory, posted once
// when due while the game runs or at the next start when it was missed, and dropped without the
// permission; a damaged file is kept aside.

#include "host/meta/local_notifications.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/core/engine.h"
#include "host/meta/meta_services.h"
#include "host/meta/platform_dialog.h"
#include "meta_fixture.h"

namespace {

using namespace std::chrono_literals;

class Notifications : public meta_testing::MetaTest {
 protected:
  // Runs after the MetaTest constructor, so the service is reset when the test's own data
  // directory and clock are already in place. The service's state is static and would otherwise
  // carry over from one test to the next.
  Notifications() {
    host::LocalNotifications::Reset();
    host::LocalNotifications::SetPoster({});
  }
  // Runs before the base destructor, while the engine and the directory still exist.
  ~Notifications() override {
    host::PlatformDialog::CloseAll();
    host::LocalNotifications::Reset();
  }

  // Writes the stored answer directly, which spares a test the permission dialog.
  static void Allow() { host::PlayerPrefs::SetInt(host::LocalNotifications::k_PermissionKey, 1); }
  std::size_t Posted() const { return host::LocalNotifications::recorded().size(); }
};

TEST_F(Notifications, AReminderScheduled24HoursAheadIsPostedOnceWhenDue) {
  Allow();
  host::MetaServices::Ensure(*engine);
  ASSERT_NE(host::LocalNotifications::Schedule("Drakeward", "It is time.", meta_testing::g_Now + 24h, "default_channel"),
            0);
  EXPECT_TRUE(std::filesystem::exists(directory / "notifications.json"));
  // One minute short of 24 hours nothing may be posted; the next minute reaches the due time
  // exactly, and that already counts as due.
  Advance(23h + 59min);
  Step();
  EXPECT_EQ(Posted(), 0u);
  Advance(1min);
  // The extra steps would expose a reminder that is posted again in every frame.
  Step(3);
  ASSERT_EQ(Posted(), 1u);
  EXPECT_EQ(host::LocalNotifications::recorded()[0].body, "It is time.");
  EXPECT_TRUE(host::LocalNotifications::scheduled().empty());
}

// After 48 hours the reminder set for 24 is overdue and the one set for 72 is not, so one start
// must post the first and keep the second.
TEST_F(Notifications, AReminderMissedWhileClosedIsPostedAtTheNextStart) {
  Allow();
  host::LocalNotifications::Schedule("Drakeward", "Missed", meta_testing::g_Now + 24h, "default_channel");
  host::LocalNotifications::Schedule("Drakeward", "Later", meta_testing::g_Now + 72h, "default_channel");
  // Forgets what is in memory but leaves the file, so the two reminders found below can only come
  // from disk.
  host::LocalNotifications::Reset();  // the process ends
  Advance(48h);
  ASSERT_EQ(host::LocalNotifications::scheduled().size(), 2u);  // read back from the data directory
  host::MetaServices::Ensure(*engine);
  Step();
  ASSERT_EQ(Posted(), 1u);
  EXPECT_EQ(host::LocalNotifications::recorded()[0].body, "Missed");
  EXPECT_EQ(host::LocalNotifications::scheduled().size(), 1u);
}

TEST_F(Notifications, WithoutThePermissionADueReminderIsDropped) {
  host::LocalNotifications::RequestPermission(*engine);
  EXPECT_EQ(host::PlatformDialog::shownTitle(), host::LocalNotifications::k_PermissionTitle);
  ASSERT_TRUE(host::PlatformDialog::Press("DontAllow"));
  EXPECT_EQ(host::LocalNotifications::permission(), host::NotificationPermission::Denied);
  host::LocalNotifications::Schedule("Drakeward", "Hidden", meta_testing::g_Now + 1h, "default_channel");
  Advance(2h);
  // The result is 0 because nothing was posted, yet the list must be empty too: the reminder is
  // not held back for a later permission.
  EXPECT_EQ(host::LocalNotifications::DeliverDue(), 0);
  EXPECT_TRUE(host::LocalNotifications::scheduled().empty());
  EXPECT_TRUE(log.Contains("not shown: notifications are not allowed"));
}

TEST_F(Notifications, ADamagedFileIsKeptAsideAndTheServiceStartsEmpty) {
  // The list and the outer object are never closed, so the text cannot be parsed.
  std::ofstream(directory / "notifications.json") << "{\"nextId\": 3, \"notifications\": [{\"id\": 1}";
  // The constructor has already reset the service once; this second reset makes it read the file
  // written just above.
  host::LocalNotifications::Reset();  // a new start reads it
  EXPECT_TRUE(host::LocalNotifications::scheduled().empty());
  EXPECT_TRUE(std::filesystem::exists(directory / "notifications.json.bad"));
  EXPECT_TRUE(log.Contains("the scheduled reminders cannot be read"));
  // Damage must not stop the service from taking new reminders.
  EXPECT_NE(host::LocalNotifications::Schedule("Drakeward", "New", meta_testing::g_Now + 1h, "default_channel"), 0);
}

}  // namespace
