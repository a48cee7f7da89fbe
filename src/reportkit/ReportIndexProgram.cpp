/*
 * Prints a table of contents or a name index from the report reference file. The INIT phase loads
 * both setups and shows the dialog; the PRINT phase clears the old tables, opens the reference
 * file, builds ContentsLines and prints the chosen setup. ContentsLines holds fixed-width rows
 * that ContentsLine writes and TableOfContentsLine cuts apart again, so both must agree on the
 * columns. The window's Continue leads back into INIT.
 */
#include "reportkit/ReportIndex.h"

#include <string>
#include <vector>

#include "core/CallStatus.h"
#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/NumberTexts.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/NameIndex.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReferenceRecordReader.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportIndexState.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

// Columns count from 1, so substr needs one less. The code, title and page columns belong to the
// stored row; kLineTitleColumn belongs to the printed line.
constexpr std::size_t kContentsLineWidth = 113;
constexpr std::size_t kCodeColumn = 3;
constexpr std::size_t kTitleColumn = 7;
constexpr std::size_t kPageColumn = 95;
constexpr std::int16_t kPageWidth = 4;
constexpr std::int16_t kLineTitleColumn = 5;
constexpr std::int64_t kFewestDots = 10;

// The last width characters of the number right-aligned in width.
std::string RightAligned(std::int64_t value, std::size_t width) {
    // In width 4, 7 becomes three blanks and 7, while 12345 keeps only 2345, so the field never
    // grows into its neighbour.
    const std::string text = Decimal(value);
    if (text.size() >= width) return text.substr(text.size() - width);
    return std::string(width - text.size(), ' ') + text;
}

std::string ContentsLine(std::int64_t number, std::string_view code, std::string_view title,
                         const std::string& page) {
    std::string line(kContentsLineWidth, ' ');
    PutText(line, 1, RightAligned(number, 2));
    PutText(line, kCodeColumn, Fit(code, 4));
    PutText(line, kTitleColumn, Fit(title, kReportTitleWidth));
    PutText(line, kPageColumn, page);
    return line;
}

// One line of the table of contents in width w: the number and a point, the title from column
// 5, dots when at least 10 fit between title and page, and the page in the last 4 columns.
std::string TableOfContentsLine(std::size_t k, const std::string& entry, std::int16_t w) {
    std::string line(static_cast<std::size_t>(std::max<std::int16_t>(w, 0)), ' ');
    const std::string number = Decimal(static_cast<std::int64_t>(k)) + ".";
    // The point lands in column 3 for one or two digits: "7." starts in column 2, "12." in column
    // 1. "100." also starts in column 1 and ends just before the title.
    PutText(line, std::max<std::int64_t>(1, 4 - static_cast<std::int64_t>(number.size())), number);
    const std::string title = entry.substr(kTitleColumn - 1, kReportTitleWidth);
    PutText(line, kLineTitleColumn, title);
    const auto length = static_cast<std::int64_t>(RTrimView(title).size());
    // The left side is exactly the number of dots. With w 80 and a title of 20 characters, the
    // title ends in column 24, the dots run from 28 to 76, which is 49, and the page takes 77 to
    // 80. Entry 0 has no page and so gets no dots.
    if (k > 0 && w - length - 11 >= kFewestDots) {
        const std::int64_t first = length + 8;
        PutText(line, first, std::string(static_cast<std::size_t>(w - 4 - first + 1), '.'));
    }
    PutText(line, std::int64_t{w} - kPageWidth + 1, entry.substr(kPageColumn - 1, kPageWidth));
    return line;
}

// Starts at the first entry on each call and only reads ContentsLines, so RunReportPasses can call
// it more than once. Esc ends it between lines.
void TableOfContentsPass() {
    SharedState& s = state();
    const std::vector<std::string>& lines = ReportIndex().ContentsLines;
    for (std::size_t k = 0; k < lines.size() && !AnsweredEsc(); ++k) {
        PutText(ReportRun().LineBuffer, 1,
                TableOfContentsLine(k, lines[k], s.ReportPage.PrintWidth));
        WriteReportLine();
    }
}

// The base text is saved across the reset because Continue stored it before INIT, well ahead of
// printing. The state also holds the reader's place in the reference file, so this runs before
// that file is opened.
void ClearIndexTables() {
    const std::string baseText = ReportIndex().IndexBaseText;
    ReportIndex() = ReportIndexState{};
    ReportIndex().IndexBaseText = baseText;
    ReportRun().ReportLabelText.clear();
    ReportRun().ReportLabelWidth.clear();
}

void PrintPhase() {
    SharedState& s = state();
    ClearIndexTables();
    OpenReportReference(ReferenceFileMode::Read);
    if (!LastCallSucceeded()) return;
    if (References().FileHeader.ReportCount == 0) {
        ShowMessage("RPIXM001");
        CloseFamilyFileAndAll();
        return;
    }
    BuildContentsLines();
    // Trimmed because PrintReportIndex compares the whole code: "NDXR" with trailing blanks would
    // print the table of contents.
    PrintReportIndex(RTrim(s.Programs.ReportSetupCode));
}

}  // namespace

void BuildContentsLines() {
    ReportIndexState& index = ReportIndex();
    index.ContentsLines.assign(1, ContentsLine(0, "TOCR", "Table of Contents", ""));
    const int n = References().FileHeader.ReportCount;
    // A failed rewind skips the loop, leaving just the rows for the contents and the name index.
    std::int16_t kind = RewindReferenceRecords() ? referencerecord::kReport : referencerecord::kEnd;
    for (int k = 1; k <= n && kind == referencerecord::kReport; ++k) {
        const ReferenceReportHeader& report = References().CurrentReportEntry;
        index.ContentsLines.push_back(
            ContentsLine(k, report.Code, report.Title, RightAligned(report.FirstPage, kPageWidth)));
        // After the last expected report nothing more is read. Any other kind coming back ends the
        // loop early.
        if (k < n) ReadReferenceRecord(ReferenceRead::NextReport, kind);
    }
    // Counted from the rows, not from n, because the loop may stop early. If 12 reports are
    // expected and the ninth header cannot be read, found is 8 and the name index becomes number
    // 9.
    const auto found = static_cast<std::int64_t>(index.ContentsLines.size() - 1);
    index.IndexReportCount = static_cast<std::int16_t>(found);
    const std::int64_t page = std::int64_t{References().FileHeader.HighestPage} + 1;
    index.ContentsLines.push_back(
        ContentsLine(found + 1, "NDXR", "Report Index", RightAligned(page, kPageWidth)));
}

void PrintTableOfContents() {
    SharedState& s = state();
    BeginReport("TOCR");
    if (!LastCallSucceeded()) {
        CloseFamilyFileAndAll();
        return;
    }
    s.ReportOptions.ReportReferences = 0;
    OpenReportOutput();
    if (LastCallSucceeded()) {
        s.ReportOutput.HeadingSelector = "T";
        RunReportPasses(TableOfContentsPass);
    }
    // Reached whether or not the output could be opened, so the file is closed either way.
    CloseFamilyFile();
}

void PrintReportIndex(std::string_view setupCode) {
    if (setupCode == "NDXR")
        PrintNameIndex();
    else
        PrintTableOfContents();
}

bool ContinueReportIndex(bool referenceValid, bool indexValid, std::string_view baseText) {
    // Checked first, so when both files fail only this message appears.
    if (!referenceValid) {
        ShowMessage("Cannot CONTINUE without Reference File");
        return false;
    }
    if (!indexValid) {
        ShowMessage("Cannot CONTINUE without Valid INDEX File");
        return false;
    }
    CloseFamilyFileAndAll();
    // Must follow the checks, so that a refusal leaves the earlier base text in place.
    ReportIndex().IndexBaseText = std::string(baseText);
    RunReportIndexProgram(ProgramPhase::Init);
    return true;
}

void RunReportIndexProgram(ProgramPhase phase) {
    UnloadOpenWindow(kReportIndexWindow);
    if (phase == ProgramPhase::Init) {
        StartProgramContext("JQVRPIX");
        LoadReportDefinitions("NDXR");
        // Loaded last so that TOCR, when its load succeeds, is the current report as the dialog
        // opens.
        LoadReportDefinitions("TOCR");
        ShowReportDialog({"TOCR", "NDXR"});
    } else if (phase == ProgramPhase::Print) {
        PrintPhase();
    }
}

}  // namespace jqv
