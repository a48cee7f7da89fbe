#include "utilities/CalendarDate.h"

#include <algorithm>
#include <limits>

#include "core/DateFormats.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// Shown when a day number does not come back from its date; within the calendar's range this
// never happens.
constexpr std::string_view kRoundTripNotice = "DateW.adat - adat=[MVAR]...";
constexpr std::int16_t kLastYear = 9999;

DateFormatState& Formats() {
    return state().DateFormats;
}

bool Julian() {
    return Formats().CalendarType > 0;
}

std::int16_t YearLength(const CalendarDate& date) {
    return date.LeapFlag != 0 ? 366 : 365;
}

// Weekday 1 (Sunday) to 7 (Saturday); day 2 is a Sunday.
std::int16_t WeekdayOf(std::int32_t dayNumber) {
    const std::int32_t r = ((dayNumber - 2) % 7 + 7) % 7;
    return static_cast<std::int16_t>(r + 1);
}

// The number at the 1-based position of a date text: blanks skipped, digits read up to the first
// other character; 0 without digits. Saturates instead of overflowing.
std::int32_t NumberAt(std::string_view text, std::size_t start, std::size_t length) {
    if (start < 1 || start > text.size()) return 0;
    const std::string_view part = text.substr(start - 1, length);
    std::int64_t value = 0;
    for (char c : part) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        value = std::min<std::int64_t>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<std::int32_t>(value);
}

std::int16_t Small(std::int32_t value) {
    return static_cast<std::int16_t>(std::min<std::int32_t>(value, 32767));
}

// The month 1 to 12 whose name the three letters at the 1-based position spell, or 0.
std::int16_t MonthNamed(std::string_view text, std::size_t start) {
    if (start > text.size()) return 0;
    const std::string name = Fit(TranslateToUpper(text.substr(start - 1, 3)), 3);
    for (std::int16_t m = 1; m <= 12; ++m) {
        if (MonthNameUpper(m) == name) return m;
    }
    return 0;
}

// Writes a number zero-padded into the mask at the 1-based position.
void Put(std::string& text, std::size_t start, std::size_t width, std::int16_t value) {
    const std::string digits =
        Fit(FormatUnsignedZeroPadded(value, static_cast<std::int16_t>(width)), width);
    text.replace(start - 1, width, digits);
}

void PutName(std::string& text, std::size_t start, std::int16_t month) {
    text.replace(start - 1, 3, MonthNameUpper(month));
}

}  // namespace

std::int16_t MonthLength(std::int16_t month) {
    return month >= 1 && month <= 12 ? Formats().DaysInMonth[month] : 0;
}

std::string MonthNameUpper(std::int16_t month) {
    if (month < 0 || month > 12) return std::string(3, ' ');
    return Fit(Formats().MonthAbbreviations[month], 3);
}

void SetLeapYear(CalendarDate& date) {
    date.Century = static_cast<std::int16_t>(date.Year / 100);
    date.YearOfCentury = static_cast<std::int16_t>(date.Year % 100);
    bool leap = false;
    if (date.YearOfCentury != 0) {
        leap = date.YearOfCentury % 4 == 0;
    } else {
        leap = Julian() || date.Century % 4 == 0;
    }
    date.LeapFlag = leap ? -1 : 0;
    Formats().DaysInMonth[2] = leap ? 29 : 28;
}

void NormaliseCalendarDate(CalendarDate& date) {
    SetLeapYear(date);
    for (;;) {
        while (date.Month >= 13) {
            ++date.Year;
            date.Month = static_cast<std::int16_t>(date.Month - 12);
            SetLeapYear(date);
        }
        for (; date.Month <= 12; ++date.Month) {
            const std::int16_t length = MonthLength(date.Month);
            if (date.Day <= length) {
                std::int32_t before = 0;
                for (std::int16_t m = 1; m < date.Month; ++m)
                    before += MonthLength(m);
                date.DayOfYear = static_cast<std::int16_t>(date.Day + before);
                return;
            }
            date.Day = static_cast<std::int16_t>(date.Day - length);
        }
    }
}

void DayOfYearToDate(CalendarDate& date) {
    date.Month = 0;
    SetLeapYear(date);
    // Whole years first: the same as walking their months one by one.
    while (date.DayOfYear > YearLength(date)) {
        date.DayOfYear = static_cast<std::int16_t>(date.DayOfYear - YearLength(date));
        ++date.Year;
        SetLeapYear(date);
    }
    date.Day = date.DayOfYear;
    while (date.Month < 12 && date.Day > MonthLength(date.Month)) {
        date.Day = static_cast<std::int16_t>(date.Day - MonthLength(date.Month));
        ++date.Month;
    }
}

void ComputeDayNumber(CalendarDate& date) {
    SetLeapYear(date);
    const std::int32_t century = date.Century;
    const std::int32_t correction = Julian() ? 25 * century : 24 * century + century / 4 + 2;
    std::int32_t n = (static_cast<std::int32_t>(date.Year) - 1) * 365 + date.DayOfYear +
                     correction + (date.YearOfCentury / 4 + date.LeapFlag);
    if (n < 0) {
        --date.Year;
        n += 365;
    }
    date.DayNumber = n;
    date.Weekday = WeekdayOf(n);
}

void DayNumberToDate(CalendarDate& date) {
    const DateFormatState& f = Formats();
    const std::int32_t n =
        std::clamp(date.DayNumber, f.MinDayNumber, std::max(f.MinDayNumber, f.MaxDayNumber));
    date.Month = 1;
    date.Day = 1;
    date.DayOfYear = 1;
    date.Year = static_cast<std::int16_t>(n / 366 + 1);
    ComputeDayNumber(date);
    // The first guess of the year can pass the last days of the Gregorian years 1 and 2 by one.
    if (n < date.DayNumber) {
        --date.Year;
        ComputeDayNumber(date);
    }
    date.DayOfYear = static_cast<std::int16_t>(n - date.DayNumber + 1);
    DayOfYearToDate(date);
    ComputeDayNumber(date);
    if (date.DayNumber != n) {
        state().MessageVars.MVAR = Decimal(date.DayNumber - n);
        ShowMessage(kRoundTripNotice);
        CloseMessageWindow();
    }
}

void SettleCalendarDate(CalendarDate& date) {
    NormaliseCalendarDate(date);
    ComputeDayNumber(date);
}

void HoldCalendarDateInRange(CalendarDate& date) {
    const DateFormatState& f = Formats();
    // A year 0 or before can come with a day number inside the range (the day number's step back
    // a year); its date is read again from the day number.
    if (date.DayNumber < f.MinDayNumber || date.DayNumber > f.MaxDayNumber || date.Year < 1 ||
        date.Year > kLastYear)
        DayNumberToDate(date);
}

std::string FormatCalendarDate(const CalendarDate& date) {
    const DateFormatState& f = Formats();
    const std::int16_t format = std::clamp<std::int16_t>(f.DateFormatCode, 0, kFormatDayNumber);
    std::string text = f.DateFormatMasks[format];
    switch (format) {
        case kFormatMonthDayYear:
            Put(text, 1, 2, date.Month);
            Put(text, 4, 2, date.Day);
            Put(text, 7, 4, date.Year);
            break;
        case kFormatDayMonthYear:
            Put(text, 1, 2, date.Day);
            Put(text, 4, 2, date.Month);
            Put(text, 7, 4, date.Year);
            break;
        case kFormatYearMonthDay:
            Put(text, 1, 4, date.Year);
            Put(text, 6, 2, date.Month);
            Put(text, 9, 2, date.Day);
            break;
        case kFormatYearDayOfYear:
            Put(text, 1, 4, date.Year);
            Put(text, 6, 3, date.DayOfYear);
            break;
        case kFormatMonthNameFirst:
            PutName(text, 1, date.Month);
            Put(text, 5, 2, date.Day);
            Put(text, 8, 4, date.Year);
            break;
        case kFormatMonthNameMiddle:
            Put(text, 1, 2, date.Day);
            PutName(text, 4, date.Month);
            Put(text, 8, 4, date.Year);
            break;
        default:
            text = Decimal(date.DayNumber);
            break;
    }
    return RTrim(text);
}

void ParseCalendarDate(CalendarDate& date, std::string_view text, std::int16_t format) {
    if (format < 0) format = Formats().DateFormatCode;
    if (format > kFormatDayNumber) format = kFormatMonthDayYear;
    const auto number = [text](std::size_t start, std::size_t length) {
        return Small(NumberAt(text, start, length));
    };
    const auto monthName = [&date, text](std::size_t start) {
        if (const std::int16_t m = MonthNamed(text, start)) date.Month = m;
    };
    switch (format) {
        case kFormatMonthDayYear:
            date.Month = number(1, 2);
            date.Day = number(4, 2);
            date.Year = number(7, 4);
            break;
        case kFormatDayMonthYear:
            date.Day = number(1, 2);
            date.Month = number(4, 2);
            date.Year = number(7, 4);
            break;
        case kFormatYearMonthDay:
            date.Year = number(1, 4);
            date.Month = number(6, 2);
            date.Day = number(9, 2);
            break;
        case kFormatYearDayOfYear:
            date.Year = number(1, 4);
            date.DayOfYear = number(6, 3);
            DayOfYearToDate(date);
            break;
        case kFormatMonthNameFirst:
            monthName(1);
            date.Day = number(5, 2);
            date.Year = number(8, 4);
            break;
        case kFormatMonthNameMiddle:
            date.Day = number(1, 2);
            monthName(4);
            date.Year = number(8, 4);
            break;
        default:
            date.DayNumber = NumberAt(text, 1, text.size());
            DayNumberToDate(date);
            DayOfYearToDate(date);
            break;
    }
    SettleCalendarDate(date);
    HoldCalendarDateInRange(date);
}

}  // namespace jqv
