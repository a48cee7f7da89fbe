#pragma once
// The values the main window owns and the programs read: what is selected and shown, whether a
// program is busy, how relationships are named, and the codes a menu item sets to name the
// program, setup and work file kind to run.

#include <cstdint>
#include <string>
#include <vector>

namespace jqv {

// What the selection was built from, as the main window shows it.
enum SelectionKindCode : std::int16_t {
    kSelectFullFile = 0,
    kSelectAncestors = 1,
    kSelectDescendants = 2,
    kSelectRelatives = 3,
    kSelectSelectFile = 4,
    kSelectSearch = 5,
    kSelectPointerErrors = 6,
    kSelectDataErrors = 7,
};

struct MainWindowState {
    // -1 while the person editor runs: the main window then offers little.
    std::int16_t ProgramBusy = 0;
    std::int16_t SelectionKind = kSelectFullFile;
    std::string SelectionName;
    std::string BasePersonName;
    // -1 when the current setup's index file passed its check.
    std::int16_t IndexFileOK = 0;
    // The printer font, kept in the per-user settings with the window's place.
    std::string PrinterFontName = "MS LineDraw";

    // 1 ancestors, 2 descendants, 3 relatives: the relationship work file in use (4 lets the work
    // file window choose).
    std::int16_t RelationshipKind = 0;
    // 1 Common, 2 Civil, 3 Latin, 4 None: how relationships are named; 0 none chosen.
    std::int16_t RelationshipStyle = 1;
    // -1 while RelationshipWorkCodes hold the codes of the relative work file.
    std::int16_t RelationCodesValid = 0;
    // One code per person id (0 none): the descendant depth, plus 256 times the generation of
    // the common ancestor, plus 128 for a link that is not natural or a line not by blood.
    std::vector<std::int16_t> RelationshipWorkCodes;
    // -1 when the name list must be filled again (style or codes changed).
    std::int16_t NameListStale = 0;
};

// The codes a menu item sets before it starts a program; the program dialogs read them.
struct ProgramCodes {
    std::string ReportProgramCode;
    std::string UtilityProgramCode;
    std::string ReportSetupCode;
    // 1 ancestor, 2 descendant, 3 family path: the node work file of the box charts.
    std::int16_t NodeFileType = 0;
    // "PARMS", "TABLS" or "MSGS": which customization window runs.
    std::string CustomizationMode;
};

// What a program run leaves for whoever started it, beyond LastStatus and AnswerKey: how many
// records or lines it had to skip, so that a run that lost data is not taken for a clean one. A
// program that can skip sets it when its run ends.
struct ProgramRunResult {
    std::int32_t SkippedCount = 0;
    // The chain walks that stopped at a damaged link of the family file.
    std::int32_t DamagedChains = 0;
    // The reads of the family file that failed or followed a link out of range.
    std::int32_t DamagedReads = 0;
    // The opens of an index file whose records its family file contradicts.
    std::int32_t DamagedIndexFiles = 0;
    // The dataset opens whose header counted fewer records than the dataset holds.
    std::int32_t DamagedHeaders = 0;
    // Set by a run that refused its work as a whole and changed nothing: what it did not do, as
    // the runner says it ("nothing was imported").
    std::string NothingDone;
    // -1 once a chain walk showed the family file's damage message since the open, or in a
    // program's run since the run started: one message per run.
    std::int16_t ChainDamageShown = 0;
    // -1 once a program's run showed a read error of the family file (a failed read, a linked
    // record out of range): one message per run.
    std::int16_t ReadDamageShown = 0;
    // -1 once a program's run showed that its index file is damaged: one message per run.
    std::int16_t IndexDamageShown = 0;
    // -1 once a program's run showed a dataset header that miscounts its records.
    std::int16_t HeaderDamageShown = 0;
    // -1 once a program's run showed that its index file is older than the family file's
    // changes.
    std::int16_t IndexAgeShown = 0;
    // The program runs in progress (ProgramRunScope); reads are judged while it is above 0.
    std::int16_t ProgramRuns = 0;
};

}  // namespace jqv
