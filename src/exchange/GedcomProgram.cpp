#include "exchange/GedcomProgram.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "exchange/GedcomExport.h"
#include "exchange/GedcomImport.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomListing.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomText.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/UtilityDialog.h"

namespace jqv {

namespace {

constexpr std::size_t kGedcomFileSlot = 11;
constexpr std::int16_t kSkippedLineCounter = 11;
constexpr std::size_t kLoggedLineWidth = 255;
constexpr std::size_t kLogTextColumn = 15;
constexpr std::size_t kRecordColumnWidth = 5;
// The most log texts a run keeps: far more than the names its entries use.
constexpr std::size_t kKeptLogTextLimit = 64;

}  // namespace

namespace {

// The report text of the name, trimmed; the fallback where the setup has none.
std::string LookedUpLogText(std::string_view name, std::string_view fallback) {
    const std::int16_t cell = FindReportText(name);
    if (cell == 0) return std::string(fallback);
    // The cell's text trimmed where it lies, not copied again.
    std::string text = ReportTextAt(cell);
    text.resize(RTrimView(text).size());
    return text;
}

// While an import run keeps them: the name's text as first looked up in the same report
// definitions, the look-up's found flag set again as the look-up sets it. nullptr outside a run
// and once the kept texts are many.
const std::string* KeptLogText(std::string_view name, std::string_view fallback) {
    GedcomModuleState& g = Gedcom();
    if (!g.KeepLogTexts) return nullptr;
    const ReportState& r = Reports();
    const std::int16_t current = r.CurrentReportIndex;
    const std::size_t entries = r.ReportDirectory.size();
    const std::size_t texts = r.ReportTexts.Size();
    for (const GedcomKeptLogText& kept : g.KeptLogTexts) {
        if (kept.Name == name && kept.Fallback == fallback && kept.CurrentReport == current &&
            kept.DirectoryEntries == entries && kept.ReportTexts == texts) {
            state().FoundFlag = kept.FoundFlag;
            return &kept.Text;
        }
    }
    if (g.KeptLogTexts.size() >= kKeptLogTextLimit) return nullptr;
    std::string text = LookedUpLogText(name, fallback);
    GedcomKeptLogText& kept = g.KeptLogTexts.emplace_back(
        GedcomKeptLogText{std::string(name), std::string(fallback), state().FoundFlag,
                          std::move(text), current, entries, texts});
    return &kept.Text;
}

}  // namespace

bool CountSkippedGedcomEntry() {
    GedcomModuleState& g = Gedcom();
    std::int32_t& counter = g.GedcomCounters[static_cast<std::size_t>(kSkippedLineCounter)];
    if (counter < INT32_MAX) ++counter;
    return g.GedcomLogSkipped != 0;
}

namespace {

// Adds a record's column: its number, or the cross-reference written out where it gives none.
void AppendRecordColumn(std::string& entry, std::int16_t number, const std::string& xref) {
    if (xref.empty()) {
        // A record number has at most five digits: it fits the column, written in place.
        const std::size_t at = entry.size();
        entry.resize(at + kRecordColumnWidth);
        PutUnsignedRightAligned(std::span<char>(entry).subspan(at), number);
        return;
    }
    if (xref.size() < kRecordColumnWidth) entry.append(kRecordColumnWidth - xref.size(), ' ');
    entry += xref;
}

}  // namespace

std::string GedcomLogEntry(const GedcomEntryRecords& records, std::string_view text,
                           std::size_t room) {
    // Built in one text: the two columns, the blanks after each, then the text.
    std::string entry;
    entry.reserve(std::max(kRecordColumnWidth, records.IndiXref.size()) +
                  std::max(kRecordColumnWidth, records.FamXref.size()) + 4 + text.size() + room);
    AppendRecordColumn(entry, records.Indi, records.IndiXref);
    entry += ' ';
    AppendRecordColumn(entry, records.Fam, records.FamXref);
    entry += "   ";
    entry += text;
    return entry;
}

GedcomEntryRecords CurrentGedcomEntryRecords() {
    const GedcomModuleState& g = Gedcom();
    return {g.GedcomCurrentIndi, g.GedcomCurrentIndiXref, g.GedcomCurrentFam,
            g.GedcomCurrentFamXref};
}

GedcomEntryRecords GedcomEntryRecordsOf(std::string_view indiXref, std::string_view famXref) {
    GedcomEntryRecords records;
    const auto name = [](std::string_view xref, std::int16_t& number, std::string& written) {
        number = GedcomReferenceNumber(xref);
        if (number == 0 && !xref.empty()) {
            // Built in place: no text is made and thrown away for every record.
            written.reserve(xref.size() + 2);
            written += '@';
            written += xref;
            written += '@';
        }
    };
    name(indiXref, records.Indi, records.IndiXref);
    name(famXref, records.Fam, records.FamXref);
    return records;
}

void SetCurrentGedcomRecords(const GedcomEntryRecords& records) {
    GedcomModuleState& g = Gedcom();
    g.GedcomCurrentIndi = records.Indi;
    g.GedcomCurrentIndiXref = records.IndiXref;
    g.GedcomCurrentFam = records.Fam;
    g.GedcomCurrentFamXref = records.FamXref;
}

namespace {

// Counts an entry and writes it for the records being imported, with ": " and the line just read
// after the text where withLine is set; nothing after Esc. The entry is built in one text.
void LogEntry(std::string_view text, bool withLine) {
    SharedState& s = state();
    if (GedcomEscAnswered() || !CountSkippedGedcomEntry()) return;
    const std::string_view line =
        withLine ? std::string_view(Gedcom().GedcomLineText).substr(0, kLoggedLineWidth) : "";
    std::string entry =
        GedcomLogEntry(CurrentGedcomEntryRecords(), text,
                       withLine ? 2 + GedcomTextRoom(line.size(), {.Printable = true}) : 0);
    if (withLine) {
        // The ": " only before a line that shows as something.
        const std::size_t end = entry.size();
        entry += ": ";
        AppendPrintableGedcomText(entry, line);
        if (entry.size() == end + 2) entry.resize(end);
    }
    gedcomReport().WriteWrappedLine(entry, kLogTextColumn - 1);
    if (!GedcomEscAnswered()) s.AnswerText.clear();
}

}  // namespace

void LogGedcomEntry(std::string_view text) {
    LogEntry(text, false);
}

void LogGedcomLineEntry(std::string_view name, std::string_view fallback) {
    const std::string* kept = KeptLogText(name, fallback);
    const std::string lookedUp = kept != nullptr ? std::string() : LookedUpLogText(name, fallback);
    const std::string_view reasonText = kept != nullptr ? std::string_view(*kept) : lookedUp;
    LogEntry(reasonText, true);
    MarkGedcomLineListed(reasonText);
}

void WriteGedcomLogEntry(const GedcomEntryRecords& records, std::string_view text) {
    gedcomReport().WriteWrappedLine(GedcomLogEntry(records, text), kLogTextColumn - 1);
}

std::string LoggedGedcomLine() {
    const GedcomModuleState& g = Gedcom();
    return PrintableGedcomText(std::string_view(g.GedcomLineText).substr(0, kLoggedLineWidth));
}

std::string GedcomLogText(std::string_view name, std::string_view fallback) {
    if (const std::string* kept = KeptLogText(name, fallback)) return *kept;
    return LookedUpLogText(name, fallback);
}

void KeepGedcomLogTexts(bool keep) {
    GedcomModuleState& g = Gedcom();
    g.KeptLogTexts.clear();
    g.KeepLogTexts = keep;
}

void RunGedcomProgram(ProgramPhase phase) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    g.GedcomCounters.fill(0);
    KeepGedcomLogTexts(false);
    g.GedcomTagTable.fill(GedcomTagText());
    g.GedcomFilePath = s.Setups.TransferFilePath + RTrim(s.Setups.FileNameTable[kGedcomFileSlot]);
    g.GedcomFirstVolumePath = g.GedcomFilePath;
    g.GedcomNamedEncoding = GedcomEncoding::Automatic;
    const std::string setup = RTrim(s.Programs.ReportSetupCode);

    if (phase != ProgramPhase::Process && phase != ProgramPhase::Print) {
        StartProgramContext("JQVGDCM");
        LoadReportDefinitions(setup);
        LoadReportDefinitions("GDLS");
        ShowUtilityDialog({setup, "GDLS"});
        return;
    }
    if (setup == "GDEX") RunGedcomExport();
    if (setup == "GDIM") ImportGedcomFile();
    if (setup == "GDLS") ListGedcomFile();
}

namespace {

// The skipped line goes to the log; kept apart from the counting of the items, which needs
// nothing of its own.
[[gnu::noinline]] void LogSkippedGedcomLine(SharedState& s) {
    WriteGedcomLogEntry(CurrentGedcomEntryRecords(), LoggedGedcomLine());
    if (!GedcomEscAnswered()) s.AnswerText.clear();
}

}  // namespace

void CountGedcomItem() {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    if (GedcomEscAnswered() || g.GedcomCounterIndex < 0) return;
    if (g.GedcomCounterIndex > kSkippedLineCounter) g.GedcomCounterIndex = kSkippedLineCounter;
    std::int32_t& counter = g.GedcomCounters[static_cast<std::size_t>(g.GedcomCounterIndex)];
    if (counter < INT32_MAX) ++counter;
    if (g.GedcomCounterIndex >= 1 && g.GedcomCounterIndex <= 10) {
        ShowUtilityCount("GEDCOM", g.GedcomCounterIndex, counter);
    } else if (g.GedcomCounterIndex == kSkippedLineCounter && g.GedcomLogSkipped != 0) {
        LogSkippedGedcomLine(s);
    }
}

void ShowGedcomTotals() {
    const GedcomModuleState& g = Gedcom();
    ShowUtilityCount("GEDCOM", 11, g.GedcomIndiCount);
    ShowUtilityCount("GEDCOM", 12, g.GedcomFamCount);
    ShowUtilityCount("GEDCOM", 13, g.GedcomLineCount);
    RefreshOpenForms();
}

}  // namespace jqv
