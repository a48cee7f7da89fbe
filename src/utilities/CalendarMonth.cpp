/*
 * Lays out the month of a date as week rows and moves that date by month, year or day. The layout
 * counts weekdays from the date's day number, so both ways of changing the date end in Settle,
 * which recomputes the day number and weekday. February's length is shared state that follows the
 * year last given to SetLeapYear, hence that call before a month length is read.
 */
#include "utilities/CalendarMonth.h"

#include <algorithm>

#include "core/DateFormats.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::int16_t kFirstYear = 1;
constexpr std::int16_t kLastYear = 9999;

// The weekday index (0 Sunday) of a day number.
int WeekdayIndex(std::int32_t dayNumber) {
    // Day 2 is a Sunday; adding 7 turns day 1 into 6 (Saturday) rather than -1.
    return static_cast<int>(((dayNumber - 2) % 7 + 7) % 7);
}

// Normalises the date and computes its day number, held within the calendar (a day 0 of January
// of year 1 would lie before it).
void Settle(CalendarDate& date) {
    SettleCalendarDate(date);
    HoldCalendarDateInRange(date);
}

}  // namespace

CalendarMonthGrid LayOutCalendarMonth(const CalendarDate& date) {
    CalendarMonthGrid grid;
    CalendarDate year = date;
    SetLeapYear(year);
    const std::int16_t length = MonthLength(date.Month);

    grid.Title = RTrim(MonthName(date.Month)) + " " + PadLeft(Decimal(date.Year), 4, '0');
    const DateFormatState& f = state().DateFormats;
    for (int c = 0; c < 7; ++c)
        grid.Headings[c] = f.DayNames[c + 1].substr(0, 1);

    // Weekday of the month's last day, and the week rows down to it.
    const int last = WeekdayIndex(date.DayNumber + length - date.Day);
    // The length - last - 1 days above the bottom row, rounded up to weeks, plus that row: 31 days
    // ending on a Sunday give 36 / 7 + 1 = 6.
    const int weeks = (length - last + 5) / 7 + 1;
    grid.Weeks.assign(static_cast<std::size_t>(std::max(weeks, 1)), {});

    const int first = WeekdayIndex(date.DayNumber - date.Day + 1);
    for (int day = 1; day <= length; ++day) {
        const int cell = first + day - 1;
        grid.Weeks[cell / 7][cell % 7] = static_cast<std::int16_t>(day);
    }

    const int rows = static_cast<int>(grid.Weeks.size());
    grid.SelectedColumn = std::clamp(date.Weekday - 1, 0, 6);
    // A 1st on a Saturday gives 0 / 7, row 0; the 2nd, a Sunday, 7 / 7, row 1.
    grid.SelectedWeek = std::clamp((date.Day + 6 - date.Weekday) / 7, 0, rows - 1);
    return grid;
}

void StepCalendarMonth(CalendarDate& date, CalendarStep step) {
    switch (step) {
        case CalendarStep::MonthBack:
            if (date.Month > 1) {
                --date.Month;
            } else if (date.Year > kFirstYear) {
                date.Month = 12;
                --date.Year;
            } else {
                date.Month = 1;
            }
            break;
        case CalendarStep::MonthForward:
            if (date.Month < 12) {
                ++date.Month;
            } else if (date.Year < kLastYear) {
                date.Month = 1;
                ++date.Year;
            } else {
                date.Month = 12;
            }
            break;
        case CalendarStep::YearBack:
            --date.Year;
            break;
        case CalendarStep::YearForward:
            ++date.Year;
            break;
    }
    date.Year = std::clamp(date.Year, kFirstYear, kLastYear);
    SetLeapYear(date);
    // Without this cut, settling would carry 31 January stepped forward into March.
    date.Day = std::min(date.Day, MonthLength(date.Month));
    Settle(date);
}

void PickCalendarDay(CalendarDate& date, std::int16_t day) {
    // A day past the month's end carries over: 31 in April settles as 1 May.
    date.Day = day;
    Settle(date);
}

}  // namespace jqv
