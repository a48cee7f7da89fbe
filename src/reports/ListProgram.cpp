/*
 * Runs the list reports in two phases: Print picks the report by its setup code, and any other
 * phase opens the option dialog with the setups that may be chosen. The wrappers at the end fit
 * the shared spouse-family and notes routines to the list. Those routines work on the state in
 * TextReports(), so each family wrapper loads its inputs there first and copies the next family
 * back into ListProgram() afterwards.
 */
#include "reports/ListProgram.h"

#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/ListProgramState.h"
#include "reports/ListSummaries.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"

namespace jqv {

namespace {

constexpr std::size_t kLineBufferLength = 512;
constexpr std::size_t kFamilyStackStart = 11;  // elements 0 to 10

// LISTM006, asked when the selection holds persons of both kinds: which of them the list
// covers. False on Esc.
bool AskSelectionKinds() {
    SharedState& s = state();
    ListProgramState& list = ListProgram();
    // Mask 3 covers both kinds; it stays when either count is zero or the key is neither 1 nor 2.
    list.ListSelectionMask = 3;
    if (s.Selection.SelectedPrimaryCount <= 0 || s.Selection.SelectedSecondaryCount <= 0)
        return true;
    s.AnswerKey = 0;
    ShowMessage("LISTM006");
    if (AnsweredEsc()) return false;
    if (s.AnswerKey == '1') list.ListSelectionMask = 1;
    if (s.AnswerKey == '2') list.ListSelectionMask = 2;
    return true;
}

void StartRun() {
    // PrintListEvent blanks the line to its present size, so the length set here carries through
    // the run.
    ReportRun().LineBuffer.assign(kLineBufferLength, ' ');
    ResetLabelSlots(0);
    Index().PersonList.assign(2, 0);
    TextReportState& text = TextReports();
    text.FamilyStack.assign(kFamilyStackStart, 0);
    text.FamilyStackTop = 0;
    ListProgram().SoundexCode.assign(4, ' ');
    ListProgram().ListSelectionMask = 3;
}

void PrintPhase() {
    SharedState& s = state();
    const std::string code = RTrim(s.Programs.ReportSetupCode);
    // The family file summary needs no selection.
    if (code == "FSUM") {
        PrintFamilyFileSummary();
        return;
    }
    if (s.Selection.SelectedCount == 0) {
        ShowMessage("LISTM005");
        return;
    }
    // The flag is -1 when STAT is 1, else 0; YSUM leaves it as it stands.
    if (code == "INDX" || code == "ISUM")
        Index().SortStatisticsFlag = GetReportOption("STAT") == 1 ? -1 : 0;
    StartRun();
    if (code == "INDX") {
        PrintIndexListing();
        return;
    }
    if (code == "ISUM" || code == "YSUM") {
        PrintIndexedSummary();
        return;
    }
    if (!AskSelectionKinds()) return;
    PrintListReport();
    CloseMessageWindow();
}

}  // namespace

std::vector<std::string> ListSetupList(std::string_view setupCode) {
    if (RTrim(setupCode) == "FSUM") return {"FSUM"};
    return {"LIST", "INDX", "ISUM", "YSUM"};
}

void RunListProgram(ProgramPhase phase) {
    if (phase == ProgramPhase::Print) {
        PrintPhase();
        return;
    }
    StartProgramContext("JQVLIST");
    ShowReportDialog(ListSetupList(state().Programs.ReportSetupCode));
}

// Passes the list's own place in the family chain to the shared stacking and keeps where it ended.
void StackListSpouseFamilies() {
    TextReportState& text = TextReports();
    ListProgramState& list = ListProgram();
    text.NextFamilyId = list.ListNextFamilyId;
    text.SpouseOrderSwitch = list.FamiliesOldestFirst ? -1 : 0;
    StackSpouseFamilies();
    list.ListNextFamilyId = text.NextFamilyId;
}

void NextListSpouseFamily() {
    TextReportState& text = TextReports();
    ListProgramState& list = ListProgram();
    // Here the listed person is the input; the next family is only taken back, not loaded.
    text.MainPersonId = list.ListedPersonId;
    text.SpouseOrderSwitch = list.FamiliesOldestFirst ? -1 : 0;
    NextSpouseFamily();
    list.ListNextFamilyId = text.NextFamilyId;
}

void PrintListEventComments() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (s.ReportOptions.FreeForm != 0) page.NotesIndent = 0;
    // With a print width of 80 and an indent of 4 the text ends at column 76; in free form the
    // indent is 0, so the full width is used.
    page.RightLimit = Clamp16(std::int32_t{page.PrintWidth} - page.NotesIndent);
    for (std::int16_t* chain :
         {&TextReports().NotesChainHead, &TextReports().SecondNotesChainHead}) {
        if (*chain == 0) continue;
        std::int16_t written = 0;
        RecordNumber first = *chain;
        // The head is zeroed after writing, so the chain is not printed again under a later event.
        WriteNotesText(first, written);
        *chain = 0;
    }
    WriteReportLine();
}

}  // namespace jqv
