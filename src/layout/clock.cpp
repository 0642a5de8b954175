/*
 * The clock is a number with mixed bases: Advance adds frames at the low end and carries upwards
 * through AddTo as far as the year. Fields count from 0 in memory and in the saved text, and only
 * the shown forms add 1.
 */
#include "layout/clock.h"

#include "foundation/data/data_reader.h"
#include "foundation/data/data_writer.h"
#include "foundation/data/language.h"
#include "layout/object_ids.h"

namespace maravel {
namespace {

constexpr int kMonthsPerYear = 12, kDaysPerWeek = 7, kHoursPerDay = 24, kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;

// The years and the days elapsed stop here, well short of overflowing.
constexpr int kLastCount = 2'000'000'000;

// Adds to a digit of the clock, and gives what is carried into the next.
int AddTo(int& digit, int amount, int base) {
  // With base 60, 58 and 5 leave 3 and carry 1. Neither number may be negative.
  const int sum = digit + amount;
  digit = sum % base;
  return sum / base;
}

}  // namespace

bool IsLeapYear(int year) {
  // The rule holds for the year as shown: the stored 3 is year 4, a leap year, while 99 is year
  // 100 and is not.
  const int shown = year + 1;
  return shown % 4 == 0 && (shown % 100 != 0 || shown % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr std::array kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Month 1 is February. The month must be from 0 to 11, as it indexes the table.
  return kDays[month] + (month == 1 && IsLeapYear(year));
}

void LayoutClock::Advance(int frames) {
  const int seconds = AddTo(frame, frames, kFramesPerSecond);
  const int minutes = AddTo(second, seconds, kSecondsPerMinute);
  const int hours = AddTo(minute, minutes, kMinutesPerHour);
  const int days = AddTo(hour, hours, kHoursPerDay);
  // The length is that of the month being left, which is enough because less than a day of frames
  // carries one day at most.
  const int months = AddTo(day, days, DaysInMonth(year, month));
  year = std::min(year + AddTo(month, months, kMonthsPerYear), kLastCount);
  sumDays = std::min(sumDays + days, kLastCount);
  // Weeks are not counted, so the carry is dropped.
  AddTo(weekday, days, kDaysPerWeek);
}

WorldClock LayoutClock::AsShown() const {
  return {year + 1, month + 1, day + 1, weekday, hour, minute, second, frame, sumDays};
}

std::string LayoutClock::GetDateCaption() const {
  return Format("%02d/%02d/%02d (%s) %02d:%02d", year + 1, month + 1, day + 1, WeekdayNames[weekday], hour,
                minute);
}

void LayoutClock::Read(DataReader& in) {
  const char* const date = in.Cursor();
  in.Read("Date", year, month, day, weekday);
  // One more than the cap, so that a clock that has stopped there can be read back.
  RequireIndex(date, year, kLastCount + 1);
  RequireIndex(date, month, kMonthsPerYear);
  // Must follow the checks of year and month, which choose the number of days.
  RequireIndex(date, day, DaysInMonth(year, month));
  RequireIndex(date, weekday, kDaysPerWeek);

  const char* const time = in.Cursor();
  in.Read("Time", hour, minute, second, frame);
  for (const auto& [value, count] : {std::pair{hour, kHoursPerDay},
                                     {minute, kMinutesPerHour},
                                     {second, kSecondsPerMinute},
                                     {frame, kFramesPerSecond}})
    RequireIndex(time, value, count);

  sumDays = ReadIndex(in, "SumDays", kLastCount + 1);
}

void LayoutClock::Write(DataWriter& out) const {
  out.Write("Date", year, month, day, weekday);
  out.Write("Time", hour, minute, second, frame);
  out.Write("SumDays", sumDays);
}

}  // namespace maravel
