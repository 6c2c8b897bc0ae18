#pragma once
// An engine test for the meta packages: preferences and a data directory of the test's own, and a
// wall clock the test sets (host::Application::Now() reads it), starting at 10:00 local time on
// Tuesday 5 January 2027.

#include <chrono>
#include <ctime>

#include "host/platform/application.h"
#include "host/prefs/player_prefs.h"
#include "support/engine_fixture.h"
#include "temp_directory.h"

namespace meta_testing {

inline std::chrono::system_clock::time_point g_Now;
inline std::chrono::system_clock::time_point FakeNow() { return g_Now; }

// A local wall-clock time on the test's calendar.
inline std::chrono::system_clock::time_point LocalTime(int day, int hour, int minute = 0) {
  std::tm local{};
  local.tm_year = 2027 - 1900;
  local.tm_mon = 0;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

class MetaTest : public testing_support::EngineTest {
 protected:
  MetaTest() {
    host::Application::SetDataDirectory(directory.path());
    host::PlayerPrefs::Load(directory.path() / "prefs.json");
    g_Now = LocalTime(5, 10);
    host::Application::SetClockOverride(&FakeNow);
  }
  ~MetaTest() override {
    engine.reset();
    host::Application::SetClockOverride(nullptr);
    host::PlayerPrefs::Load(directory.path() / "prefs.json");  // nothing left for the exit save
  }

  void SetNow(std::chrono::system_clock::time_point now) { g_Now = now; }
  void Advance(std::chrono::system_clock::duration by) { g_Now += by; }

  Core::Data::Testing::TempDirectory directory;
};

}  // namespace meta_testing
