#pragma once
// Calendar dates of the date calculator: a date as year, month and day, as day of the year and as
// an absolute day number, under the Gregorian or the Julian calendar, and as text in the seven
// calculator formats. The calendar, its day-number range, the month lengths and the names come
// from state().DateFormats (InitDateFormats).
//
// Day 1 is 1 January of year 1 in the Julian calendar; 1 January of year 1 in the Gregorian
// calendar is day 3. A day number names the same day in both calendars, so a date is carried
// into the other calendar by keeping its day number.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

struct CalendarDate {
    std::int16_t Century = 0;        // year div 100
    std::int16_t YearOfCentury = 0;  // year mod 100
    std::int16_t Year = 0;           // 1 to 9999 in normal use
    std::int16_t Month = 0;          // 1 to 12 (0 is carried into January)
    std::int16_t Day = 0;
    std::int16_t DayOfYear = 0;  // 1 for 1 January
    std::int32_t DayNumber = 0;
    std::int16_t LeapFlag = 0;  // -1 in a leap year
    std::int16_t Weekday = 0;   // 1 Sunday to 7 Saturday
};

// Century, year of century and leap flag of the date's year; sets February of DaysInMonth.
void SetLeapYear(CalendarDate& date);
// Carries days beyond a month's end and months beyond December forward, and sets the day of year.
void NormaliseCalendarDate(CalendarDate& date);
// Month and day from year and day of year; a day of year beyond the year moves into the
// following years.
void DayOfYearToDate(CalendarDate& date);
// Day number and weekday from year and day of year.
void ComputeDayNumber(CalendarDate& date);
// Every field from the day number, which is first held within the calendar's range.
void DayNumberToDate(CalendarDate& date);
// NormaliseCalendarDate, then ComputeDayNumber: the closing step of most date changes.
void SettleCalendarDate(CalendarDate& date);

// The date as text in the current format (DateFormatCode), without trailing blanks.
std::string FormatCalendarDate(const CalendarDate& date);
// Reads a date text in a format (-1 or below: the current one) into every field. A date outside
// the calendar's range (31 December 9999 at most, the calendar's first day at least) is held at
// the nearest limit.
void ParseCalendarDate(CalendarDate& date, std::string_view text, std::int16_t format);

// Holds a date whose day number is outside the calendar's range at the nearest limit, and reads a
// date whose year is outside 1 to 9999 again from its day number.
void HoldCalendarDateInRange(CalendarDate& date);

// The length of a month (1 to 12) in the year last given to SetLeapYear; 0 for any other month.
std::int16_t MonthLength(std::int16_t month);

// The three-letter name of month 1 to 12 in capitals, as the date texts show it.
std::string MonthNameUpper(std::int16_t month);

}  // namespace jqv
