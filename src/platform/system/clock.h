// The monotonic clock and the calendar.
#pragma once

#include <cstdint>

namespace maravel {

inline constexpr std::int64_t kTicksPerMillisecond = 1'000'000;

// Nanoseconds since some fixed moment.
std::int64_t GetTimerTicks();

constexpr double TicksToMs(std::int64_t ticks) { return static_cast<double>(ticks) / kTicksPerMillisecond; }

// Wraps after 49 days: only differences mean anything.
inline std::uint32_t GetMilliseconds() {
  return static_cast<std::uint32_t>(GetTimerTicks() / kTicksPerMillisecond);
}

void SleepMilliseconds(std::uint32_t duration);

struct LocalTime {
  int year, month, day;  // Month and day count from 1.
  int weekday;           // Sunday is 0.
  int hour, minute, second;
};

LocalTime GetLocalTime();

}  // namespace maravel
