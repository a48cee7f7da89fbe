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

TEST_F(RelationshipReport, AncestorsInFixedColumns) {
    Build(1, 5, 2, 0);
    Ui().Answer('1');
    ExpectGolden("reports/ARPT-fixed.txt", Print("ARPT"));
}

TEST_F(RelationshipReport, DescendantsIndentedInFreeFormat) {
    Build(2, 1, 0, 3);
    Ui().Answer('2');
    Ui().Answer('1');
    Ui().Answer('2');
    ExpectGolden("reports/DRPT-free.txt", Print("DRPT"));
}

TEST_F(RelationshipReport, DescendantsWithSpouseLinesInFixedColumns) {
    Build(2, 1, 0, 3);
    Ui().Answer('1');
    Ui().Answer('1');
    ExpectGolden("reports/DRPT-fixed.txt", Print("DRPT"));
}

TEST_F(RelationshipReport, RelativesOnATimeLine) {
    Build(3, 5, 2, 2);
    Ui().Answer('1');
    Ui().Answer('3');
    Ui().AnswerGetData({"1900", "1900"});
    Ui().AnswerGetData({"1800", "2000"});
    ExpectGolden("reports/RRPT-timeline.txt", Print("RRPT"));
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
    // 5, line 8, and ends on page 6.
    EXPECT_NE(text.find(">1 8 "), std::string::npos);
    EXPECT_NE(text.find(">5 8 "), std::string::npos);
    ExpectGolden("reports/RRPT-page-end.txt", text);
}

}  // namespace
}  // namespace jqv::testing
