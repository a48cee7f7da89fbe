// The descendant report on the program's print device without a printer, into a PDF file: the
// sheets are the setup's form and each holds one whole report page.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportPdf.h"

namespace jqv::testing {
namespace {

class RelationshipReportPdf : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        // Letter sheets across, single-sided, a third as long as they are wide, so the report takes
        // a few pages.
        PrinterSetupEntry sheet = LetterSheetsAcross(350);
        ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), sheet));
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
        ASSERT_TRUE(BuildRelationshipWorkFile(2, 1, 0, 3));
        InstallPdfPrintDevice();
        state().ReportOutput.ReportFileName = "DRPT.TXT";
        state().Programs.ReportSetupCode = "DRPT";
        LoadReportDefinitions("DRPT");
    }
    void Print() {
        Ui().Answer('2');  // by families
        Ui().Answer('1');  // indented
        Ui().Answer('2');  // free format
        RunRelationshipReportProgram(ProgramPhase::Print);
    }
};

TEST_F(RelationshipReportPdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    ExpectPrintedSheetsHoldTheFilePages(
        "DRPT", [this] { Print(); }, 792, 252);
}

}  // namespace
}  // namespace jqv::testing
