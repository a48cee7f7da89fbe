/*
 * Splits a packed date into month and day, tests them with the year, and leaves the verdict in the
 * shared LastStatus.
 */
#include "utilities/DatePlausibility.h"

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "platform/Clock.h"

namespace jqv {

namespace {

constexpr std::int16_t kUnknownYear = 9999;

bool LeapYear(std::int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

bool Plausible(std::int16_t mmdd, std::int16_t year) {
    if (mmdd == 0 && year == 0) return true;
    const int month = mmdd / 100;
    const int day = mmdd % 100;
    // Year 9999 skips the comparison with the clock, but its month and day are still tested.
    if (month > 12 || (year < kUnknownYear && year > Now().year) || day >= 32) return false;
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return true;
        default:
            break;
    }
    if (day > 30) return false;
    // 229 passes with 2000 but not with 1900, a century year not divisible by 400.
    if (month == 2) return day < 29 || (day < 30 && LeapYear(year));
    return true;
}

}  // namespace

void CheckDatePlausible(std::int16_t mmdd, std::int16_t year) {
    SharedState& s = state();
    if (Plausible(mmdd, year)) {
        s.LastStatus = -1;
        return;
    }
    s.MessageVars.MVAR = FormatDateNumeric(mmdd, year);
    s.LastStatus = 0;
}

}  // namespace jqv
