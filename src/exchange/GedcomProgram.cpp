#include "exchange/GedcomProgram.h"

#include <string>

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "exchange/GedcomExport.h"
#include "exchange/GedcomImport.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomListing.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomText.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/UtilityDialog.h"

namespace jqv {

namespace {

constexpr std::size_t kGedcomFileSlot = 11;
constexpr std::int16_t kSkippedLineCounter = 11;
constexpr std::size_t kLoggedLineWidth = 255;
constexpr std::size_t kLogTextColumn = 15;

}  // namespace

bool CountSkippedGedcomEntry() {
    GedcomModuleState& g = Gedcom();
    std::int32_t& counter = g.GedcomCounters[static_cast<std::size_t>(kSkippedLineCounter)];
    if (counter < INT32_MAX) ++counter;
    return g.GedcomLogSkipped != 0;
}

std::string GedcomLogEntry(std::int16_t indi, std::int16_t fam, std::string_view text) {
    std::string entry =
        FormatUnsignedRightAligned(indi, 5) + " " + FormatUnsignedRightAligned(fam, 5) + "   ";
    entry += text;
    return entry;
}

void LogGedcomEntry(std::string_view text) {
    SharedState& s = state();
    const GedcomModuleState& g = Gedcom();
    if (GedcomEscAnswered() || !CountSkippedGedcomEntry()) return;
    WriteGedcomLogEntry(g.GedcomCurrentIndi, g.GedcomCurrentFam, text);
    if (!GedcomEscAnswered()) s.AnswerText.clear();
}

void LogGedcomLineEntry(std::string_view name, std::string_view fallback) {
    ListGedcomReasonEntry(GedcomLogText(name, fallback), LoggedGedcomLine());
}

void WriteGedcomLogEntry(std::int16_t indi, std::int16_t fam, std::string_view text) {
    gedcomReport().WriteWrappedLine(GedcomLogEntry(indi, fam, text), kLogTextColumn - 1);
}

std::string LoggedGedcomLine() {
    const GedcomModuleState& g = Gedcom();
    return PrintableGedcomText(std::string_view(g.GedcomLineText).substr(0, kLoggedLineWidth));
}

std::string GedcomLogText(std::string_view name, std::string_view fallback) {
    const std::int16_t cell = FindReportText(name);
    return cell == 0 ? std::string(fallback) : RTrim(ReportTextAt(cell));
}

void RunGedcomProgram(ProgramPhase phase) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    g.GedcomCounters.fill(0);
    g.GedcomTagTable.fill(std::string());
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

void CountGedcomItem() {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    if (GedcomEscAnswered() || g.GedcomCounterIndex < 0) return;
    if (g.GedcomCounterIndex > kSkippedLineCounter) g.GedcomCounterIndex = kSkippedLineCounter;
    std::int32_t& counter = g.GedcomCounters[static_cast<std::size_t>(g.GedcomCounterIndex)];
    if (counter < INT32_MAX) ++counter;
    if (g.GedcomCounterIndex >= 1 && g.GedcomCounterIndex <= 10) {
        ShowUtilityStats("GEDCOM", g.GedcomCounterIndex, Decimal(counter));
    } else if (g.GedcomCounterIndex == kSkippedLineCounter && g.GedcomLogSkipped != 0) {
        WriteGedcomLogEntry(g.GedcomCurrentIndi, g.GedcomCurrentFam, LoggedGedcomLine());
        if (!GedcomEscAnswered()) s.AnswerText.clear();
    }
}

bool GedcomEscAnswered() {
    const SharedState& s = state();
    return AnsweredEsc() || s.AnswerText == "\x1b";
}

void ShowGedcomTotals() {
    const GedcomModuleState& g = Gedcom();
    ShowUtilityStats("GEDCOM", 11, Decimal(g.GedcomIndiCount));
    ShowUtilityStats("GEDCOM", 12, Decimal(g.GedcomFamCount));
    ShowUtilityStats("GEDCOM", 13, Decimal(g.GedcomLineCount));
    RefreshOpenForms();
}

}  // namespace jqv
