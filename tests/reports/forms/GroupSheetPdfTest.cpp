// The fixed-form family group sheets on the program's print device without a printer, into a
// PDF file: the sheets are the setup's form and each holds one whole report page.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/GroupSheetFixture.h"
#include "reports/GroupSheetProgram.h"
#include "reports/forms/ReportPdf.h"

namespace jqv::testing {
namespace {

class GroupSheetPdf : public GroupSheetRun {
protected:
    void SetUp() override {
        GroupSheetRun::SetUp();
        // Letter sheets across, single-sided.
        PrinterSetupEntry sheet = LetterSheetsAcross(850);
        sheet.Setup.FontSize = 8;
        ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), sheet));
        ASSERT_TRUE(BuildFamilyFile(GroupSheetFamilyFile()));
        InstallPdfPrintDevice();
        state().ReportOutput.ReportFileName = "FXGR.TXT";
        state().Programs.ReportSetupCode = "FXGR";
        LoadReportDefinitions("FXGR");
    }
    void Print() {
        Select({3, 7});
        Ui().Answer('1');  // id order
        Ui().Answer('1');  // a page for each sheet
        Ui().Answer('Y');  // from the first person
        Ui().Answer('A');  // every sheet
        RunGroupReportProgram(ProgramPhase::Print);
    }
};

TEST_F(GroupSheetPdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    ExpectPrintedSheetsHoldTheFilePages(
        "FXGR", [this] { Print(); }, 792, 612);
    EXPECT_FALSE(Ui().WasShown("XXXXM009"));
}

}  // namespace
}  // namespace jqv::testing
