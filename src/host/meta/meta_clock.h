#pragma once
// The wall clock of the meta packages (calendars, reminders): host::Application::Now(), which tests
// set through Application::SetClockOverride. Stored instants are whole seconds since the Unix epoch
// as decimal text, so a stored value reads the same on every platform.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::meta {

using Clock = std::chrono::system_clock;
using Seconds = std::chrono::seconds;

Clock::time_point Now();
std::int64_t ToUnixSeconds(Clock::time_point time);
Clock::time_point FromUnixSeconds(std::int64_t seconds);
// Empty for text that is not a whole decimal number of seconds.
std::optional<Clock::time_point> ParseStoredTime(std::string_view text);
std::string StoredTimeText(Clock::time_point time);
// Days since 1970-01-01 of the local calendar date of `time`.
std::int64_t LocalDayNumber(Clock::time_point time);
// The next local midnight after `time`.
Clock::time_point NextLocalMidnight(Clock::time_point time);
// "05h 07m": hours (all of them) and minutes of a non-negative span, rounded up to the minute.
std::string CountdownText(Seconds remaining);

}  // namespace host::meta
