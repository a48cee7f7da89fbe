#include "exchange/GedcomImportDates.h"

#include <string_view>

#include "core/SharedState.h"
#include "exchange/GedcomImportRun.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomValueParsers.h"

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

void Log(const DateEntry& entry) {
    LogGedcomLineEntry(entry.Name, entry.Fallback);
}

// The fixed-form dates of dialects 3 and 4 are the program's own, and hold nothing more.
bool FreeForm() {
    const std::int16_t dialect = state().Gedcom.GedcomDialect;
    return dialect != 3 && dialect != 4;
}

// The one entry of what the field keeps of a date it can store.
const DateEntry* ReducedEntry(const GedcomDateShape& shape, GedcomDateField field) {
    const bool doubt = field == GedcomDateField::WithDoubt;
    if (shape.SecondDate) return doubt ? &kRangeAsAbout : &kRange;
    const bool about = shape.Qualifier == "ABT";
    if (!shape.Qualifier.empty() && !(about && doubt)) return doubt ? &kAsAbout : &kBare;
    if (shape.Marked && !doubt) return &kBare;
    if (shape.Phrase) return &kPhrase;
    return nullptr;
}

}  // namespace

namespace {

bool ListLeftOut(const GedcomDateShape& shape) {
    if (!shape.OtherCalendar && !shape.BeforeChrist) return false;
    Log(shape.OtherCalendar ? kOtherCalendar : kBeforeChrist);
    return true;
}

GedcomDateShape ShapeOfLine(const std::string& value) {
    return FreeForm() ? ShapeOfGedcomDate(value) : GedcomDateShape{};
}

}  // namespace

bool ListGedcomDateLeftOut() {
    return ListLeftOut(ShapeOfLine(GedcomImportValue()));
}

bool ImportGedcomDate(GedcomDateField field, std::int16_t& year, std::int16_t& monthDay,
                      std::string& qualifier) {
    const std::string value = GedcomImportValue();
    const GedcomDateShape shape = ShapeOfLine(value);
    if (ListLeftOut(shape)) return false;
    std::int16_t y = year;
    std::int16_t md = monthDay;
    std::string q = qualifier;
    if (!ParseGedcomDate(value, y, md, q)) {
        SkipGedcomLine();
        return false;
    }
    HoldGedcomLine();
    if (const DateEntry* entry = ReducedEntry(shape, field)) Log(*entry);
    year = y;
    monthDay = md;
    qualifier = q;
    return true;
}

}  // namespace jqv
