// The index listing on the program's print device without a printer, into a PDF file: the
// sheets are the setup's form and each holds one whole report page.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/ListProgram.h"
#include "reports/ListSummaryFixture.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportPdf.h"

namespace jqv::testing {
namespace {

class IndexListingPdf : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        // Letter sheets across, single-sided, a third as long as they are wide: the twenty
        // persons take two pages.
        ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), LetterSheetsAcross(350)));
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
        SelectFirstPersons(20);
        ASSERT_TRUE(BuildReportIndex(Ui(), {{1, false, 10}, {2, false, 15}, {9, false, 0}}));
        InstallPdfPrintDevice();
        state().ReportOutput.ReportFileName = "INDX.TXT";
        state().Programs.ReportSetupCode = "INDX";
        LoadReportDefinitions("INDX");
    }
    static void Print() { RunListProgram(ProgramPhase::Print); }
};

TEST_F(IndexListingPdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    ExpectPrintedSheetsHoldTheFilePages("INDX", Print, 792, 252);
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv::testing
