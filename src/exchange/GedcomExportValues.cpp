#include "exchange/GedcomExportValues.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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
std::string TwoDigits(int value) {
    return FormatUnsignedZeroPadded(static_cast<std::int16_t>(value % 100), 2);
}

// The number of a key's three digits, -1 when they are not three digits.
int KeyNumber(std::string_view digits) {
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The slot of a key, looked up once per key text in a table indexed by its letter and its three
// digits (every key is a capital and three digits), since the writers name a key for each line.
std::int16_t KeySlot(std::string_view key) {
    static const std::vector<std::int16_t> slots = [] {
        std::vector<std::int16_t> table(26 * 1000, -1);
        for (std::string_view k : GedcomKeys())
            table[static_cast<std::size_t>((k[0] - 'A') * 1000 + Val(k.substr(1)))] = GedcomSlot(k);
        return table;
    }();
    if (key.size() == 4 && key[0] >= 'A' && key[0] <= 'Z') {
        const int n = KeyNumber(key.substr(1));
        if (n >= 0) {
            const std::int16_t slot = slots[static_cast<std::size_t>((key[0] - 'A') * 1000 + n)];
            if (slot >= 0) return slot;
        }
    }
    return GedcomSlot(key);
}

bool TagPresentAt(std::int16_t slot) {
    const GedcomModuleState& g = Gedcom();
    const std::string& tag = g.GedcomTagTable[static_cast<std::size_t>(slot)];
    return !tag.empty() && tag != g.GedcomTagTable[kGedcomFillerSlot];
}

}  // namespace

bool GedcomTagPresent(std::string_view key) {
    return TagPresentAt(KeySlot(key));
}

void SetGedcomLevel(int level) {
    Gedcom().GedcomLevel = static_cast<std::int16_t>(level);
}

bool WriteExportLine(std::string_view key, std::string_view value, std::string_view xref) {
    const std::int16_t slot = KeySlot(key);
    if (!TagPresentAt(slot)) return false;
    // After a failed write the volume cannot be continued: nothing more goes out.
    if (Gedcom().GedcomEndFlag != 0) return true;
    WriteGedcomLine(slot, xref, value);
    return true;
}

void WriteExportSlotLine(std::int16_t slot, std::string_view value) {
    if (Gedcom().GedcomEndFlag == 0) WriteGedcomLine(slot, "", value);
}

void WriteExportValue(std::string_view key, std::string_view value) {
    if (!IsBlank(value)) WriteExportLine(key, value);
}

void CountUnwrittenExportValue(std::int32_t values) {
    std::int32_t& count = Gedcom().GedcomUnwrittenValues;
    count = values > INT32_MAX - count ? INT32_MAX : count + values;
}

bool WriteExportValueOrCount(std::string_view key, std::string_view value) {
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

std::string NumericDateText(std::int16_t monthDay, std::int16_t year) {
    std::string text(kNumericDateSize, '0');
    PutNumericDate(text.data(), monthDay, year);
    return text;
}

std::string ExportDateText(std::int16_t monthDay, std::int16_t year) {
    if (!MonthGiven(monthDay)) monthDay = 0;
    const std::int16_t dialect = Gedcom().GedcomDialect;
    if (dialect == 3 || dialect == 4) return NumericDateText(monthDay, year);
    // The fixed columns of the month-name form leave two blanks before a year of fewer than four
    // digits ("17 Dec  942"): a GEDCOM date has one blank between its parts.
    std::string text = FormatDateWithMonthName(monthDay, year, 0);
    const auto blanks = [](char a, char b) { return a == ' ' && b == ' '; };
    text.erase(std::unique(text.begin(), text.end(), blanks), text.end());
    return text;
}

bool GedcomWrites55() {
    return Gedcom().GedcomDialect == 1;
}

bool DateTextHoldsMark(char mark) {
    return GedcomWrites55() && (mark == kAboutMark || mark == '?');
}

std::string QualifiedExportDateText(std::int16_t monthDay, std::int16_t year, char mark) {
    const std::string date = ExportDateText(monthDay, year);
    const bool dated = monthDay > 0 || (year >= 1 && year <= 9998);
    if (!DateTextHoldsMark(mark) || !dated) return date;
    return mark == kAboutMark ? "ABT " + date : date + "?";
}

std::string ExportTimeText(std::int16_t time) {
    const int hour = time / 100;
    const int minute = time % 100;
    if (Gedcom().GedcomDialect == 4)
        return FormatUnsignedZeroPadded(static_cast<std::int16_t>(time % 10000), 4);
    return TwoDigits(hour) + ":" + TwoDigits(minute);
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
    std::string text;
    if (from) text += "FROM " + ExportDateText(fromMonthDay, fromYear);
    if (from && until) text += " ";
    if (until) text += "TO " + ExportDateText(toMonthDay, toYear);
    if (!text.empty()) WriteExportLine("E003", text);
}

ExportPlaces ReadExportPlaces(const GedcomExportRun& run, RecordNumber placeRecord, int kind) {
    StoreState& store = Store();
    std::string& first = kind == kOwnerFamily ? store.MarriagePlaceText : store.BirthPlaceText;
    std::string& second = kind == kOwnerFamily ? store.EndPlaceText : store.DeathPlaceText;
    first.assign(kLongPlaceWidth, ' ');
    second.assign(kLongPlaceWidth, ' ');
    // A place pair, or a long place and the second one it links to.
    if (run.Option(gdex::kPlaces) &&
        ReadChainMiscRecord(placeRecord, kPlacePairType, kLongPlaceType))
        ReadOwnerPlacesOrBlank(placeRecord, static_cast<std::int16_t>(kind), kLongPlacesOfOwner,
                               false);
    return {first, second};
}

void WriteExportPlace(std::string_view key, const std::string& place) {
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

std::string AdoptionText(std::uint8_t qualifierBits) {
    const bool father = (qualifierBits & kFatherNotNatural) != 0;
    const bool mother = (qualifierBits & kMotherNotNatural) != 0;
    if (father && mother) return "BOTH";
    if (father) return "HUSB";
    if (mother) return "WIFE";
    return "";
}

}  // namespace jqv
