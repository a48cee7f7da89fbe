#include "exchange/GedcomImportDates.h"

#include <algorithm>
#include <string_view>

#include "core/SharedState.h"
#include "exchange/GedcomImportBlock.h"
#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomValueParsers.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// A log entry: the report text's name and the text used where the setup has none.
struct DateEntry {
    std::string_view Name;
    std::string_view Fallback;
};

constexpr DateEntry kOtherCalendar = {"DATECAL", "Date not imported: it is of another calendar"};
constexpr DateEntry kBeforeChrist = {"DATEBC", "Date not imported: it is before Christ"};
constexpr DateEntry kRangeAsAbout = {"DATERNGA", "Date range kept as about its first date"};
constexpr DateEntry kRange = {"DATERNG", "Date range kept as its first date"};
constexpr DateEntry kAsAbout = {"DATEABT", "Date kept as about"};
constexpr DateEntry kBare = {"DATEBARE", "Date kept without its qualifier"};
constexpr DateEntry kPhrase = {"DATETEXT", "Date text not imported"};
constexpr DateEntry kNotADate = {"DATENONE", "Date not imported: it is no date"};
constexpr DateEntry kDualYear = {"DATEDUAL", "Dual year kept as its first year"};
constexpr DateEntry kJulian = {"DATEJUL", "Julian date kept as written"};
constexpr DateEntry kRangeAsPeriod = {"DATEBET", "Date range kept as a period"};
constexpr DateEntry kYearTooLarge = {"DATEYEAR", "Date not imported: its year is above 9998"};
constexpr DateEntry kMarkAsAbout = {"DATEMARK", "Doubt mark kept as about"};

// The month name the export writes for a date of an unknown year.
constexpr std::string_view kUnknownMonthName = "???";
// The year of a death or an end known to have happened, at no known date.
constexpr std::int16_t kUnknownYear = 9999;

void Log(const DateEntry& entry) {
    LogGedcomLineEntry(entry.Name, entry.Fallback);
}

// The fixed-form dates of dialects 3 and 4 are the program's own, and hold nothing more.
bool FreeForm() {
    const std::int16_t dialect = Gedcom().GedcomDialect;
    return dialect != 3 && dialect != 4;
}

// The one entry of what the field keeps of a date it can store. A person's doubt mark stands
// for about, and is written so: a "?" the date wrote after it comes back as about. An event's
// status keeps the mark as written.
const DateEntry* ReducedEntry(const GedcomDateShape& shape, const std::string& qualifier,
                              GedcomDateField field) {
    const bool doubt = field != GedcomDateField::Plain;
    if (shape.SecondDate) return doubt ? &kRangeAsAbout : &kRange;
    const bool about = shape.Qualifier == "ABT";
    if (!shape.Qualifier.empty() && !(about && doubt)) return doubt ? &kAsAbout : &kBare;
    if (shape.Marked && !doubt) return &kBare;
    if (shape.Marked && field == GedcomDateField::Person && qualifier == "?") return &kMarkAsAbout;
    if (shape.DualYear) return &kDualYear;
    if (shape.Julian) return &kJulian;
    if (shape.Phrase) return &kPhrase;
    return nullptr;
}

// A date the family file cannot hold at all: of another calendar, before Christ, words no date
// has, or a year of five digits (they are listed with their text and nothing is stored).
bool ListLeftOut(const GedcomDateShape& shape) {
    const DateEntry* entry = shape.OtherCalendar  ? &kOtherCalendar
                             : shape.BeforeChrist ? &kBeforeChrist
                             : shape.NotADate     ? &kNotADate
                             : shape.YearTooLarge ? &kYearTooLarge
                                                  : nullptr;
    if (entry != nullptr) Log(*entry);
    return entry != nullptr;
}

GedcomDateShape ShapeOfLine(std::string_view value) {
    return FreeForm() ? ShapeOfGedcomDate(value) : GedcomDateShape{};
}

}  // namespace

bool ImportGedcomDate(GedcomDateField field, std::int16_t& year, std::int16_t& monthDay,
                      std::string& qualifier) {
    std::string held;
    const std::string_view value = GedcomImportValueView(held);
    // The export writes "???" for a date whose year is not known (a death or the end of a
    // family not dated): a field preset to that year keeps it, without month and day. Any other
    // field has no such year, and the text is no date of it.
    if (TrimView(value) == kUnknownMonthName) {
        if (year != kUnknownYear) {
            Log(kNotADate);
            return false;
        }
        HoldGedcomLine();
        monthDay = 0;
        return true;
    }
    const GedcomDateShape shape = ShapeOfLine(value);
    if (ListLeftOut(shape)) return false;
    std::int16_t y = year;
    std::int16_t md = monthDay;
    std::string q = qualifier;
    if (!ParseGedcomDateOfShape(value, shape, y, md, q)) {
        if (FreeForm())
            Log(kNotADate);
        else
            SkipGedcomLine();
        return false;
    }
    HoldGedcomLine();
    if (const DateEntry* entry = ReducedEntry(shape, q, field)) Log(*entry);
    year = y;
    monthDay = md;
    qualifier = q;
    return true;
}

namespace {

// The part of an upper-case date value after the word, up to the next range word.
std::string RangePart(const std::string& upper, const std::string& value, std::string_view word) {
    const std::size_t at = upper.find(word);
    if (at == std::string::npos) return {};
    const std::size_t start = at + word.size();
    std::size_t end = upper.size();
    for (std::string_view other : {" UNTIL ", " TO ", " AND "}) {
        const std::size_t found = upper.find(other, start);
        if (found != std::string::npos) end = std::min(end, found);
    }
    return Trim(value.substr(start, end - start));
}

// The first word of a text, and the text after it, blanks around it trimmed.
std::string FirstWord(std::string_view text) {
    const std::string trimmed = Trim(text);
    return trimmed.substr(0, trimmed.find(' '));
}
std::string AfterFirstWord(std::string_view text) {
    const std::string trimmed = Trim(text);
    const std::size_t blank = trimmed.find(' ');
    return blank == std::string::npos ? std::string() : Trim(trimmed.substr(blank + 1));
}

// One date of a range into its fields; true when it was there and stored.
bool ParseDatePart(const std::string& text, std::int16_t& year, std::int16_t& monthDay) {
    if (text.empty()) return false;
    std::int16_t y = year;
    std::int16_t md = monthDay;
    std::string qualifier = " ";
    if (!ParseGedcomDate(text, y, md, qualifier)) return false;
    year = y;
    monthDay = md;
    return true;
}

}  // namespace

void ParseGedcomDateRange(std::int16_t& fromYear, std::int16_t& fromMonthDay, std::int16_t& toYear,
                          std::int16_t& toMonthDay, DatePair pair) {
    const std::string value = GedcomImportValue();
    const GedcomDateShape shape = ShapeOfLine(value);
    if (ListLeftOut(shape)) return;
    // The fixed-form dates of the own dialects have a period's words alone.
    const std::string first = UpperAscii(FirstWord(value));
    const std::string q = FreeForm()                         ? std::string(shape.Qualifier)
                          : first == "FROM" || first == "TO" ? first
                                                             : std::string();
    const DateEntry* reduced = nullptr;
    bool from = false;
    bool to = false;
    if (q == "FROM" || q == "TO") {
        const std::string padded = " " + value + " ";
        const std::string upper = UpperAscii(padded);
        from = ParseDatePart(RangePart(upper, padded, " FROM "), fromYear, fromMonthDay);
        std::string until = RangePart(upper, padded, " UNTIL ");
        if (until.empty()) until = RangePart(upper, padded, " TO ");
        to = ParseDatePart(until, toYear, toMonthDay);
        // A start alone goes out as a date where the pair holds it as one: its word is lost.
        if (from && !to && pair == DatePair::DateOrPeriod) reduced = &kBare;
    } else if (q == "BET") {
        // "BET 1900 AND 1910" lies somewhere in the years; the fields hold it as the period.
        const std::string rest = " " + AfterFirstWord(value) + " ";
        const std::size_t at = UpperAscii(rest).find(" AND ");
        from = ParseDatePart(Trim(rest.substr(0, at)), fromYear, fromMonthDay);
        if (at != std::string::npos)
            to = ParseDatePart(Trim(rest.substr(at + 5)), toYear, toMonthDay);
        reduced = &kRangeAsPeriod;
    } else {
        // A single date starts the period, but for one it lies before, which ends it; its
        // qualifier is lost.
        const std::string date = q.empty() ? value : AfterFirstWord(value);
        if (q == "BEF")
            to = ParseDatePart(date, toYear, toMonthDay);
        else
            from = ParseDatePart(date, fromYear, fromMonthDay);
        if (!q.empty() || shape.Marked) reduced = &kBare;
    }
    if (!from && !to) return Log(kNotADate);
    HoldGedcomLine();
    if (reduced == nullptr && shape.DualYear) reduced = &kDualYear;
    if (reduced == nullptr && shape.Julian) reduced = &kJulian;
    if (reduced == nullptr && shape.Phrase) reduced = &kPhrase;
    if (reduced != nullptr) Log(*reduced);
}

}  // namespace jqv
