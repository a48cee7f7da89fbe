#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/qt/QtText.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportFileDestination.h"
#include "support/Golden.h"
#include "support/Screenshot.h"

namespace jqv::testing {
namespace {

class RelationshipReportWindow : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
        RegisterProgramDialogs();
        RegisterProgram(kRelationshipReportProgramCode, RunRelationshipReportProgram);
    }
    void TearDown() override {
        frmJQVWRPgm::UnloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallReportDialog(nullptr);
        ClearRegistry();
        ReportsRun::TearDown();
    }
    // The relative report as the menu item starts it.
    static frmJQVWRPgm* OpenRelativeReport() {
        SharedState& s = state();
        s.Programs.ReportProgramCode = "RELR";
        s.Programs.ReportSetupCode = "RRPT";
        s.MainWindow.RelationshipKind = 3;
        EXPECT_TRUE(RunProgram("RELR", ProgramPhase::Init));
        return frmJQVWRPgm::Loaded();
    }
};

TEST_F(RelationshipReportWindow, TheRelativeItemOffersTheRelativeSetupsWithTheReportChosen) {
    frmJQVWRPgm* w = OpenRelativeReport();
    ASSERT_NE(w, nullptr);
    QComboBox* list = w->SetupList;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(FromQString(list->itemText(0)), "RRPT");
    EXPECT_EQ(FromQString(list->itemText(1)), "RSUM");
    EXPECT_EQ(FromQString(list->itemText(2)), "RELS");
    EXPECT_EQ(FromQString(list->currentText()), "RRPT");
    SaveScreenshot(*w, "relationship-report-dialog");
}

TEST_F(RelationshipReportWindow, PrintWritesTheRelativeReport) {
    ASSERT_TRUE(BuildRelationshipWorkFile(3, 5, 2, 2));
    frmJQVWRPgm* w = OpenRelativeReport();
    ASSERT_NE(w, nullptr);
    ChooseFileDestination(*w, "relative");
    Ui().Answer('1');  // by generations
    Ui().Answer('1');  // fixed columns
    w->cmdPrint->click();
    ExpectGolden("reports/RRPT-window.txt", ReadFile("RELATIVE.TXT"));
}

}  // namespace
}  // namespace jqv::testing
