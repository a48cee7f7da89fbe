// The account of the import's lines: a line that ends as neither held, listed nor passed over is
// listed as not imported when pass 2 ends, under the person or family it was read in; every
// entry of the listing is counted by its line's tag and its reason, and the listing ends with
// those counts.

#include "exchange/GedcomLineAccount.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "exchange/GedcomImportFixture.h"
#include "exchange/GedcomState.h"

namespace jqv {
namespace {

class LineAccountTest : public testing::GedcomImportFixture {
protected:
    void SetUp() override {
        GedcomImportFixture::SetUp();
        Gedcom().GedcomLogSkipped = 1;
    }
    // Makes the line current as the reader leaves it: its text and its tag.
    void Read(const std::string& text, const std::string& tag) {
        texts_.push_back(text);
        GedcomModuleState& g = Gedcom();
        g.GedcomLineText = texts_.back();
        g.GedcomLineTag = tag;
    }
    // The line after the current one, as pass 2 reads it.
    void Next(const std::string& text, const std::string& tag) {
        LeaveGedcomLine();
        Read(text, tag);
        EnterGedcomLine();
    }
    std::deque<std::string> texts_;
};

TEST_F(LineAccountTest, ALineNoReaderTookIsListedUnderItsRecordWhenPassTwoEnds) {
    GedcomModuleState& g = Gedcom();
    g.GedcomCurrentIndi = 7;
    Read("0 @I7@ INDI", "INDI");
    StartGedcomLineAccount();
    HoldGedcomLine();
    Next("1 _UID 12AB", "_UID");
    Next("1 CHAN", "CHAN");
    PassOverGedcomLine();
    Next("1 NAME Ann /Lee/", "NAME");
    HoldGedcomLine();
    g.GedcomCurrentIndi = 0;
    g.GedcomCurrentFam = 3;
    Next("0 @F3@ FAM", "FAM");
    HoldGedcomLine();
    Next("1 _STAT Unknown", "_STAT");
    ListUnaccountedGedcomLines();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"    7     0   Line not imported: 1 _UID 12AB",
                                                    "    0     3   Line not imported: 1 _STAT "
                                                    "Unknown"}));
    const GedcomLineTally& tally = GedcomLineTallies();
    EXPECT_EQ(tally.Held, 3);
    EXPECT_EQ(tally.PassedOver, 1);
    EXPECT_EQ(tally.Unaccounted, 2);
    EXPECT_EQ(g.GedcomCounters[11], 2) << "each counts as a skipped line";
}

TEST_F(LineAccountTest, AListedLineStaysListedWhateverElseOfItArrived) {
    Read("1 NAME Ann /Lee/ Sr", "NAME");
    StartGedcomLineAccount();
    HoldGedcomLine();
    ListGedcomLine("NAMESUFX");
    HoldGedcomLine();
    Next("1 SEX F", "SEX");
    HoldGedcomLine();
    ListUnaccountedGedcomLines();
    EXPECT_EQ(GedcomLineTallies().Listed, 1);
    EXPECT_EQ(GedcomLineTallies().Held, 1);
    EXPECT_EQ(GedcomLineTallies().Unaccounted, 0);
}

TEST_F(LineAccountTest, TheListingEndsWithItsEntriesCountedByTagAndReason) {
    Read("2 DATE Deceased", "DATE");
    ListGedcomLine("DATETEXT");
    Read("2 DATE Unknown", "DATE");
    ListGedcomLine("DATETEXT");
    Read("1 NAME Ann /Lee/", "NAME");
    ListGedcomEntry("NAMEMORE", "");
    Read("1 _UID 12AB", "_UID");
    StartGedcomLineAccount();
    ListUnaccountedGedcomLines();
    WriteGedcomEntryCounts();
    EXPECT_EQ(EntryCountLines(), (std::vector<std::string>{
                                     "      2  DATE  Date text not imported",
                                     "      1  NAME  Further name not imported",
                                     "      1  _UID  Line not imported",
                                 }));
}

TEST_F(LineAccountTest, EveryLineOfAFileEndsWithAFate) {
    const std::vector<std::string> lines = {
        "0 HEAD",           "1 GEDC",     "2 VERS 5.5.1", "1 CHAR UTF-8",      "0 @I1@ INDI",
        "1 NAME Ann /Lee/", "2 GIVN Ann", "1 CHAN",       "2 DATE 1 JAN 2020", "1 BIRT",
        "2 DATE 1850",      "1 _ODD x",   "0 @S1@ SUBM",  "1 NAME Sender",     "0 TRLR"};
    ImportWithColumn(Lines(lines), 1);
    const GedcomLineTally& tally = GedcomLineTallies();
    EXPECT_EQ(tally.HeaderLines, 4);
    EXPECT_EQ(tally.HeaderLines + tally.Held + tally.Listed + tally.PassedOver + tally.Unaccounted,
              static_cast<std::int32_t>(lines.size()));
    EXPECT_EQ(tally.PassedOver, 5) << "the change date, the submitter and the trailer";
    EXPECT_EQ(tally.Listed, 1) << "the odd line";
    EXPECT_EQ(tally.Unaccounted, 0);
}

// The account is part of the GEDCOM state: a fresh state holds no entries and no tallies of an
// earlier run.
TEST_F(LineAccountTest, AFreshStateHoldsNoAccountOfAnEarlierRun) {
    Read("2 DATE Deceased", "DATE");
    StartGedcomLineAccount();
    ListGedcomLine("DATETEXT");
    Next("1 SEX F", "SEX");
    HoldGedcomLine();
    ListUnaccountedGedcomLines();
    ASSERT_EQ(GedcomLineTallies().Held, 1);
    ResetState();
    Gedcom().GedcomLogSkipped = 1;
    Report().Lines.clear();
    WriteGedcomEntryCounts();
    EXPECT_TRUE(Report().Lines.empty());
    EXPECT_EQ(GedcomLineTallies().Held, 0);
    EXPECT_EQ(GedcomLineTallies().Listed, 0);
}

TEST_F(LineAccountTest, AListingWithNoEntriesHasNoCounts) {
    WriteGedcomEntryCounts();
    EXPECT_TRUE(Report().Lines.empty());
}

}  // namespace
}  // namespace jqv
