// The index window's Print on the offscreen platform: it opens the list program's dialog on the
// index listing, whose Print writes the listing, and the index window is given back when the
// dialog closes.

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/qt/QtText.h"
#include "relations/forms/IndexRegistration.h"
#include "relations/forms/frmJQVWINDX.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "reports/ListProgram.h"
#include "reports/ListSummaryFixture.h"
#include "reports/ReportsFixture.h"
#include "reports/forms/ReportFileDestination.h"
#include "support/Golden.h"
#include "support/Screenshot.h"

namespace jqv::testing {
namespace {

class IndexListingWindow : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(IndexListingFamilyFile()));
        SelectFirstPersons(5);
        // Surname, given names and the ID, as the listing's checked text has them.
        ASSERT_TRUE(BuildReportIndex(Ui(), {{1, false, 10}, {2, false, 15}, {9, false, 0}}));
        ReplaceReportOptions("INDX", {{"MINM", 20}, {"MNGP", 1}});
        RegisterProgramDialogs();
        RegisterProgram(kListProgramCode, RunListProgram);
        RegisterIndexWindows();
    }
    void TearDown() override {
        frmJQVWRPgm::UnloadWindow();
        frmJQVWINDX::UnloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallReportDialog(nullptr);
        ClearRegistry();
        ReportsRun::TearDown();
    }
};

TEST_F(IndexListingWindow, PrintOpensTheListDialogOnTheIndexListingAndGivesTheWindowBack) {
    ASSERT_TRUE(ShowWindow("frmJQVWINDX"));
    frmJQVWINDX* index = frmJQVWINDX::Loaded();
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(index->CMDButton[2]->isEnabled());
    index->CMDButton[2]->click();

    frmJQVWRPgm* dialog = frmJQVWRPgm::Loaded();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(FromQString(dialog->SetupList->currentText()), "INDX");
    EXPECT_FALSE(index->isEnabled());
    SaveScreenshot(*dialog, "index-listing-dialog");

    ChooseFileDestination(*dialog, "report");
    dialog->cmdPrint->click();
    ExpectGolden("reports/INDX-surname.txt", ReadFile(kReportFile));
    EXPECT_FALSE(index->isEnabled());

    dialog->cmdRETURN->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(frmJQVWRPgm::Loaded(), nullptr);
    EXPECT_TRUE(index->isEnabled());
    SaveScreenshot(*index, "index-window-after-listing");
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv::testing
