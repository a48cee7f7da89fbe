// The header record and the trailer of a GEDCOM export.

#include <array>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "exchange/GedcomExportRecords.h"
#include "exchange/GedcomExportRun.h"
#include "exchange/GedcomExportValues.h"
#include "exchange/GedcomLineWriter.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

// The tag slots of the version and character-set lines of dialect 1, which the table does not
// hold: the run fills them itself.
constexpr std::int16_t kGedcSlot = 21;
constexpr std::int16_t kVersSlot = 22;
constexpr std::int16_t kCharSlot = 23;

constexpr std::string_view kNoPhone = "(000) 000-0000";

// The header field of entry n, or blank when the dialog left it empty or as the bare pattern
// of a phone.
std::string Field(const GedcomExportRun& run, std::size_t n) {
    if (n >= run.GedcomHeaderFields.size()) return "";
    const std::string text = Trim(run.GedcomHeaderFields[n]);
    return text == kNoPhone ? std::string() : text;
}

void Line(int level, std::string_view key, std::string_view value = {}) {
    SetGedcomLevel(level);
    WriteExportLine(key, value);
}

void FieldLine(const GedcomExportRun& run, int level, std::string_view key, std::size_t n) {
    const std::string value = Field(run, n);
    if (!value.empty()) Line(level, key, value);
}

// The file name of the transfer file, without its folder.
std::string TransferFileName() {
    const std::string& path = state().Gedcom.GedcomFilePath;
    const std::size_t cut = path.find_last_of("\\:/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string TodayText() {
    const TodayStamp today = Today();
    return ExportDateText(today.MonthDay, today.Year);
}

void Counts(const GedcomExportRun& run) {
    Line(1, "H061", Decimal(run.GedcomPersonSequence));
    Line(1, "H062", Decimal(run.GedcomFamilySequence));
    Line(1, "H063", GedcomDialect(state().Gedcom.GedcomDialect)->Identifier);
}

// The version and character set of GEDCOM 5.5; the bytes stay in the code page.
void VersionLines() {
    GedcomModuleState& g = state().Gedcom;
    g.GedcomTagTable[kGedcSlot] = "GEDC";
    g.GedcomTagTable[kVersSlot] = "VERS";
    g.GedcomTagTable[kCharSlot] = "CHAR";
    SetGedcomLevel(1);
    WriteGedcomLine(kGedcSlot, "", std::string_view());
    SetGedcomLevel(2);
    WriteGedcomLine(kVersSlot, "", std::string_view("5.5"));
    SetGedcomLevel(1);
    WriteGedcomLine(kCharSlot, "", std::string_view("ANSI"));
}

void NamedHeader(const GedcomExportRun& run, std::int16_t dialect) {
    FieldLine(run, 1, "H041", 5);
    FieldLine(run, 1, "H045", 6);
    Line(1, "H050", TodayText());
    Line(1, "H060", TransferFileName());
    Counts(run);
    if (dialect == 1) VersionLines();
    if (dialect == 1 || dialect == 2) {
        SetGedcomLevel(0);
        WriteExportLine("H020", {}, "@S1@");
    }
    FieldLine(run, 1, "H021", 1);
    FieldLine(run, 1, "H030", 2);
    FieldLine(run, 2, "H031", 3);
    FieldLine(run, 1, "H032", 4);
    FieldLine(run, 1, "H090", 7);
    FieldLine(run, 2, "H091", 8);
}

// The submitter lines at one level: name, two address lines, phone, two comments.
void SubmitterLines(const GedcomExportRun& run, int level) {
    constexpr std::array<std::pair<std::string_view, std::size_t>, 6> lines = {
        {{"H021", 1}, {"H030", 2}, {"H031", 3}, {"H032", 4}, {"H090", 7}, {"H091", 8}}};
    for (const auto& [key, n] : lines)
        FieldLine(run, level, key, n);
}

}  // namespace

void WriteGedcomExportHeader(const GedcomExportRun& run) {
    const std::int16_t dialect = state().Gedcom.GedcomDialect;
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
