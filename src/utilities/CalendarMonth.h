#pragma once
// The month panel of the date calculator: one month of a date as a grid of weeks, Sunday first,
// and the buttons that step the panel's date by months and years.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "utilities/CalendarDate.h"

namespace jqv {

struct CalendarMonthGrid {
    std::string Title;                    // the month's name, a blank and the year in four digits
    std::array<std::string, 7> Headings;  // the first letter of each day name, Sunday first
    // One row per week: the day in each column, 0 for an empty cell.
    std::vector<std::array<std::int16_t, 7>> Weeks;
    // The cell of the date's own day: 0-based week row and column.
    int SelectedWeek = 0;
    int SelectedColumn = 0;
};

// The grid of the date's month (the date's day number and day must agree).
CalendarMonthGrid LayOutCalendarMonth(const CalendarDate& date);

// The panel's step buttons.
enum class CalendarStep { MonthBack, MonthForward, YearBack, YearForward };

// Steps the date a month or a year, held within the years 1 to 9999 (a month back from January
// of year 1, or on from December 9999, stays); the day is cut to the new month's length.
void StepCalendarMonth(CalendarDate& date, CalendarStep step);

// The date with another day of its month (a day clicked in the panel).
void PickCalendarDay(CalendarDate& date, std::int16_t day);

}  // namespace jqv
