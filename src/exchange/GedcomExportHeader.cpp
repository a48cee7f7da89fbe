// The header record and the trailer of a GEDCOM export.

#include <array>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "exchange/GedcomExportRecords.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomExportValues.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::string_view kNoPhone = "(000) 000-0000";
constexpr std::string_view kSubmitter = "@S1@";

// The header field of entry n, or blank when the dialog left it empty or as the bare pattern
// of a phone.
std::string Field(const GedcomExportRun& run, std::size_t n) {
    if (n >= run.GedcomHeaderFields.size()) return "";
    const std::string text = Trim(run.GedcomHeaderFields[n]);
    return text == kNoPhone ? std::string() : text;
}

void Line(int level, GedcomKey key, std::string_view value = {}) {
    SetGedcomLevel(level);
    WriteExportLine(key, value);
}

void FieldLine(const GedcomExportRun& run, int level, GedcomKey key, std::size_t n) {
    const std::string value = Field(run, n);
    if (!value.empty()) Line(level, key, value);
}

// The file name of the transfer file, without its folder.
std::string TransferFileName() {
    const std::string& path = Gedcom().GedcomFilePath;
    const std::size_t cut = path.find_last_of("\\:/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string TodayText() {
    const TodayStamp today = Today();
    return std::string(ExportDateText(today.MonthDay, today.Year).View());
}

std::string_view Identifier() {
    return GedcomDialect(Gedcom().GedcomDialect)->Identifier;
}

void Counts(const GedcomExportRun& run) {
    Line(1, "H061", Decimal(run.GedcomPersonSequence));
    Line(1, "H062", Decimal(run.GedcomFamilySequence));
    // GEDCOM 5.5 has no line of its own for the identifier: it goes with the source system.
    if (!GedcomWrites55()) Line(1, "H063", Identifier());
}

void LiteralLine(int level, std::int16_t slot, std::string_view value = {}) {
    SetGedcomLevel(level);
    WriteExportSlotLine(slot, value);
}

// The version, form and character set. The file goes out in UTF-8, which GEDCOM 5.5.1 names,
// so that a reader takes every character of the code page as itself; the version says so.
void VersionLines() {
    LiteralLine(1, kGedcomGedcSlot);
    LiteralLine(2, kGedcomVersSlot, "5.5.1");
    LiteralLine(2, kGedcomFormSlot, "LINEAGE-LINKED");
    LiteralLine(1, kGedcomCharSlot, "UTF-8");
}

// GEDCOM 5.5's submitter record always has a name: the header's, or the word for none.
std::string SubmitterName(const GedcomExportRun& run) {
    const std::string name = Field(run, 1);
    return name.empty() ? GedcomLogText("SUBMNONE", "Not Provided") : name;
}

// A first line and its continuation (an address, a comment). GEDCOM 5.5 takes a continuation
// only under a line it continues, so there the first line stands, empty, before a second alone.
void TwoLines(const GedcomExportRun& run, GedcomKey firstKey, std::size_t first, GedcomKey nextKey,
              std::size_t next) {
    const bool standard = GedcomWrites55();
    if (standard && Field(run, first).empty() && !Field(run, next).empty())
        Line(1, firstKey);
    else
        FieldLine(run, 1, firstKey, first);
    FieldLine(run, 2, nextKey, next);
}

// GEDCOM 5.5 requires the system that wrote the file, the submitter record, which always has a
// name, and the form of the file. The source field, when given, names the system.
void NamedHeader(const GedcomExportRun& run, std::int16_t dialect) {
    const bool standard = GedcomWrites55();
    if (standard) {
        const std::string source = Field(run, 5);
        Line(1, "H041", source.empty() ? std::string(kApplicationName) : source);
        Line(2, "H063", Identifier());
    } else {
        FieldLine(run, 1, "H041", 5);
    }
    FieldLine(run, 1, "H045", 6);
    Line(1, "H050", TodayText());
    if (standard) Line(1, "H020", kSubmitter);
    Line(1, "H060", TransferFileName());
    Counts(run);
    if (standard) VersionLines();
    if (dialect == 1 || dialect == 2) {
        SetGedcomLevel(0);
        WriteExportLine("H020", {}, kSubmitter);
    }
    if (standard)
        Line(1, "H021", SubmitterName(run));
    else
        FieldLine(run, 1, "H021", 1);
    TwoLines(run, "H030", 2, "H031", 3);
    FieldLine(run, 1, "H032", 4);
    TwoLines(run, "H090", 7, "H091", 8);
}

// The submitter lines at one level: name, two address lines, phone, two comments.
void SubmitterLines(const GedcomExportRun& run, int level) {
    struct FieldKey {
        GedcomKey Key;
        std::size_t Field;
    };
    constexpr std::array<FieldKey, 6> lines = {
        {{"H021", 1}, {"H030", 2}, {"H031", 3}, {"H032", 4}, {"H090", 7}, {"H091", 8}}};
    for (const auto& [key, n] : lines)
        FieldLine(run, level, key, n);
}

}  // namespace

void WriteGedcomExportHeader(const GedcomExportRun& run) {
    const std::int16_t dialect = Gedcom().GedcomDialect;
    Line(0, "H000");
    if (dialect == 3) {
        Counts(run);
        Line(1, "H020");
        SubmitterLines(run, 2);
        Line(1, "H040");
        FieldLine(run, 2, "H041", 5);
        FieldLine(run, 2, "H045", 6);
    } else if (dialect == 4) {
        Counts(run);
        SubmitterLines(run, 1);
        FieldLine(run, 1, "H041", 5);
        FieldLine(run, 1, "H045", 6);
    } else {
        NamedHeader(run, dialect);
    }
    SetGedcomLevel(0);
}

void WriteGedcomExportTrailer() {
    Line(0, "T000");
}

}  // namespace jqv
