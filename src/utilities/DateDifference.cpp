/*
 * Measures the distance between two dates in several forms at once and moves a date by any one of
 * them. ComputeDateDifference orders the dates first, so the numbers are counted forward from the
 * earlier date and the direction is kept in Sign alone. ApplyDateDifference picks a mover by form,
 * works on a copy of Date 1 and holds the result in range. The movers change single parts of a
 * date and then bring the other parts, above all the day number, back into agreement, because the
 * next computation relies on both.
 */
#include "utilities/DateDifference.h"

#include <algorithm>

#include "platform/Text.h"

namespace jqv {

namespace {

// The largest number each field 11 to 19 holds (4, 2, 3, 4, 3, 7, 4, 2 and 3 digits).
constexpr std::array<std::int32_t, 9> kFieldLimits = {9999,    99,   999, 9999, 999,
                                                      9999999, 9999, 99,  999};

// Moves a date into the month before its own and returns that month's length (December of the
// year before counts 31).
std::int16_t BorrowMonth(CalendarDate& date) {
    // MonthLength is given only the month, so the leap year has to be set beforehand for February
    // to come out right.
    SetLeapYear(date);
    if (date.Month <= 1) {
        date.Month = 12;
        --date.Year;
        return 31;
    }
    --date.Month;
    return MonthLength(date.Month);
}

std::int16_t YearAtLeastOne(std::int32_t year) {
    return static_cast<std::int16_t>(std::max<std::int32_t>(year, 1));
}

// Form 1: years, months and days.
void MoveByYearsMonthsDays(CalendarDate& date, const DateDifference& d) {
    if (d.Sign >= 0) {
        date.Year = static_cast<std::int16_t>(date.Year + d.Years);
        std::int32_t month = date.Month + d.Months;
        // Each round carries one year: month 11 plus 14 gives 25, then 13, then 1, two years
        // later.
        while (month > 12) {
            month -= 12;
            ++date.Year;
        }
        date.Month = static_cast<std::int16_t>(month);
        SetLeapYear(date);
        // Limits the day to the target month before days are added, so 31 January plus one month
        // starts from the end of February.
        date.Day = std::min(date.Day, MonthLength(date.Month));
        // Days beyond the month's end are carried by the normalisation.
        date.Day = static_cast<std::int16_t>(date.Day + d.Days);
    } else {
        // Backwards the days come off first, through the day number, and months and years follow,
        // the reverse of the forward order.
        date.DayNumber -= d.Days;
        DayNumberToDate(date);
        std::int32_t month = date.Month - d.Months;
        // Month 0 also borrows: month 2 less 14 gives -12, then 0, then 12, two years earlier.
        while (month <= 0) {
            month += 12;
            --date.Year;
        }
        date.Month = static_cast<std::int16_t>(month);
        // The day is not limited: the normalisation carries 31 February into March.
        date.Year = YearAtLeastOne(date.Year - d.Years);
    }
    SettleCalendarDate(date);
}

// Form 2 (and 4): years and days since the anniversary.
void MoveByYearsAndDays(CalendarDate& date, const DateDifference& d) {
    // The upper limit leaves room for the day of the year to be added below without passing 32767.
    const std::int32_t days = std::clamp<std::int32_t>(d.DaysSinceAnniversary, 0, 32000);
    if (d.Sign >= 0) {
        date.Year = static_cast<std::int16_t>(date.Year + d.Years);
        // Settled before the days are added, so that they count from the anniversary in the new
        // year.
        SettleCalendarDate(date);
        date.DayOfYear = static_cast<std::int16_t>(date.DayOfYear + days);
        DayOfYearToDate(date);
        // The day number still belongs to the anniversary here and must follow the new date.
        ComputeDayNumber(date);
    } else {
        date.DayNumber -= days;
        DayNumberToDate(date);
        DayOfYearToDate(date);
        date.Year = YearAtLeastOne(date.Year - d.Years);
        SettleCalendarDate(date);
    }
}

// Form 3: total days.
void MoveByTotalDays(CalendarDate& date, const DateDifference& d) {
    date.DayNumber += d.Sign >= 0 ? d.TotalDays : -d.TotalDays;
    DayNumberToDate(date);
    DayOfYearToDate(date);
}

}  // namespace

void ComputeDateDifference(const CalendarDate& date1, const CalendarDate& date2,
                           DateDifference& difference) {
    DateDifference& d = difference;
    // The reset below would lose the last form, which the sign field needs later.
    const std::int16_t lastForm = d.LastForm;
    d = DateDifference{};
    d.LastForm = lastForm;

    // Equal dates are not reversed and get the sign +1.
    const bool reversed = date1.DayNumber > date2.DayNumber;
    const CalendarDate& earlier = reversed ? date2 : date1;
    const CalendarDate& later = reversed ? date1 : date2;
    d.Sign = reversed ? -1 : 1;
    d.TotalDays = later.DayNumber - earlier.DayNumber;

    // Days of the year-month-day form, borrowing the month before the later date's month. A
    // second borrow keeps the days from going negative when the earlier day lies beyond the end
    // of that month (31 January to 1 March).
    CalendarDate moved = later;
    std::int32_t days = later.Day - earlier.Day;
    // From 31 January to 1 March in a common year the days start at -30; February's 28 gives -2
    // and January's 31 gives 29, with moved now in January. The guard bounds the loop if month
    // lengths never make up the deficit.
    for (int guard = 0; days < 0 && guard < 12; ++guard)
        days += BorrowMonth(moved);
    d.Days = static_cast<std::int16_t>(days);

    // The last anniversary of the earlier date on or before the later one.
    CalendarDate anniversary = earlier;
    // Uses the year after borrowing: for 20 December to 10 January, moved is back in December of
    // the earlier year, so no full year is counted.
    anniversary.Year = moved.Year;
    if (moved.Month < earlier.Month) --anniversary.Year;
    d.Years = static_cast<std::int16_t>(anniversary.Year - earlier.Year);
    std::int32_t months = moved.Month - earlier.Month;
    // October to March gives -7, hence 5 months; the year borrowed here was already taken off
    // above.
    if (months < 0) months += 12;
    d.Months = static_cast<std::int16_t>(months);

    // The copy still carries the earlier date's day number until it is settled, and the
    // subtraction below needs the new one.
    SettleCalendarDate(anniversary);
    d.DaysSinceAnniversary = later.DayNumber - anniversary.DayNumber;
    // 100 days become 14 weeks, and the next line leaves 2 days.
    d.Weeks = static_cast<std::int16_t>(d.DaysSinceAnniversary / 7);
    d.RemainingDays = d.DaysSinceAnniversary - 7 * d.Weeks;
}

CalendarDate ApplyDateDifference(std::int16_t form, const CalendarDate& date1,
                                 DateDifference& difference) {
    CalendarDate date = date1;
    switch (form) {
        case 2:
            MoveByYearsAndDays(date, difference);
            break;
        case 3:
            MoveByTotalDays(date, difference);
            break;
        case 4:
            // Turns form 4 into form 2: 3 weeks and 2 days become 23 days. This is why the
            // difference is not const.
            difference.DaysSinceAnniversary = 7 * difference.Weeks + difference.RemainingDays;
            MoveByYearsAndDays(date, difference);
            break;
        // Form 1, and any other value, is read as years, months and days.
        default:
            MoveByYearsMonthsDays(date, difference);
            break;
    }
    HoldCalendarDateInRange(date);
    return date;
}

void ClearDateDifference(DateDifference& difference) {
    const std::int16_t lastForm = difference.LastForm;
    difference = DateDifference{};
    difference.LastForm = lastForm;
}

std::array<std::string, 10> DateDifferenceTexts(const DateDifference& d) {
    // The years appear at indexes 1, 4 and 7, for fields 11, 14 and 17.
    return {d.Sign < 0 ? "-" : "+",  Decimal(d.Years), Decimal(d.Months),
            Decimal(d.Days),         Decimal(d.Years), Decimal(d.DaysSinceAnniversary),
            Decimal(d.TotalDays),    Decimal(d.Years), Decimal(d.Weeks),
            Decimal(d.RemainingDays)};
}

void StoreDifferenceField(int field, std::string_view text, DateDifference& d) {
    // Also keeps the index into kFieldLimits within its nine entries.
    if (field < kFirstDifferenceField || field > kLastDifferenceField) return;
    // Out-of-range input is limited, not refused: 250 in field 12 is stored as 99 and a negative
    // number as 0, since direction belongs to Sign.
    const std::int32_t value = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(Val(text), 0, kFieldLimits[field - kFirstDifferenceField]));
    const auto small = static_cast<std::int16_t>(std::min<std::int32_t>(value, 32767));
    switch (field) {
        case 11:
        case 14:
        case 17:
            d.Years = small;
            break;
        case 12:
            d.Months = small;
            break;
        case 13:
            d.Days = small;
            break;
        case 15:
            d.DaysSinceAnniversary = value;
            break;
        case 16:
            d.TotalDays = value;
            break;
        case 18:
            d.Weeks = small;
            break;
        default:
            d.RemainingDays = value;
            break;
    }
}

std::int16_t FormOfField(int field) {
    // The range is not checked: numbers below 11 give form 1 and numbers above 19 give form 4.
    if (field <= 13) return 1;
    if (field <= 15) return 2;
    if (field == 16) return 3;
    return 4;
}

}  // namespace jqv
