// The program entry and the run counters: the panel rows, the log of skipped lines, Esc, and
// what every entry call resets.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTestEnvironment.h"
#include "platform/Text.h"
#include "reportkit/UtilityDialog.h"

namespace jqv {
namespace {

using ProgramTest = testing::GedcomTestEnvironment;

// The index is set once, before the loop, and CountGedcomItem may rewrite it: 99 becomes 11 below.
// With times above 1, the later calls would therefore see 11, not 99.
void Count(std::int16_t index, int times = 1) {
    Gedcom().GedcomCounterIndex = index;
    for (int i = 0; i < times; ++i)
        CountGedcomItem();
}

TEST_F(ProgramTest, EachCounterShowsInThePanelRowOfItsNumber) {
    Count(1, 3);
    Count(10);
    Count(4, 2);
    const GedcomModuleState& g = Gedcom();
    EXPECT_EQ(g.GedcomCounters[1], 3);
    EXPECT_EQ(g.GedcomCounters[10], 1);
    EXPECT_EQ(Panel().at(1), "3");
    EXPECT_EQ(Panel().at(4), "2");
    EXPECT_EQ(Panel().at(10), "1");
    // The rows are listed in the order they were written, one entry for each call: three of row 1,
    // one of row 10, two of row 4.
    EXPECT_EQ(PanelRows(), (std::vector<int>{1, 1, 1, 10, 4, 4}));
}

TEST_F(ProgramTest, ASkippedLineCountsAndGoesToTheLogOnlyWhileLogging) {
    GedcomModuleState& g = Gedcom();
    g.GedcomLineText = "2 ODD value\x1b";
    g.GedcomCurrentIndi = 12;
    g.GedcomCurrentFam = -2;  // record 65533
    Count(99);
    EXPECT_EQ(g.GedcomCounterIndex, 11);
    EXPECT_EQ(g.GedcomCounters[11], 1);
    EXPECT_TRUE(Report().Lines.empty());

    g.GedcomLogSkipped = -1;
    // An answer that is not Esc is planted here to show that counting goes on and that the answer
    // is cleared afterwards.
    state().AnswerText = "x";
    Count(99);
    EXPECT_EQ(g.GedcomCounters[11], 2);
    // Both record numbers stand in five columns. The -2 prints as 65533, which is 65535 - 2 and
    // not the 65534 of a plain unsigned 16-bit reading. The Esc character at the end of the line
    // text comes out as a blank.
    EXPECT_EQ(Report().Lines, std::vector<std::string>{"   12 65533   2 ODD value "});
    EXPECT_EQ(state().AnswerText, "");
    EXPECT_TRUE(PanelRows().empty()) << "the skipped lines have no row";
}

TEST_F(ProgramTest, AfterEscNoCounterMoves) {
    Gedcom().GedcomLogSkipped = -1;
    state().AnswerText = "\x1b";
    Count(1);
    Count(99);
    EXPECT_EQ(Gedcom().GedcomCounters[1], 0);
    EXPECT_EQ(Gedcom().GedcomCounters[11], 0);
    EXPECT_TRUE(Report().Lines.empty());
    EXPECT_TRUE(PanelRows().empty());
}

// Row 11 belongs to a total here, while counter 11 holds the skipped lines; that is why those have
// no row of their own.
TEST_F(ProgramTest, TheTotalsShowInRowsElevenToThirteen) {
    GedcomModuleState& g = Gedcom();
    g.GedcomIndiCount = 30;
    g.GedcomFamCount = 11;
    g.GedcomLineCount = 123456;
    ShowGedcomTotals();
    EXPECT_EQ(PanelRows(), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(Panel().at(13), "123456");
}

TEST_F(ProgramTest, EveryEntryStartsWithTheSetupsTransferFileAndClearedCounters) {
    SharedState& s = state();
    s.Setups.TransferFilePath = "C:\\GED\\";
    // The name is fitted to 12 characters, but the path expected below ends right after
    // FAMILY.GED, so the entry has to drop the padding when it joins folder and name.
    s.Setups.FileNameTable[11] = Fit("FAMILY.GED", 12);
    s.Programs.ReportSetupCode = "GDEX";
    Gedcom().GedcomFilePath = "A:\\CHOSEN.G01";
    Gedcom().GedcomFirstVolumePath = "A:\\CHOSEN.GED";
    Gedcom().GedcomCounters[3] = 9;
    Gedcom().GedcomTagTable[32] = "NAME";
    Ui().AnswerEnter();  // the export has no selected person
    RunGedcomProgram(ProgramPhase::Process);
    EXPECT_EQ(Gedcom().GedcomFilePath, "C:\\GED\\FAMILY.GED");
    EXPECT_EQ(Gedcom().GedcomFirstVolumePath, "C:\\GED\\FAMILY.GED");
    EXPECT_EQ(Gedcom().GedcomCounters[3], 0);
    EXPECT_EQ(Gedcom().GedcomTagTable[32], "");
}

TEST_F(ProgramTest, InitStartsTheProgramAndShowsTheDialogWithTheSetupAndTheListing) {
    std::vector<std::string> shown;
    // The hook holds shown by reference, so it must not be called once this test has returned.
    InstallUtilityDialog(
        {[&shown](const std::vector<std::string>& setups) { shown = setups; }, nullptr});
    state().Programs.ReportSetupCode = "GDIM";
    RunGedcomProgram(ProgramPhase::Init);
    EXPECT_EQ(shown, (std::vector<std::string>{"GDIM", "GDLS"}));
    EXPECT_EQ(RTrim(state().MessageVars.PGMNAME), "JQVGDCM");
    EXPECT_EQ(RTrim(state().CurrentReport.Description), "GEDCOM File Listing");
    EXPECT_TRUE(Ui().Shown().empty());
}

}  // namespace
}  // namespace jqv
