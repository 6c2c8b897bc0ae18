#pragma once
// The game manager's world (gold in a save of the test's own) with a wall clock the test sets,
// starting at 10:00 local time on Tuesday 5 January 2027.

#include <chrono>
#include <ctime>

#include "game_manager_fixture.h"
#include "host/meta/local_notifications.h"
#include "host/meta/platform_dialog.h"
#include "host/meta/review_client.h"

namespace meta_game_testing {

inline std::chrono::system_clock::time_point g_Now;
inline std::chrono::system_clock::time_point FakeNow() { return g_Now; }

inline std::chrono::system_clock::time_point LocalTime(int day, int hour, int minute = 0) {
  std::tm local{};
  local.tm_year = 2027 - 1900;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class MetaGameTest : public TowerDefense::Game::Testing::GameManagerTest {
 protected:
  MetaGameTest() {
    g_Now = LocalTime(5, 10);
    host::Application::SetClockOverride(&FakeNow);
    host::LocalNotifications::Reset();
    host::ReviewClient::ResetRecord();
  }
  ~MetaGameTest() override {
    host::PlatformDialog::CloseAll();
    host::LocalNotifications::Reset();
    host::Application::SetClockOverride(nullptr);
  }
  void SetNow(std::chrono::system_clock::time_point now) { g_Now = now; }
  void Advance(std::chrono::system_clock::duration by) { g_Now += by; }
};

}  // namespace meta_game_testing
