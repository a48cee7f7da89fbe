#pragma once
// The date-format state (state().DateFormats): the current format of the date fields, the day and
// month tables, and the month names of the month table.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

// The indexes of the date formats in DateFormatMasks; 0 to 2 are the configurable ones.
inline constexpr std::int16_t kFormatMonthDayYear = 0;     // MM-DD-YYYY
inline constexpr std::int16_t kFormatDayMonthYear = 1;     // DD.MM.YYYY
inline constexpr std::int16_t kFormatYearMonthDay = 2;     // YYYY.MM.DD
inline constexpr std::int16_t kFormatYearDayOfYear = 3;    // YYYY DDD
inline constexpr std::int16_t kFormatMonthNameFirst = 4;   // MMM DD,YYYY
inline constexpr std::int16_t kFormatMonthNameMiddle = 5;  // DD MMM YYYY
inline constexpr std::int16_t kFormatDayNumber = 6;        // DDDDDDD
inline constexpr std::int16_t kDateFormatCount = 7;

// Sets the calendar type (0 or below Gregorian, else Julian) and the current date format with its
// mask and month-name position, and fills the day, month and mask tables. A negative format index
// takes the configured format: DateFormatDigit minus one, at least 0. An index beyond the last
// format counts as 0. Fills the month table with the built-in names when it is still empty.
void InitDateFormats(std::int16_t calendarType, std::int16_t formatIndex);

// Makes the configured format (DateFormatDigit: "0" MM-DD-YYYY, "1" DD.MM.YYYY, "2" YYYY.MM.DD,
// anything else the first) the current format of the date fields, with its mask.
void UseConfiguredDateFormat();
// The configured format of the date fields as UseConfiguredDateFormat takes it: 0 to 2, else 0.
std::int16_t ConfiguredDateFormatCode();

// Fills state().MonthTable with the built-in month names when nothing has filled it yet. The
// report definition loader fills the same table from the definition file's month block.
void EnsureMonthTable();

// The three-letter name of month m (0 to 13, 13 = month not recorded): characters 3-5 of month
// table entry m + 1, blanks when the table has no such entry.
std::string MonthName(int month);
// The same without the blanks that fill it to three characters (none for a month the table
// lacks), valid while the month table is unchanged.
std::string_view MonthAbbreviation(int month);

}  // namespace jqv
