#pragma once
// Kestrane::DateTime: a date-time as the play-state template keeps it in the preferences store —
// 100-nanosecond ticks since the start of year 1 of the proleptic Gregorian calendar, with a kind.
//
// Its 64-bit encoded form (ToBinary / FromBinary) keeps the ticks in the low 62 bits and the kind
// in the top two: 0 unspecified, 1 UTC. A local time is stored as the ticks of the equivalent UTC
// time with the top bit set (so its signed value is negative); a UTC equivalent before year 1 wraps
// below the 62-bit ceiling. Decoding gives the local time of the current time zone again.

#include <chrono>
#include <cstdint>
#include <optional>

namespace Kestrane {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  static constexpr std::int64_t k_TicksPerSecond = 10'000'000;
  static constexpr std::int64_t k_MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t k_UnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  // A wall-clock instant as UTC, or as local time of the current time zone.
  static DateTime Utc(std::chrono::system_clock::time_point time);
  static DateTime Local(std::chrono::system_clock::time_point time);
  // The instant this date-time names (unspecified ones are taken as UTC).
  std::chrono::system_clock::time_point ToTimePoint() const;

  std::int64_t ToBinary() const;
  // Empty for a value no date-time encodes to (ticks out of range).
  static std::optional<DateTime> FromBinary(std::int64_t data);

  bool operator==(const DateTime&) const = default;
};

}  // namespace Kestrane
