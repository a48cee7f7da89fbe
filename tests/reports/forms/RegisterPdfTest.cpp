// The register of Adam's descendants on the program's print device without a printer, into a
// PDF file: the sheets are the setup's form and each holds one whole report page.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/SampleReport.h"
#include "reports/RegisterFixture.h"
#include "reports/RegisterProgram.h"
#include "reports/forms/ReportPdf.h"

namespace jqv::testing {
namespace {

class RegisterPdf : public RegisterRun {
protected:
    void SetUp() override {
        RegisterRun::SetUp();
        // Letter sheets across, single-sided, a third as long as they are wide, so the register
        // takes a few pages.
        PrinterSetupEntry sheet = LetterSheetsAcross(350);
        ASSERT_TRUE(InstallReportSetup(SampleReportDefinition(), sheet));
        ASSERT_TRUE(BuildFamilyFile(RegisterFamilyFile()));
        Build(2, 1, 0, 3);
        InstallPdfPrintDevice();
        state().ReportOutput.ReportFileName = "REGR.TXT";
        SetOptions({{"BYPS", 0}});
    }
    void PrintTo() {
        state().Programs.ReportSetupCode = "REGR";
        LoadReportDefinitions("REGR");
        RunRegisterReportProgram(ProgramPhase::Print);
    }
};

TEST_F(RegisterPdf, EachSheetIsTheFormAndHoldsOneWholeReportPage) {
    ExpectPrintedSheetsHoldTheFilePages(
        "REGR", [this] { PrintTo(); }, 792, 252);
}

}  // namespace
}  // namespace jqv::testing
