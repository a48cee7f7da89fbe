// The index listing on the program's print device without a printer, into a PDF file: the
// sheets are the setup's form and each holds one whole report page.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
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
    static void Print(std::int16_t destination, const char* name) {
        OutputControl& out = state().ReportOutput;
        out.OutputDestination = destination;
        out.OutputFileName = Fit(name, 14);
        RunListProgram("PRINT");
    }
};

TEST_F(IndexListingPdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    Print(kFileDestination, "INDX.TXT");
    const std::string file = ReadFile("INDX.TXT");
    Print(kPrinterDestination, "LPT1:");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    ExpectEachSheetHoldsOneReportPage(Folder() / "INDX.PDF", file, 792, 252);
}

}  // namespace
}  // namespace jqv::testing
