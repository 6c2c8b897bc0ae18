/*
 * Converts between clock time points, tick counts and the 64-bit stored form, leaving zone offsets
 * to two helpers that ask the C library. A local value passes through UTC on its way to a time
 * point or to storage, so what is stored names an instant, and decoding shows that instant in the
 * zone then in force.
 */
#include "play_state/date_time.h"

#include <ctime>

namespace Kestrane {

namespace {

constexpr std::int64_t k_TicksMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr std::int64_t k_TicksCeiling = 0x4000'0000'0000'0000;
constexpr std::uint64_t k_LocalMask = 0x8000'0000'0000'0000;
constexpr std::int64_t k_KindShift = 62;
constexpr std::int64_t k_TicksPerDay = 86'400 * DateTime::k_TicksPerSecond;

// Rounds toward minus infinity where plain division rounds toward zero: half a second before 1970
// is -5'000'000 ticks, which gives second -1 and not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The current time zone's offset from UTC at the UTC instant `utcTicks`, in ticks.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks) {
  const std::time_t seconds =
      static_cast<std::time_t>(FloorDiv(utcTicks - DateTime::k_UnixEpochTicks, DateTime::k_TicksPerSecond));
  std::tm local{};
  // An instant the C library cannot break down gets offset 0, as if the zone were UTC.
  if (!localtime_r(&seconds, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * DateTime::k_TicksPerSecond;
}

// The offset that turns the local time `localTicks` into UTC (the offset in force at that UTC time).
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks) {
  // The first lookup reads the local ticks as if they were UTC; the second uses that guess to get
  // near the true instant. At UTC+2, local 12:00 is looked up at 12:00 and then at 10:00 UTC,
  // which matters when the offset changes in between.
  std::int64_t offset = LocalOffsetAtUtc(localTicks);
  offset = LocalOffsetAtUtc(localTicks - offset);
  return offset;
}

std::int64_t TicksOf(std::chrono::system_clock::time_point time) {
  const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
      time.time_since_epoch());
  return ticks.count() + DateTime::k_UnixEpochTicks;
}

}  // namespace

DateTime DateTime::Utc(std::chrono::system_clock::time_point time) { return {TicksOf(time), DateTimeKind::Utc}; }

DateTime DateTime::Local(std::chrono::system_clock::time_point time) {
  const std::int64_t utc = TicksOf(time);
  return {utc + LocalOffsetAtUtc(utc), DateTimeKind::Local};
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
  const std::int64_t utc = kind == DateTimeKind::Local ? ticks - LocalOffsetAtLocal(ticks) : ticks;
  const std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>> sinceEpoch(utc - k_UnixEpochTicks);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

std::int64_t DateTime::ToBinary() const {
  if (kind == DateTimeKind::Local) {
    std::int64_t stored = ticks - LocalOffsetAtLocal(ticks);
    if (stored < 0) stored += k_TicksCeiling;  // before year 1 in UTC: wraps below the ceiling
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | k_LocalMask);
  }
  return ticks | (static_cast<std::int64_t>(kind) << k_KindShift);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
  if (static_cast<std::uint64_t>(data) & k_LocalMask) {
    std::int64_t utc = data & k_TicksMask;
    // Values within a day of the ceiling are wrapped negatives, since k_MaxTicks lies far below
    // it. Local 01:00 on the first day at UTC+2 is stored as the ceiling minus one hour, read back
    // as -1 h, and becomes 01:00 again.
    if (utc > k_TicksCeiling - k_TicksPerDay) utc -= k_TicksCeiling;
    const std::int64_t local = utc + LocalOffsetAtUtc(utc);
    if (local < 0 || local > k_MaxTicks) return std::nullopt;
    return DateTime{local, DateTimeKind::Local};
  }
  const std::int64_t ticks = data & k_TicksMask;
  if (ticks > k_MaxTicks) return std::nullopt;
  // The top bit is clear here, so the shift gives just 0 or 1.
  return DateTime{ticks, (data >> k_KindShift) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified};
}

}  // namespace Kestrane
