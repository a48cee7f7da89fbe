#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkBuilder.h"
#include "reportkit/ReportDefinitionFile.h"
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

}  // namespace
}  // namespace jqv::testing
