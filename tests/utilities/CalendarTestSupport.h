#pragma once
// Dates for the calendar tests: a normalised date with its day number, and a matcher of year,
// month and day.

#include <gmock/gmock.h>

#include "utilities/CalendarDate.h"

namespace jqv::testing {

inline CalendarDate DateOf(int year, int month, int day) {
    CalendarDate date;
    date.Year = static_cast<std::int16_t>(year);
    date.Month = static_cast<std::int16_t>(month);
    date.Day = static_cast<std::int16_t>(day);
    SettleCalendarDate(date);
    return date;
}

MATCHER_P3(IsDate, year, month, day, "") {
    *result_listener << "is " << arg.Year << "-" << arg.Month << "-" << arg.Day;
    return arg.Year == year && arg.Month == month && arg.Day == day;
}

}  // namespace jqv::testing
