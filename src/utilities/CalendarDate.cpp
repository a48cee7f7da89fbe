#include "utilities/CalendarDate.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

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

// The parts of a date that the texts of formats 0 to 5 hold, and where: a 1-based start and a
// width in the format's mask.
enum class Part { Month, Day, Year, DayOfYear, MonthName };
struct Piece {
    Part What;
    std::size_t Start;
    std::size_t Width;
};
const std::array<std::vector<Piece>, kFormatDayNumber> kPieces = {{
    {{Part::Month, 1, 2}, {Part::Day, 4, 2}, {Part::Year, 7, 4}},      // MM-DD-YYYY
    {{Part::Day, 1, 2}, {Part::Month, 4, 2}, {Part::Year, 7, 4}},      // DD.MM.YYYY
    {{Part::Year, 1, 4}, {Part::Month, 6, 2}, {Part::Day, 9, 2}},      // YYYY.MM.DD
    {{Part::Year, 1, 4}, {Part::DayOfYear, 6, 3}},                     // YYYY DDD
    {{Part::MonthName, 1, 3}, {Part::Day, 5, 2}, {Part::Year, 8, 4}},  // MMM DD,YYYY
    {{Part::Day, 1, 2}, {Part::MonthName, 4, 3}, {Part::Year, 8, 4}},  // DD MMM YYYY
}};

std::int16_t& PartOf(CalendarDate& date, Part part) {
    switch (part) {
        case Part::Month:
            return date.Month;
        case Part::Day:
            return date.Day;
        case Part::DayOfYear:
            return date.DayOfYear;
        default:
            return date.Year;
    }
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
    if (format == kFormatDayNumber) return Decimal(date.DayNumber);
    std::string text = f.DateFormatMasks[format];
    CalendarDate shown = date;
    for (const Piece& piece : kPieces[format]) {
        if (piece.What == Part::MonthName) {
            text.replace(piece.Start - 1, 3, MonthNameUpper(date.Month));
        } else {
            const std::int16_t value = PartOf(shown, piece.What);
            text.replace(
                piece.Start - 1, piece.Width,
                Fit(FormatUnsignedZeroPadded(value, static_cast<std::int16_t>(piece.Width)),
                    piece.Width));
        }
    }
    return RTrim(text);
}

void ParseCalendarDate(CalendarDate& date, std::string_view text, std::int16_t format) {
    if (format < 0) format = Formats().DateFormatCode;
    if (format > kFormatDayNumber) format = kFormatMonthDayYear;
    if (format == kFormatDayNumber) {
        date.DayNumber = NumberAt(text, 1, text.size());
        DayNumberToDate(date);
        DayOfYearToDate(date);
    } else {
        for (const Piece& piece : kPieces[format]) {
            if (piece.What != Part::MonthName) {
                PartOf(date, piece.What) = Small(NumberAt(text, piece.Start, piece.Width));
            } else if (const std::int16_t month = MonthNamed(text, piece.Start)) {
                date.Month = month;  // a name of no month leaves the month as it was
            }
        }
        if (format == kFormatYearDayOfYear) DayOfYearToDate(date);
    }
    SettleCalendarDate(date);
    HoldCalendarDateInRange(date);
}

}  // namespace jqv
