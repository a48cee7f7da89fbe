#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkReader.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/SampleReport.h"
#include "reports/RelationshipHelpers.h"
#include "reports/RelationshipReportData.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/ReportsFixture.h"
#include "store/FamilyFileBuilder.h"
#include "support/Golden.h"
#include "support/TextCount.h"

namespace jqv::testing {
namespace {

class RelationshipReport : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
    }
    static void Build(std::int16_t kind, std::int16_t base, int up, int down) {
        ASSERT_TRUE(BuildRelationshipWorkFile(kind, base, up, down));
    }
    std::string Print(const char* code) {
        state().Programs.ReportSetupCode = code;
        LoadReportDefinitions(code);
        RunRelationshipReportProgram("PRINT");
        return ReadFile(kReportFile);
    }
};

// Each report in each format under its shipped options, on the whole family: Bob's ancestors
// three generations up (William and Elizabeth twice), William's descendants four generations
// down (Grace, Harry and Bob each reached on two lines) and Bob's relatives three up and three
// down. The answers: the walk order (1 generations, 2 families) and the indentation (1 on, 2
// off) where the file has descendants, then the format (1 fixed, 2 free, 3 time line); time
// lines run from 1800 to 2000, after a refused pair.
TEST_F(RelationshipReport, EachReportInEachFormatEqualsItsCheckedText) {
    const struct {
        const char* Setup;
        std::int16_t Kind;
        std::int16_t Base;
        int Up;
        int Down;
        std::vector<int> Keys;
        const char* Golden;
    } cases[] = {
        {"ARPT", 1, 5, 3, 0, {'1'}, "reports/ARPT-fixed.txt"},
        {"ARPT", 1, 5, 3, 0, {'2'}, "reports/ARPT-free.txt"},
        {"ARPT", 1, 5, 3, 0, {'3'}, "reports/ARPT-timeline.txt"},
        {"DRPT", 2, 11, 0, 4, {'1', '1'}, "reports/DRPT-fixed.txt"},
        {"DRPT", 2, 11, 0, 4, {'2', '1', '2'}, "reports/DRPT-free.txt"},
        {"DRPT", 2, 11, 0, 4, {'2', '2', '3'}, "reports/DRPT-timeline.txt"},
        {"RRPT", 3, 5, 3, 3, {'1', '1'}, "reports/RRPT-fixed.txt"},
        {"RRPT", 3, 5, 3, 3, {'2', '1', '2'}, "reports/RRPT-free.txt"},
        {"RRPT", 3, 5, 3, 3, {'1', '3'}, "reports/RRPT-timeline.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Golden);
        Build(c.Kind, c.Base, c.Up, c.Down);
        for (const int key : c.Keys)
            Ui().Answer(key);
        if (c.Keys.back() == '3') {
            Ui().AnswerGetData({"1900", "1900"});
            Ui().AnswerGetData({"1800", "2000"});
        }
        ExpectGolden(c.Golden, Print(c.Setup));
        EXPECT_TRUE(Ui().AllAnswersUsed());
    }
}

// A family whose place record holds only a long end place shows no marriage place: Bob's second
// marriage prints none, as before it had one, and no "Salem" is left from his parents' family.
TEST_F(RelationshipReport, AFamilyWithALongEndPlaceAloneShowsNoMarriagePlace) {
    const auto salems = [this] {
        Build(2, 11, 0, 4);
        Ui().Answer('1');
        Ui().Answer('1');
        const std::string text = Print("DRPT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        return Occurrences(text, "Salem");
    };
    const std::size_t before = salems();
    ASSERT_GT(before, 0u);
    TestFamilyFile file = RelationshipFamilyFile();
    file.Families[3].EndPlace = "Haus Doorn, Utrecht, Netherlands";
    file.Families[3].EndYear = 1980;
    ASSERT_TRUE(BuildFamilyFile(file));
    EXPECT_EQ(salems(), before);
}

// William's descendants by families, without indentation, in fixed columns: the path column
// and the IDs under the name.
TEST_F(RelationshipReport, ThePathAndTheIdsLineShowEachLinkMark) {
    Build(2, 11, 0, 4);
    Ui().Answer('2');
    Ui().Answer('2');
    Ui().Answer('1');
    const std::string text = Print("DRPT");
    // Dora, at the deepest level, is the second child by a link that is not natural.
    EXPECT_NE(text.find(" 1  1  1  2*  Dora SMITH"), std::string::npos) << text;
    // The mother's label stands two characters into the blanks after the father's id or mark.
    EXPECT_NE(text.find("ID=    8  Fath=    5*  Moth=    6"), std::string::npos) << text;
    EXPECT_NE(text.find("ID=    7  Fath=    5  Moth=    6"), std::string::npos) << text;
}

TEST_F(RelationshipReport, TheRelIdPathNamesTheChildAtEachLevelDownFromTheBase) {
    Build(2, 1, 0, 3);
    LoadReportDefinitions("DRPT");
    ASSERT_TRUE(OpenRelationshipReportData("DRPT", 2));
    EXPECT_EQ(FormatRelIdPath(1), "");
    std::int16_t kind = 0;
    std::int32_t position = 0;
    std::string dora;
    for (int n = 0; n < 20 && dora.empty(); ++n) {
        ReadRelationshipWorkRecord("NEXT", kind, position);
        if (kind < 1 || kind > 8) break;
        if (state().RelationshipWork.CurrentDescendantRecord.PersonId == 8)
            dora = FormatRelIdPath(1);
    }
    // Tom is John's first child, Bob Tom's first, Dora Bob's second.
    EXPECT_EQ(dora, "(1,1,2)");
    CloseRelationshipReportData();
}

TEST_F(RelationshipReport, WithoutRelationshipsAPersonMetAgainGetsARepeatNote) {
    ReplaceReportOptions("RRPT", {{"RELA", 2}});
    Build(3, 5, 1, 1);
    Ui().Answer('1');
    Ui().Answer('1');
    const std::string text = Print("RRPT");
    // Bob, the base, stands on line 9 of page 1. Under his father he is a name and a note
    // pointing there; under his mother the note points to that later line.
    const std::size_t first = text.find("Bob SMITH                            (see 1 line 9)");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find("Bob SMITH                            (see 1 line 18)", first),
              std::string::npos);
}

// Bob's relatives one generation up and down with sequence numbers, spouse lines in the reverse
// order of each family chain and a blank line before every entry. A person met again gets no
// number unless the record is an ancestor's.
TEST_F(RelationshipReport, RelativesNumberedWithSpousesInReverseOrder) {
    ReplaceReportOptions("RRPT", {{"PRGL", 1},
                                  {"RELA", 1},
                                  {"PRNO", 1},
                                  {"MARY", 4},
                                  {"SP12", 1},
                                  {"BLKL", 1},
                                  {"COMM", 1}});
    Build(3, 5, 1, 1);
    Ui().Answer('1');
    Ui().Answer('1');
    const std::string text = Print("RRPT");
    // Ann, met first as Tom's wife on line 23, has her IDs under the name: the repeat note
    // takes the first column still on the line.
    EXPECT_NE(text.find("Ann GREEN                            (see 1 line 23)"), std::string::npos)
        << text;
    ExpectGolden("reports/RRPT-numbered.txt", text);
}

TEST_F(RelationshipReport, EscAtAnyQuestionEndsTheRunWithoutAReport) {
    Build(3, 5, 2, 2);
    const struct {
        const char* Name;
        std::vector<int> Keys;  // the answers before the Esc
        bool TimeLine;
    } cases[] = {
        {"order", {}, false},
        {"indentation", {'2'}, false},
        {"format", {'1'}, false},
        {"time-line years", {'1', '3'}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const int key : c.Keys)
            Ui().Answer(key);
        if (c.TimeLine)
            Ui().CancelGetData();
        else
            Ui().AnswerEsc();
        state().Programs.ReportSetupCode = "RRPT";
        LoadReportDefinitions("RRPT");
        RunRelationshipReportProgram("PRINT");
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(state().Store.FamilyFileOpen, 0);
        EXPECT_FALSE(std::filesystem::exists(Folder() / kReportFile));
    }
}

// A page with room for few lines: Bob's entry, with his event and its comment, begins on the
// first page and ends on the second. His later appearance points to the entry's first line.
TEST_F(RelationshipReport, APointerNamesTheFirstLineOfAnEntryThatCrossesAPageEnd) {
    PrinterSetupEntry shortPage = SamplePrinterSetup();
    shortPage.Setup.FormLength = 230;
    shortPage.Setup.SetupOptions = kSetupSingleSide;
    ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), shortPage));
    ReplaceReportOptions("RRPT", {{"EVNT", 1}, {"PRXC", 1}, {"COMM", 1}, {"PRID", 2}});
    Build(3, 5, 1, 1);
    Ui().Answer('1');
    Ui().Answer('1');
    const std::string text = Print("RRPT");
    // Bob's first entry starts on page 1, line 8, and ends on page 2; his second starts on page
    // 6, line 8 (after his father's entry with its baptism), and ends on page 7.
    EXPECT_NE(text.find(">1 8 "), std::string::npos);
    EXPECT_NE(text.find(">6 8 "), std::string::npos);
    ExpectGolden("reports/RRPT-page-end.txt", text);
}

}  // namespace
}  // namespace jqv::testing
