/*
 * Sets up and switches the date-format state that the date fields share. InitDateFormats does the
 * full setup: month table, calendar limits and name and mask tables, then the values derived from
 * them. UseConfiguredDateFormat changes just the current format, its mask and the month-name
 * position. Month names come from state().MonthTable, which EnsureMonthTable fills if it is empty.
 * DateFormatDigit is read in two ways: InitDateFormats takes it less one, UseConfiguredDateFormat
 * takes it as the index itself.
 */
#include "core/DateFormats.h"

#include <algorithm>
#include <array>

#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// The order must follow the kFormat... indexes, since a format code picks its mask by position.
constexpr std::array<const char*, kDateFormatCount> kMasks = {
    "MM-DD-YYYY", "DD.MM.YYYY", "YYYY.MM.DD", "YYYY DDD", "MMM DD,YYYY", "DD MMM YYYY", "DDDDDDD"};

constexpr std::array<const char*, 7> kDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// February has 28 days here; the table makes no allowance for leap years.
constexpr std::array<std::int16_t, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};

// Used until the report definitions supply the month table: entry 0 the count, then months 0 to
// 13 (0 no month, 13 month not recorded) as number and three-letter name.
constexpr std::array<const char*, 15> kBuiltInMonthTable = {
    "14",    "00   ", "01Jan", "02Feb", "03Mar", "04Apr", "05May", "06Jun",
    "07Jul", "08Aug", "09Sep", "10Oct", "11Nov", "12Dec", "13???"};

// Both calendars share one day count, in which day 1 is 1 January of year 1 in the Julian
// calendar. The Gregorian 1 January falls two days later, on day 3.
constexpr std::int16_t kGregorianFirstDay = 3;       // 1 January of year 1
constexpr std::int32_t kGregorianLastDay = 3652061;  // 31 December 9999
constexpr std::int16_t kJulianFirstDay = 1;
// 9999 Julian years: 9999 * 365 days and 2499 leap days.
constexpr std::int32_t kJulianLastDay = 3652134;

// The configured format (DateFormatDigit) as a format index for the date calculator's lists.
std::int16_t ConfiguredFormatIndex() {
    const std::int64_t digit = Val(state().Configuration.DateFormatDigit.substr(0, 1));
    // Digits 0 and 1 both give index 0, and 3 gives 2. An 8 gives 7, which InitDateFormats then
    // turns into 0.
    return static_cast<std::int16_t>(digit > 1 ? digit - 1 : 0);
}

// Upper-cases a month name for the month-name completion of the date fields.
std::string UpperMonthName(const std::string& name) {
    return TranslateToUpper(name);
}

}  // namespace

void EnsureMonthTable() {
    std::vector<std::string>& table = state().MonthTable;
    if (!table.empty()) return;
    table.assign(kBuiltInMonthTable.begin(), kBuiltInMonthTable.end());
}

std::string_view MonthAbbreviation(int month) {
    const std::vector<std::string>& table = state().MonthTable;
    const std::size_t entry = static_cast<std::size_t>(month) + 1;
    // For month -1 the entry wraps round to 0, which holds the count and not a month, so the sign
    // needs its own test.
    if (month < 0 || entry >= table.size()) return {};
    const std::string_view text = table[entry];
    // "05May" gives "May". The min keeps an entry shorter than two characters from making substr
    // throw; it gives an empty name.
    return text.substr(std::min<std::size_t>(2, text.size()), 3);
}

std::string MonthName(int month) {
    std::string name(3, ' ');
    const std::string_view abbreviation = MonthAbbreviation(month);
    std::copy(abbreviation.begin(), abbreviation.end(), name.begin());
    return name;
}

void InitDateFormats(std::int16_t calendarType, std::int16_t formatIndex) {
    DateFormatState& d = state().DateFormats;
    EnsureMonthTable();

    d.CalendarType = calendarType;
    // This comes before the upper limit test, so that an index taken from the configuration is
    // limited too.
    if (formatIndex < 0) formatIndex = ConfiguredFormatIndex();
    if (formatIndex >= kDateFormatCount) formatIndex = kFormatMonthDayYear;
    d.DateFormatCode = formatIndex;

    if (calendarType <= 0) {
        d.MinDayNumber = kGregorianFirstDay;
        d.MaxDayNumber = kGregorianLastDay;
    } else {
        d.MinDayNumber = kJulianFirstDay;
        d.MaxDayNumber = kJulianLastDay;
    }
    d.DaysPerWeek = 7;

    // MonthName reads the month table, so EnsureMonthTable has to run before this loop. Month 13
    // is not copied.
    for (int m = 0; m <= 12; ++m)
        d.MonthAbbreviations[m] = UpperMonthName(MonthName(m));
    // Days and months count from 1 in these tables, so entry 0 is not written.
    for (std::size_t i = 0; i < kDayNames.size(); ++i)
        d.DayNames[i + 1] = kDayNames[i];
    for (std::size_t i = 0; i < kDaysInMonth.size(); ++i)
        d.DaysInMonth[i + 1] = kDaysInMonth[i];
    for (std::size_t i = 0; i < kMasks.size(); ++i)
        d.DateFormatMasks[i] = kMasks[i];

    d.DateFormatMask = d.DateFormatMasks[d.DateFormatCode];
    // The 1-based column of "MMM" in the mask, 0 for a mask without a month name.
    d.MonthNameStart = d.DateFormatCode == kFormatMonthNameFirst    ? 1
                       : d.DateFormatCode == kFormatMonthNameMiddle ? 4
                                                                    : 0;
}

std::int16_t ConfiguredDateFormatCode() {
    const std::int64_t digit = Val(state().Configuration.DateFormatDigit.substr(0, 1));
    return static_cast<std::int16_t>(
        digit >= kFormatMonthDayYear && digit <= kFormatYearMonthDay ? digit : kFormatMonthDayYear);
}

void UseConfiguredDateFormat() {
    DateFormatState& d = state().DateFormats;
    d.DateFormatCode = ConfiguredDateFormatCode();
    // Taken from kMasks and not from DateFormatMasks, so it does not depend on InitDateFormats
    // having run.
    d.DateFormatMask = kMasks[static_cast<std::size_t>(d.DateFormatCode)];
    d.MonthNameStart = 0;
}

}  // namespace jqv
