// A layout's time of day and calendar. A new one stands at noon on Sunday, the first of April of year 1.
#pragma once

#include <string>

#include "plugin/world.h"

namespace maravel {

class DataReader;
class DataWriter;

// Years and months count from 0.
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

struct LayoutClock {
  // By less than a day.
  void Advance(int frames);

  // As plugins and people count: from 1.
  WorldClock AsShown() const;
  std::string GetDateCaption() const;

  // The first three statements of the Time block. A field out of its range is a parse error.
  void Read(DataReader& in);
  void Write(DataWriter& out) const;

  int year = 0, month = 3, day = 0;  // From 0.
  int weekday = 0;                   // Sunday is 0.
  int hour = 12, minute = 0, second = 0, frame = 0;
  int sumDays = 90;
};

}  // namespace maravel
