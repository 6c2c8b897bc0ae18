/*
 * Converts between instants, their stored text of Unix seconds and the local calendar. The
 * functions below Now() work on the instant passed in; day numbers and midnights go through
 * LocalTm and so follow the local time zone, while stored text does not.
 */
#include "host/meta/meta_clock.h"

#include <charconv>
#include <ctime>

#include <fmt/format.h>

#include "host/platform/application.h"

namespace host::meta {

Clock::time_point Now() { return Application::Now(); }

std::int64_t ToUnixSeconds(Clock::time_point time) {
  return std::chrono::duration_cast<Seconds>(time.time_since_epoch()).count();
}

Clock::time_point FromUnixSeconds(std::int64_t seconds) { return Clock::time_point(Seconds(seconds)); }

std::optional<Clock::time_point> ParseStoredTime(std::string_view text) {
  std::int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be consumed, so "12x" and " 12" are refused, while a leading minus is
  // accepted.
  if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  // Outside what the clock can hold (about the years 1678 to 2262): damaged, not a time.
  constexpr std::int64_t k_Limit = std::chrono::duration_cast<Seconds>(Clock::duration::max()).count() - 86'400;
  if (seconds < -k_Limit || seconds > k_Limit) return std::nullopt;
  return FromUnixSeconds(seconds);
}

std::string StoredTimeText(Clock::time_point time) { return fmt::format("{}", ToUnixSeconds(time)); }

namespace {

std::tm LocalTm(Clock::time_point time) {
  const std::time_t t = Clock::to_time_t(time);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace

// Treats the local date as a UTC one, so consecutive dates differ by exactly 1 even across a clock
// change.
std::int64_t LocalDayNumber(Clock::time_point time) {
  const std::tm local = LocalTm(time);
  const std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                         std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                         std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  return std::chrono::sys_days(date).time_since_epoch().count();
}

Clock::time_point NextLocalMidnight(Clock::time_point time) {
  std::tm local = LocalTm(time);
  local.tm_hour = 0;
  local.tm_min = 0;
  local.tm_sec = 0;
  // mktime carries an overflowing day: 32 January becomes 1 February.
  local.tm_mday += 1;
  // -1 makes mktime work out daylight saving for the new date instead of reusing that of `time`.
  local.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&local));
}

std::string CountdownText(Seconds remaining) {
  // 61 seconds give (61 + 59) / 60 = 2 minutes; a span of zero or less gives 0.
  const std::int64_t minutes = remaining.count() <= 0 ? 0 : (remaining.count() + 59) / 60;
  return fmt::format("{:02}h {:02}m", minutes / 60, minutes % 60);
}

}  // namespace host::meta
