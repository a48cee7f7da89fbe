#include "core/DateTexts.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/CutNumbers.h"
#include "core/DateFormats.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr int kMonthNotRecorded = 13;

// The numeric value of characters start to start + length - 1 (1-based) of text; characters
// beyond the end of the text read as nothing.
std::int16_t NumberAt(std::string_view text, std::size_t start, std::size_t length) {
    if (start - 1 >= text.size()) return 0;
    return static_cast<std::int16_t>(Val(text.substr(start - 1, length)));
}

std::string ZeroPadded(int value, int width) {
    return PadLeft(Decimal(value), width, '0');
}

// The last two characters of "0" followed by the number.
std::string LastTwoDigits(int value) {
    const std::string text = "0" + Decimal(value);
    return text.substr(text.size() - 2);
}

// The two digits of every number from 0 to 99.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// Writes the decimal digits of a positive value right-aligned so that they end at 1-based
// position end; digits that would fall before the buffer's start are left out. Every date of a
// report line is written so: two digits at a time while two are left.
void PutDigitsEndingAt(std::span<char> buffer, std::size_t end, int value) {
    std::size_t at = end;
    for (; value >= 10 && at >= 2; at -= 2, value /= 100) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        buffer[at - 1] = kDigitPairs[pair + 1];
        buffer[at - 2] = kDigitPairs[pair];
    }
    for (; value > 0 && at > 0; --at, value /= 10)
        buffer[at - 1] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::int16_t ParseDateYear(std::string_view text, std::int16_t format) {
    return format == kFormatYearMonthDay ? NumberAt(text, 1, 4) : NumberAt(text, 7, 4);
}

std::int16_t ParseDateMonthDay(std::string_view text, std::int16_t format) {
    std::int16_t month = 0;
    std::int16_t day = 0;
    if (format == kFormatDayMonthYear) {
        day = NumberAt(text, 1, 2);
        month = NumberAt(text, 4, 2);
    } else if (format == kFormatYearMonthDay) {
        month = NumberAt(text, 6, 2);
        day = NumberAt(text, 9, 2);
    } else {
        month = NumberAt(text, 1, 2);
        day = NumberAt(text, 4, 2);
    }
    return static_cast<std::int16_t>(month * 100 + day);
}

namespace {

// The digits of a value 0 to 10^n - 1 in the n characters at out (n 2 or 4), with leading
// zeros: two at a time.
template <std::size_t n>
void PutZeroPadded(char* out, int value) {
    static_assert(n == 2 || n == 4);
    const auto putPair = [](char* at, int pair) {
        const auto from = kDigitPairs.begin() + static_cast<std::ptrdiff_t>(pair) * 2;
        std::copy_n(from, 2, at);
    };
    if constexpr (n == 4) {
        putPair(out, value / 100);
        putPair(out + 2, value % 100);
    } else {
        putPair(out, value);
    }
}

// FormatDateNumeric for parts that fill their widths exactly (month and day 0 to 99, year 0 to
// 9999) in one of the three configured orders, laid out in place: dates are formatted for
// nearly every report line.
void NumericDateInPlace(std::span<char, kNumericDateLength> date, int month, int day, int year,
                        char order) {
    char* out = date.data();
    if (order == '2') {
        PutZeroPadded<4>(out, year);
        out[4] = '.';
        PutZeroPadded<2>(out + 5, month);
        out[7] = '.';
        PutZeroPadded<2>(out + 8, day);
        return;
    }
    if (order == '0' || order == '1') {
        const bool dayFirst = order == '1';
        const char separator = dayFirst ? '.' : '-';
        PutZeroPadded<2>(out, dayFirst ? day : month);
        out[2] = separator;
        PutZeroPadded<2>(out + 3, dayFirst ? month : day);
        out[5] = separator;
    } else {
        std::fill_n(out, 6, ' ');
    }
    PutZeroPadded<4>(out + 6, year);
}

char NumericDateOrder() {
    const std::string& digit = state().Configuration.DateFormatDigit;
    return digit.empty() ? ' ' : digit[0];
}

}  // namespace

bool PutDateNumeric(std::span<char, kNumericDateLength> out, std::int16_t mmdd, std::int16_t year) {
    constexpr int kLastTwoDigit = 99;
    constexpr int kLastFourDigit = 9999;
    if (mmdd < 0 || mmdd / 100 > kLastTwoDigit || year < 0 || year > kLastFourDigit) return false;
    NumericDateInPlace(out, mmdd / 100, mmdd % 100, year, NumericDateOrder());
    return true;
}

std::string FormatDateNumeric(std::int16_t mmdd, std::int16_t year) {
    std::string date(kNumericDateLength, ' ');
    if (PutDateNumeric(std::span(date).first<kNumericDateLength>(), mmdd, year)) return date;
    const char order = NumericDateOrder();
    const std::string month = ZeroPadded(mmdd / 100, 2);
    const std::string day = ZeroPadded(mmdd % 100, 2);
    const std::string yyyy = ZeroPadded(year, 4);
    switch (order) {
        case '0':
            return month + "-" + day + "-" + yyyy;
        case '1':
            return day + "." + month + "." + yyyy;
        case '2':
            return yyyy + "." + month + "." + day;
        default:
            return std::string(6, ' ') + yyyy;
    }
}

namespace {

// A year the date forms show: above 0 and not the mark of a death without a date.
bool ShownYear(std::int16_t year) {
    return year > 0 && year != kYearNotRecorded;
}

// The fixed form's year slot after a month: columns 8-11.
constexpr std::size_t kYearSlotWidth = 4;
// The first year too long for that slot.
constexpr std::int16_t kFiveDigitYear = 10000;

}  // namespace

void PutDateWithMonthName(std::span<char, kMonthNameDateLength> date, std::int16_t mmdd,
                          std::int16_t year) {
    // Reports format a date for nearly every line, so it is laid out in place: the day in
    // columns 1-2, the month's abbreviation in 4-6 and the year ending at column 11.
    std::fill(date.begin(), date.end(), ' ');
    if (mmdd <= 0 && year <= 0) return;

    int month = mmdd / 100;
    const int day = mmdd % 100;
    if (mmdd == 0 && year == kYearNotRecorded) {
        month = kMonthNotRecorded;
    } else if (month > kMonthNotRecorded || month < 0) {
        month = 0;
    }

    const bool monthShown = mmdd > 0 || year == kYearNotRecorded;
    if (ShownYear(year)) {
        // A year of five digits fills columns 7-11 alone; after a month it would run into the
        // month's name, so it shows its first digits and the cut mark, never another year.
        if (year < kFiveDigitYear) {
            PutDigitsEndingAt(date, date.size(), year);
        } else {
            const std::string digits = Decimal(year);
            const std::string shown =
                monthShown ? FitNumber(digits, kYearSlotWidth) : FitNumber(digits, date.size());
            std::copy(shown.begin(), shown.end(),
                      date.end() - static_cast<std::ptrdiff_t>(shown.size()));
        }
    }
    if (monthShown) {
        const std::string_view name = MonthAbbreviation(month);
        std::copy(name.begin(), name.end(), date.begin() + 3);
    }
    if (day > 0) PutDigitsEndingAt(date, 2, day);
}

std::string FormatDateWithMonthName(std::int16_t mmdd, std::int16_t year, std::int16_t fixed) {
    std::array<char, kMonthNameDateLength> date;
    // A flowing date shows its year whole after the day and month, however many digits it has.
    const bool longYear =
        fixed == 0 && mmdd > 0 && ShownYear(year) && Decimal(year).size() > kYearSlotWidth;
    PutDateWithMonthName(date, mmdd, longYear ? std::int16_t{0} : year);
    const std::string_view whole(date.data(), date.size());
    if (longYear) return std::string(TrimView(whole)) + " " + Decimal(year);
    // A date with nothing recorded stays 11 blanks in either form.
    const bool trimmed = fixed == 0 && (mmdd > 0 || year > 0);
    return std::string(trimmed ? TrimView(whole) : whole);
}

int ComputeAgeYears(std::int16_t birthMmdd, std::int16_t birthYear, std::int16_t deathMmdd,
                    std::int16_t deathYear) {
    // Without a birth year there is no age, whatever the death date: the clock is not read.
    if (birthYear == 0) return kAgeUnknown;
    int dy = deathYear;
    int dm = deathMmdd;
    if (dy == 0 && dm == 0) {
        const ClockReading today = Now();
        dy = today.year;
        dm = today.month * 100 + today.day;
    }
    if (dy == 0 || dy == kYearNotRecorded) return kAgeUnknown;
    int age = dy - birthYear;
    if (dm < birthMmdd) --age;
    if (age < 0) return kAgeNegative;
    return age;
}

std::string ComputeAgeText(std::int16_t birthMmdd, std::int16_t birthYear, std::int16_t deathMmdd,
                           std::int16_t deathYear) {
    const int age = ComputeAgeYears(birthMmdd, birthYear, deathMmdd, deathYear);
    if (age == kAgeUnknown) return " ??";
    if (age == kAgeNegative) return " --";
    return Decimal(age);
}

std::int16_t ParseHHMM(std::string_view text) {
    return static_cast<std::int16_t>(NumberAt(text, 1, 2) * 100 + NumberAt(text, 4, 2));
}

std::string FormatHHMM(std::int16_t value) {
    return LastTwoDigits(value / 100) + ":" + LastTwoDigits(value % 100);
}

}  // namespace jqv
