#include "exchange/GedcomExportValues.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/DateFormats.h"
#include "core/DateTexts.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "exchange/ChainRecordReads.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomLineWriter.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int32_t kPlacesCounter = 2;
// The long places of a person or a family: the first and the second it links to.
constexpr std::int32_t kLongPlacesOfOwner = 2;

// The last two digits of a number with a leading zero.
GedcomShortText& AppendTwoDigits(GedcomShortText& text, int value) {
    return text.Append(FormatUnsignedZeroPadded(static_cast<std::int16_t>(value % 100), 2));
}

// Appends a date text, each run of blanks as one blank.
void AppendOneBlankApart(GedcomShortText& text, std::string_view date) {
    for (const char c : date) {
        if (c != ' ' || text.Empty() || text.View().back() != ' ') text.Append(c);
    }
}

// Appends the words of a date text one blank apart, without the blanks before and after them.
void AppendDateWords(GedcomShortText& text, std::string_view date) {
    bool wordSeen = false;
    bool blankBefore = false;
    for (const char c : date) {
        if (c == ' ') {
            blankBefore = wordSeen;
            continue;
        }
        if (blankBefore) text.Append(' ');
        text.Append(c);
        wordSeen = true;
        blankBefore = false;
    }
}

// The words of a date of a shown year (1 to 9998), a month of 1 to 12 whose name is three
// characters, none a blank, or no month, and any day: day, month name and year one blank apart,
// as the fixed form's words are. False, with nothing appended, for any other date.
bool AppendPlainMonthNameDate(GedcomShortText& text, std::int16_t monthDay, std::int16_t year) {
    constexpr std::int16_t kLastShownYear = kYearNotRecorded - 1;
    if (year < 1 || year > kLastShownYear) return false;
    if (monthDay == 0) {
        text.AppendNumber(year);
        return true;
    }
    constexpr int kLastMonth = 12;
    constexpr std::size_t kNameLength = 3;
    const int month = monthDay / 100;
    const int day = monthDay % 100;
    if (month < 1 || month > kLastMonth) return false;
    const std::string_view name = MonthAbbreviation(month);
    if (name.size() != kNameLength || name.find(' ') != std::string_view::npos) return false;
    if (day > 0) text.AppendNumber(day).Append(' ');
    text.Append(name).Append(' ').AppendNumber(year);
    return true;
}

// The month-name form of a date, as FormatDateWithMonthName gives it; a year of four digits or
// fewer (nearly every one) is laid out in place.
void AppendMonthNameDate(GedcomShortText& text, std::int16_t monthDay, std::int16_t year) {
    if (AppendPlainMonthNameDate(text, monthDay, year)) return;
    constexpr std::int16_t kLongestShortYear = 9999;
    constexpr std::int16_t kLowestShortYear = -999;
    if (year < kLowestShortYear || year > kLongestShortYear) {
        AppendOneBlankApart(text, FormatDateWithMonthName(monthDay, year, 0));
        return;
    }
    std::array<char, kMonthNameDateLength> date;
    PutDateWithMonthName(date, monthDay, year);
    const std::string_view whole(date.data(), date.size());
    // A date with nothing recorded stays 11 blanks, which go as one.
    if (monthDay > 0 || year > 0)
        AppendDateWords(text, whole);
    else
        AppendOneBlankApart(text, whole);
}

}  // namespace

bool WriteExportLine(GedcomKey key, std::string_view value, std::string_view xref) {
    const std::int16_t slot = key.Slot();
    GedcomModuleState& g = Gedcom();
    if (!GedcomTagPresentAt(g, slot)) return false;
    // After a failed write the volume cannot be continued: nothing more goes out.
    if (g.GedcomEndFlag != 0) return true;
    WriteGedcomLine(g, slot, xref, value);
    return true;
}

void WriteExportSlotLine(std::int16_t slot, std::string_view value) {
    if (Gedcom().GedcomEndFlag == 0) WriteGedcomLine(slot, "", value);
}

void WriteExportValue(GedcomKey key, std::string_view value) {
    if (!IsBlank(value)) WriteExportLine(key, value);
}

void CountUnwrittenExportValue(std::int32_t values) {
    std::int32_t& count = Gedcom().GedcomUnwrittenValues;
    count = values > INT32_MAX - count ? INT32_MAX : count + values;
}

bool WriteExportValueOrCount(GedcomKey key, std::string_view value) {
    if (IsBlank(value)) return false;
    if (WriteExportLine(key, value)) return true;
    CountUnwrittenExportValue();
    return false;
}

void PutNumericDate(char* at, std::int16_t monthDay, std::int16_t year) {
    // The last four digits of the year, the last two of the month and of the day.
    const int y = year >= 1 ? year % 10000 : 0;
    const int month = monthDay > 0 ? monthDay / 100 % 100 : 0;
    const int day = monthDay > 0 ? monthDay % 100 : 0;
    const int digits[kNumericDateSize] = {y / 1000,   y / 100 % 10, y / 10 % 10, y % 10,
                                          month / 10, month % 10,   day / 10,    day % 10};
    for (std::size_t k = 0; k < kNumericDateSize; ++k)
        at[k] = static_cast<char>('0' + digits[k]);
}

namespace {

// The date of ExportDateText appended to text, which each date text is made in.
void AppendExportDate(GedcomShortText& text, std::int16_t monthDay, std::int16_t year) {
    if (!MonthGiven(monthDay)) monthDay = 0;
    const std::int16_t dialect = Gedcom().GedcomDialect;
    if (dialect == 3 || dialect == 4) {
        char digits[kNumericDateSize];
        PutNumericDate(digits, monthDay, year);
        text.Append(std::string_view(digits, kNumericDateSize));
        return;
    }
    // The fixed columns of the month-name form leave two blanks before a year of fewer than four
    // digits ("17 Dec  942"): a GEDCOM date has one blank between its parts.
    AppendMonthNameDate(text, monthDay, year);
}

}  // namespace

GedcomShortText ExportDateText(std::int16_t monthDay, std::int16_t year) {
    GedcomShortText text;
    AppendExportDate(text, monthDay, year);
    return text;
}

bool DateTextHoldsMark(char mark) {
    return GedcomWrites55() && (mark == kAboutMark || mark == '?');
}

GedcomShortText QualifiedExportDateText(std::int16_t monthDay, std::int16_t year, char mark) {
    const bool dated = monthDay > 0 || (year >= 1 && year <= 9998);
    const bool marked = dated && DateTextHoldsMark(mark);
    GedcomShortText text;
    if (marked && mark == kAboutMark) text.Append("ABT ");
    AppendExportDate(text, monthDay, year);
    if (marked && mark != kAboutMark) text.Append('?');
    return text;
}

GedcomShortText ExportTimeText(std::int16_t time) {
    const int hour = time / 100;
    const int minute = time % 100;
    GedcomShortText text;
    if (Gedcom().GedcomDialect == 4)
        return text.Append(FormatUnsignedZeroPadded(static_cast<std::int16_t>(time % 10000), 4));
    AppendTwoDigits(text, hour).Append(':');
    return AppendTwoDigits(text, minute);
}

void WriteExportDateRange(std::int16_t fromYear, std::int16_t fromMonthDay, std::int16_t toYear,
                          std::int16_t toMonthDay, DatePair pair) {
    const bool from = DateGiven(fromYear, fromMonthDay);
    const bool until = DateGiven(toYear, toMonthDay);
    if (GedcomOwnDialect()) {
        if (from) WriteExportLine("X101", ExportDateText(fromMonthDay, fromYear));
        if (until) WriteExportLine("X103", ExportDateText(toMonthDay, toYear));
        return;
    }
    if (from && !until && pair == DatePair::DateOrPeriod) {
        WriteExportLine("E003", ExportDateText(fromMonthDay, fromYear));
        return;
    }
    // GEDCOM's period: "FROM 1891 TO 1895", "FROM 1891", "TO 1895".
    GedcomShortText text;
    if (from) text.Append("FROM ").Append(ExportDateText(fromMonthDay, fromYear));
    if (from && until) text.Append(' ');
    if (until) text.Append("TO ").Append(ExportDateText(toMonthDay, toYear));
    if (!text.Empty()) WriteExportLine("E003", text);
}

ExportPlaces ReadExportPlaces(const GedcomExportRun& run, RecordNumber placeRecord, int kind) {
    StoreState& store = Store();
    std::string& first = kind == kOwnerFamily ? store.MarriagePlaceText : store.BirthPlaceText;
    std::string& second = kind == kOwnerFamily ? store.EndPlaceText : store.DeathPlaceText;
    first.assign(kLongPlaceWidth, ' ');
    second.assign(kLongPlaceWidth, ' ');
    // A place pair, or a long place and the second one it links to; none leaves both blank.
    if (!run.Option(gdex::kPlaces) ||
        !ReadChainMiscRecord(placeRecord, kPlacePairType, kLongPlaceType))
        return {};
    TakeOwnerPlacesOrBlank(placeRecord, static_cast<std::int16_t>(kind), kLongPlacesOfOwner);
    // Trimmed once here, where the writers would look for their end at every test and line.
    return {RTrimView(first), RTrimView(second)};
}

void WriteExportPlace(GedcomKey key, std::string_view place) {
    if (IsBlank(place)) return;
    Gedcom().GedcomCounterIndex = kPlacesCounter;
    CountGedcomItem();
    WriteExportLine(key, place);
}

std::string ShortAddressPhone(const ShortAddressBody& address) {
    if (address.PhoneAreaCode < 1 && address.PhoneExchange < 1 && address.PhoneLine < 1) return "";
    const std::string area = FormatUnsignedZeroPadded(address.PhoneAreaCode, 3);
    const std::string exchange = FormatUnsignedZeroPadded(address.PhoneExchange, 3);
    const std::string line = FormatUnsignedZeroPadded(address.PhoneLine, 4);
    if (Gedcom().GedcomDialect == 4) return area + "-" + exchange + "-" + line;
    return "(" + area + ") " + exchange + "-" + line;
}

std::string_view AdoptionText(std::uint8_t qualifierBits) {
    const bool father = (qualifierBits & kFatherNotNatural) != 0;
    const bool mother = (qualifierBits & kMotherNotNatural) != 0;
    if (father && mother) return "BOTH";
    if (father) return "HUSB";
    if (mother) return "WIFE";
    return "";
}

}  // namespace jqv
