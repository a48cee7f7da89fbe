// The list on the program's print device without a printer, into a PDF file: the sheets are the
// setup's form and each holds one whole report page.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/ListProgram.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportPdf.h"

namespace jqv::testing {
namespace {

class ListReportPdf : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        // Letter sheets across, single-sided, a third as long as they are wide, so the report takes
        // a few pages.
        PrinterSetupEntry sheet = LetterSheetsAcross(350);
        ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), sheet));
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
        SelectFirstPersons(8);
        InstallPdfPrintDevice();
        state().ReportOutput.ReportFileName = "LIST.TXT";
        // Without places the columns fit the sheet.
        ReplaceReportOptions(
            "LIST", {{"PLAC", 2}, {"COMM", 1}, {"MARY", 4}, {"EVNT", 1}, {"PRXC", 1}, {"BLKL", 1}});
        state().Programs.ReportSetupCode = "LIST";
        LoadReportDefinitions("LIST");
    }
    void Print() {
        Ui().Answer('1');  // detail
        Ui().Answer('2');  // ID order
        RunListProgram(ProgramPhase::Print);
    }
};

TEST_F(ListReportPdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    ExpectPrintedSheetsHoldTheFilePages(
        "LIST", [this] { Print(); }, 792, 252);
}

}  // namespace
}  // namespace jqv::testing
