// What the program dialogs decide without their windows: the keys a value cell takes by option
// type, the report file name, the destinations, and the counters panels' boxes.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "reportkit/OptionGrid.h"
#include "reportkit/ProgramDialogSetup.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "reportkit/UtilityCounters.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

// Runs tables of input and expected result through the functions behind the program dialogs.
// Option cases append an entry to the shared option pool, select it as the current row and feed it
// keys one at a time; what is left in Pending is the result. Name and destination cases work on
// the shared report state, and an answer to a message is queued in Ui() before the call that asks.
// The statistics cases turn a panel and an index into a box, a check or nothing.
class ProgramDialogCoreTest : public testing::TestEnvironment {
protected:
    // An option of the type in the pool, made current with the cell's text.
    static OptionEdit Current(int type, const char* cellText = "    1") {
        std::string entry = FreshOptionEntry("TEST");
        // The type is byte 8 of an option entry. It passes through char, so 255 is stored as the
        // byte FF and has to be read as unsigned to be 255 again.
        entry[8] = static_cast<char>(type);
        TextPool& pool = Reports().OptionStrings;
        // Texts and Links run in parallel, so the new text gets a link cell as well. Size() is
        // then the number of the entry just added, which is the row selected below.
        pool.Texts.push_back(entry);
        pool.Links.emplace_back();
        OptionEdit edit;
        SelectOptionRow(edit, pool.Size(), cellText);
        return edit;
    }
    // The edit comes by value, so the keys typed here leave the caller's copy as it was.
    static std::string Typed(OptionEdit edit, const char* keys) {
        for (const char* key = keys; *key != '\0'; ++key)
            TakeOptionKey(edit, *key);
        return edit.Pending;
    }
};

TEST_F(ProgramDialogCoreTest, AValueCellTakesTheKeysOfItsTypeUpToItsLimit) {
    struct Case {
        int type;
        const char* keys;
        const char* taken;
    };
    // Type 22 stops at two characters and passes over letters, so a+b1 leaves +1; type 25 stops at
    // five. A key past the limit is dropped and does not replace the one before it: YN stays Y.
    for (const Case& c : {Case{0, "ab", "a"}, Case{1, "YN", "Y"}, Case{20, "x", "x"},
                          Case{21, "12", "1"}, Case{22, "+51", "+5"}, Case{22, "a+b1", "+1"},
                          Case{25, "1234567", "12345"}, Case{255, "1", ""}}) {
        EXPECT_EQ(Typed(Current(c.type), c.keys), c.taken) << c.type << " " << c.keys;
    }
    // A cell without input has no old text; the others keep theirs without leading blanks.
    EXPECT_EQ(Current(255).Old, "");
    EXPECT_EQ(Current(22, "   +5").Old, "+5");
    EXPECT_EQ(Current(22).Limit, 2u);
}

TEST_F(ProgramDialogCoreTest, TheReportFileNameTakesTheExtensionUnlessItHasOne) {
    struct Case {
        const char* typed;
        const char* ext;
        const char* shown;
    };
    // Trailing blanks go before the extension is added, and the result is in capitals. In
    // report.lst.TXT the default extension stands behind a typed one and is taken off again, which
    // leaves REPORT.LST.
    for (const Case& c :
         {Case{"r", ".TXT", "R.TXT"}, Case{"report  ", ".TXT", "REPORT.TXT"},
          Case{"report.lst", ".TXT", "REPORT.LST"}, Case{"report.lst.TXT", ".TXT", "REPORT.LST"},
          Case{"REPORT.TXT", ".TXT", "REPORT.TXT"}, Case{"report", ".RPT", "REPORT.RPT"},
          Case{"", ".RPT", ".RPT"}}) {
        EXPECT_EQ(WithReportExtension(c.typed, c.ext), c.shown) << c.typed;
    }
}

TEST_F(ProgramDialogCoreTest, OnlyAPlainFileNameOfTheReportFolderIsTaken) {
    struct Case {
        const char* name;
        const char* message;  // empty: taken
    };
    // Fourteen characters with the extension still pass, as in ABCDEFGHIJ.TXT; one more gives
    // XXXXM093. Path characters, two dots in a row and a blank name give XXXXM094.
    for (const Case& c :
         {Case{"REPORT.TXT", ""}, Case{"ABCDEFGHIJ.TXT", ""}, Case{"ABCDEFGHIJK.TXT", "XXXXM093"},
          Case{"..\\X.TXT", "XXXXM094"}, Case{"A/B.TXT", "XXXXM094"}, Case{"C:X.TXT", "XXXXM094"},
          Case{"A..TXT", "XXXXM094"}, Case{"   ", "XXXXM094"}}) {
        Ui().Clear();
        // An answer is queued just for the names that bring up a message.
        if (*c.message != '\0') Ui().AnswerEnter();
        EXPECT_EQ(IsReportFileName(c.name), *c.message == '\0') << c.name;
        if (*c.message != '\0') {
            EXPECT_TRUE(Ui().WasShown(c.message)) << c.name;
        }
    }
}

TEST_F(ProgramDialogCoreTest, ADescriptionShowsNoRawVariable) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ancestors of [SUBJECT]   ", "Ancestors of the Base Person"},
        {"Family Path from [SUBJECT]", "Family Path from the Base Person"},
        {"List of Selected Persons ", "List of Selected Persons"},
    };
    for (const auto& [description, shown] : cases)
        EXPECT_EQ(DescriptionAsShown(description), shown);
}

TEST_F(ProgramDialogCoreTest, ThePrinterSetupsDestinationChoosesTheEntry) {
    SharedState& s = state();
    for (const auto& [destination, entry] :
         {std::pair{"SCRN:", kScreenEntry}, std::pair{"FILE ", kFileEntry},
          std::pair{"LPT1:", kPrinterEntry}, std::pair{"", kPrinterEntry}}) {
        Reports().CurrentPrinterSetup.Destination = destination;
        EXPECT_EQ(DestinationOfCurrentSetup(), entry) << destination;
    }
    Reports().CurrentPrinterSetup.Destination = "LPT2:";
    // The printer's name comes from the current setup, so REPORT.TXT plays no part here. Output
    // names are padded to 14 characters.
    ApplyDestination(kPrinterEntry, "REPORT.TXT");
    EXPECT_EQ(s.ReportOutput.OutputDestination, 2);
    EXPECT_EQ(s.ReportOutput.OutputFileName, "LPT2:         ");
    ApplyDestination(kFileEntry, "REPORT.TXT");
    EXPECT_EQ(s.ReportOutput.OutputDestination, 3);
    EXPECT_EQ(s.ReportOutput.OutputFileName, "REPORT.TXT    ");
    ApplyDestination(kScreenEntry, "REPORT.TXT");
    EXPECT_EQ(s.ReportOutput.OutputFileName, "$PRTSCRN.RPT  ");
    // No entry chosen: nothing changes.
    ApplyDestination(-1, "OTHER.TXT");
    // Still the 1 that the screen entry set before.
    EXPECT_EQ(s.ReportOutput.OutputDestination, 1);
}

TEST_F(ProgramDialogCoreTest, AStatsIndexNamesItsPanelsBoxOrNothing) {
    struct Case {
        const char* kind;
        int X;
        StatsTarget::Kind what;
        int index;
    };
    // The panels count differently. GEDCOM starts at 1, so 13 is box 12, while PTRVLDT 12 is box
    // 12 itself. DUPVLDT has checks at the low numbers, a gap at 9, and 10 to 14 for boxes 0 to 4.
    for (const Case& c :
         {Case{"GEDCOM", 1, StatsTarget::Box, 0}, Case{"GEDCOM", 13, StatsTarget::Box, 12},
          Case{"GEDCOM", 0, StatsTarget::Nothing, 0}, Case{"GEDCOM", 14, StatsTarget::Nothing, 0},
          Case{"MAILMERG", 0, StatsTarget::Box, 0}, Case{"MAILMERG", 7, StatsTarget::Nothing, 0},
          Case{"PTRVLDT", 12, StatsTarget::Box, 12}, Case{"PTRVLDT", 0, StatsTarget::Nothing, 0},
          Case{"DATVLDT", 10, StatsTarget::Box, 10}, Case{"DUPVLDT", 3, StatsTarget::Check, 3},
          Case{"DUPVLDT", 9, StatsTarget::Nothing, 0}, Case{"DUPVLDT", 10, StatsTarget::Box, 0},
          Case{"DUPVLDT", 14, StatsTarget::Box, 4}, Case{"DUPVLDT", 15, StatsTarget::Nothing, 0},
          Case{"OTHER", 1, StatsTarget::Nothing, 0}}) {
        const StatsTarget target = StatsTargetOf(PanelOfKind(c.kind), c.X);
        EXPECT_EQ(target.What, c.what) << c.kind << " " << c.X;
        if (c.what != StatsTarget::Nothing) {
            EXPECT_EQ(target.Index, c.index) << c.kind << " " << c.X;
        }
    }
    EXPECT_TRUE(PanelOfSetup("GDIM").Taller);
    EXPECT_FALSE(PanelOfSetup("MMEX").Taller);
    EXPECT_TRUE(PanelOfSetup("MDAT").SaveShown);
    EXPECT_EQ(PanelOfSetup("GDLS").Panel, CountersPanel::None);
}

}  // namespace
}  // namespace jqv
