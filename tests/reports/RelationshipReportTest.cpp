#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/SampleReport.h"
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

TEST_F(RelationshipReport, RelativesOnATimeLine) {
    Build(3, 5, 2, 2);
    Ui().Answer('1');
    Ui().Answer('3');
    Ui().AnswerGetData({"1900", "1900"});
    Ui().AnswerGetData({"1800", "2000"});
    ExpectGolden("reports/RRPT-timeline.txt", Print("RRPT"));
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
