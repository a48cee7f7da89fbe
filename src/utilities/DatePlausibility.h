#pragma once
// Whether a stored date (month * 100 + day, year) can be a real date of the past: a date not
// recorded, a year alone, a month without a day and the unknown year 9999 all pass.

#include <cstdint>

namespace jqv {

// LastStatus -1 when the date is plausible; 0 when not, with [MVAR] the date as
// FormatDateNumeric gives it. The current year is the clock's.
void CheckDatePlausible(std::int16_t mmdd, std::int16_t year);

}  // namespace jqv
