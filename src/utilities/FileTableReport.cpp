/*
 * Prints the logical file-name table and then, for each setup in list order, its folders and its
 * dataset files. The print phase starts the report, opens the output and hands PrintPass to the
 * report engine; other phases lead to the dialog. Rows are put together at fixed columns in the
 * shared LineBuffer and then written. Headings draw on HeadingSelector and the message variables,
 * so these are set before a title block is printed.
 */
#include "utilities/FileTableReport.h"

#include <array>
#include <string>

#include "core/FamilySetups.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {

constexpr std::string_view kSetupCode = "FILE";
constexpr std::array<std::string_view, 4> kSectionWords = {"FAMFILE", "WORKFILE", "TRANSFER",
                                                           "REPORT"};
// The number of dataset rows printed for a setup, and also the number of leading table slots that
// belong to setups. It is separate from the loaded header's FilesPerSetup, which governs where
// stored names lie.
constexpr int kFilesPerSetup = 4;

void Select(char selector) {
    state().ReportOutput.HeadingSelector.assign(1, selector);
}

// Puts text into the line buffer from the 1-based column on.
void PutAt(std::size_t column, std::string_view text) {
    std::string& line = ReportRun().LineBuffer;
    const std::size_t from = column - 1;
    // Column 14 is index 13, so a text of 3 characters needs a line of at least 16. A shorter line
    // is filled up with blanks first, and the text then overwrites its columns without shifting
    // what follows.
    if (line.size() < from + text.size()) line.resize(from + text.size(), ' ');
    line.replace(from, text.size(), text);
}

void ClearLine() {
    std::string& line = ReportRun().LineBuffer;
    // Blanks the line but keeps its length.
    std::fill(line.begin(), line.end(), ' ');
}

// A blank line (which starts a page when none is started) and the title block of the section.
void StartSection() {
    ClearLine();
    OutputReportLine();
    PrintTitleBlock();
}

std::string DriveText(char drive) {
    // A drive that was never set can be a null character, which must not get into the printed
    // line.
    return std::string(1, drive == '\0' ? ' ' : drive);
}

void SetSetupVariables(const FamilySetup& setup) {
    MessageVariables& vars = state().MessageVars;
    vars.SETUP = RTrim(setup.Name);
    vars.SUBJECT = RTrim(setup.Description);
}

void WriteFileTable() {
    const FamilySetupState& fs = state().Setups;
    // Slots 1 to 4 differ from setup to setup, so they are left out here and printed by
    // WriteSetup.
    for (int slot = kFilesPerSetup + 1; slot < kFileNameSlots; ++slot) {
        ClearLine();
        PutAt(2, Fit(fs.FileNameKeys[slot], kFileKeyWidth));
        PutAt(14, Fit(fs.FileNameKinds[slot], kFileKindWidth));
        PutAt(18, Fit(fs.FileNameTable[slot], kFileNameWidth));
        WriteReportLine();
    }
}

void WriteSetup(int slot, const std::array<std::string, 4>& words) {
    const SharedState& s = state();
    const FamilySetupState& fs = s.Setups;
    const FamilySetup& setup = fs.SetupRecords[static_cast<std::size_t>(slot)];
    Select('S');
    SetSetupVariables(setup);
    StartSection();
    for (int i = 0; i < 4; ++i) {
        ClearLine();
        PutAt(8, words[i]);
        PutAt(26, DriveText(setup.Folders[i].Drive));
        PutAt(34, Fit(setup.Folders[i].Path, 25));
        WriteReportLine();
    }
    Select('F');
    StartSection();
    const int f = fs.LoadedFdfHeader.FilesPerSetup;
    for (int j = 1; j <= kFilesPerSetup; ++j) {
        // Names are stored in runs of F per setup, starting at index 1: with F = 12, the first
        // name of slot 2 is at index 13.
        const std::size_t index = static_cast<std::size_t>(j + f * (slot - 1));
        // A j above F would reach into the next setup's names, and a short array may lack the
        // entry; either way the name is printed blank.
        const bool stored = j <= f && index < fs.SetupFileNames.size();
        ClearLine();
        PutAt(10, Fit(fs.FileNameKeys[j], kFileKeyWidth));
        PutAt(26, DriveText(setup.DatasetDrives[static_cast<std::size_t>(j - 1)]));
        PutAt(34, Fit(stored ? fs.SetupFileNames[index] : std::string(), kFileNameWidth));
        WriteReportLine();
    }
}

void PrintPass() {
    SharedState& s = state();
    const FamilySetupState& fs = s.Setups;
    Select('0');
    std::array<std::string, 4> words;
    // The section words are the same for all setups, so they are looked up once here and passed to
    // WriteSetup.
    for (int i = 0; i < 4; ++i)
        words[i] = ReportTextAt(FindReportText(kSectionWords[i]));

    Select('M');
    s.MessageVars.FILENAME = FamilyDefinitionFileName();
    const int defaultSlot = fs.LoadedFdfHeader.DefaultSetup;
    // When the default slot is out of range, the setup variables keep the values they had.
    if (defaultSlot > 0 && static_cast<std::size_t>(defaultSlot) < fs.SetupRecords.size())
        SetSetupVariables(fs.SetupRecords[static_cast<std::size_t>(defaultSlot)]);
    ClearLine();
    // This line starts the first page, so the file name and the default setup's variables must be
    // in place by now.
    OutputReportLine();

    Select('D');
    PrintTitleBlock();
    WriteFileTable();
    for (const int slot : SetupSlotsInListOrder()) {
        // Esc stops between two setups, and the page is still ended properly below.
        if (AnsweredEsc()) break;
        WriteSetup(slot, words);
    }
    EndReportPage();
}

void PrintReport() {
    SharedState& s = state();
    BeginReport(kSetupCode);
    if (s.LastStatus == -1) {
        OpenReportOutput();
        if (s.LastStatus == -1) RunReportPasses(&PrintPass);
    }
    // Runs on every path, also when the report did not start or the output did not open.
    CloseFamilyFile();
}

}  // namespace

void RunFileTableReportProgram(ProgramPhase phase) {
    if (phase == ProgramPhase::Print) {
        PrintReport();
        return;
    }
    StartProgramContext("JQVFILE");
    LoadReportDefinitions(kSetupCode);
    ShowReportDialog({std::string(kSetupCode)});
}

}  // namespace jqv
