// The relationship table on the program's print device without a printer, into a PDF file: the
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

class RelationshipTablePdf : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        // Letter sheets across, single-sided, a third as long as they are wide: the table, a
        // names line and a count line for each of its levels, takes two pages.
        PrinterSetupEntry sheet = LetterSheetsAcross(350);
        ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), sheet));
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
        ASSERT_TRUE(BuildRelationshipWorkFile(3, 5, 3, 3));
        InstallPdfPrintDevice();
        state().ReportOutput.ReportFileName = "RELS.TXT";
        state().Programs.ReportSetupCode = "RELS";
        LoadReportDefinitions("RELS");
    }
    void Print() { RunRelationshipReportProgram(ProgramPhase::Print); }
};

TEST_F(RelationshipTablePdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    ExpectPrintedSheetsHoldTheFilePages(
        "RELS", [this] { Print(); }, 792, 252);
}

}  // namespace
}  // namespace jqv::testing
