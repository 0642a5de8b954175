/*
 * Reads the steady clock as nanoseconds, puts the calling thread to sleep, and splits the current
 * time into local calendar fields.
 */
#include "platform/system/clock.h"

#include <time.h>

#include <chrono>
#include <thread>

namespace maravel {

std::int64_t GetTimerTicks() {
  return std::chrono::nanoseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepMilliseconds(std::uint32_t duration) {
  std::this_thread::sleep_for(std::chrono::milliseconds(duration));
}

LocalTime GetLocalTime() {
  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  // `tm` counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace maravel
