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
#include "reports/GroupSheetFixture.h"
#include "reports/GroupSheetProgram.h"
#include "support/Screenshot.h"

namespace jqv::testing {
namespace {

class GroupSheetWindow : public GroupSheetRun {
protected:
    void SetUp() override {
        GroupSheetRun::SetUp();
        RegisterProgramDialogs();
        RegisterProgram(kGroupSheetProgramCode, RunGroupReportProgram);
    }
    void TearDown() override {
        frmJQVWRPgm::UnloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallReportDialog(nullptr);
        ClearRegistry();
        GroupSheetRun::TearDown();
    }
};

TEST_F(GroupSheetWindow, TheFixedFormatItemOffersTheThreeFormsWithTheFixedOneChosen) {
    SharedState& s = state();
    s.Programs.ReportProgramCode = "GRPR";
    s.Programs.ReportSetupCode = "FXGR";
    ASSERT_TRUE(RunProgram("GRPR", ProgramPhase::Init));
    frmJQVWRPgm* w = frmJQVWRPgm::Loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FromQString(w->windowTitle()), "JQVWRPT - Family Group Report Program");
    QComboBox* list = w->SetupList;
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(FromQString(list->itemText(0)), "BLGR");
    EXPECT_EQ(FromQString(list->itemText(1)), "FFGR");
    EXPECT_EQ(FromQString(list->itemText(2)), "FXGR");
    EXPECT_EQ(FromQString(list->currentText()), "FXGR");
    EXPECT_EQ(FromQString(w->cmdWorkFile->text()), "Select");
    EXPECT_EQ(s.ProgramContext.CurrentProgramName, "JQVGRPR");
    SaveScreenshot(*w, "group-sheet-dialog");
}

}  // namespace
}  // namespace jqv::testing
