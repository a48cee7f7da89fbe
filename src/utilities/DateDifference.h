#pragma once
// The difference between the two dates of the date calculator in four forms, and a date moved by
// a difference in one of them:
//   1 years, months and days;
//   2 years and days since the last anniversary;
//   3 total days;
//   4 years, weeks and remaining days.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "utilities/CalendarDate.h"

namespace jqv {

struct DateDifference {
    std::int16_t Sign = 1;  // -1 when Date 2 is before Date 1
    std::int16_t Years = 0;
    std::int16_t Months = 0;
    std::int16_t Days = 0;  // of the year-month-day form
    std::int32_t DaysSinceAnniversary = 0;
    std::int32_t TotalDays = 0;
    std::int16_t Weeks = 0;
    std::int32_t RemainingDays = 0;  // of the year-week-day form
    std::int16_t LastForm = 0;       // 0 none used yet
};

// The calculator's fields of the difference: the sign, then the numbers.
inline constexpr int kSignField = 10;
inline constexpr int kFirstDifferenceField = 11;
inline constexpr int kLastDifferenceField = 19;

// Fills every number and the sign from the two dates; the last form stays.
void ComputeDateDifference(const CalendarDate& date1, const CalendarDate& date2,
                           DateDifference& difference);

// Date 1 moved by the difference read in a form (1 to 4), in the direction of the sign, held at
// the calendar's limits. Form 4 first sets the days since the anniversary from the weeks and
// remaining days.
CalendarDate ApplyDateDifference(std::int16_t form, const CalendarDate& date1,
                                 DateDifference& difference);

// Sign +1 and every number 0; the last form stays.
void ClearDateDifference(DateDifference& difference);

// The texts of fields 10 (the sign, "+" or "-") to 19, at index field - 10.
std::array<std::string, 10> DateDifferenceTexts(const DateDifference& difference);

// Stores the typed text of field 11 to 19 into its number (11, 14 and 17 are all the years).
void StoreDifferenceField(int field, std::string_view text, DateDifference& difference);
// The form a field 11 to 19 belongs to: 11-13 form 1, 14-15 form 2, 16 form 3, 17-19 form 4.
std::int16_t FormOfField(int field);

}  // namespace jqv
