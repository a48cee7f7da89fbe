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
#include "reports/ListProgram.h"
#include "reports/ReportsFixture.h"
#include "support/Screenshot.h"

namespace jqv::testing {
namespace {

class ListProgramWindow : public ReportsRun {
protected:
    void SetUp() override {
        ReportsRun::SetUp();
        ASSERT_TRUE(BuildFamilyFile(RelationshipFamilyFile()));
        RegisterProgramDialogs();
        RegisterProgram(kListProgramCode, RunListProgram);
    }
    void TearDown() override {
        frmJQVWRPgm::UnloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallReportDialog(nullptr);
        ClearRegistry();
        ReportsRun::TearDown();
    }
    // The program as a menu item starts it, for the item's setup.
    static frmJQVWRPgm* Open(const char* setup) {
        SharedState& s = state();
        s.Programs.ReportProgramCode = "LIST";
        s.Programs.ReportSetupCode = setup;
        EXPECT_TRUE(RunProgram("LIST", ProgramPhase::Init));
        return frmJQVWRPgm::Loaded();
    }
    static std::vector<std::string> Setups(const frmJQVWRPgm& w) {
        std::vector<std::string> codes;
        for (int i = 0; i < w.SetupList->count(); ++i)
            codes.push_back(FromQString(w.SetupList->itemText(i)));
        return codes;
    }
};

TEST_F(ListProgramWindow, TheListsItemOffersTheListAndTheIndexSetups) {
    frmJQVWRPgm* w = Open("LIST");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FromQString(w->windowTitle()), "JQVWRPT - Search/Select/LIST Program");
    EXPECT_EQ(Setups(*w), (std::vector<std::string>{"LIST", "INDX", "ISUM", "YSUM"}));
    EXPECT_EQ(FromQString(w->SetupList->currentText()), "LIST");
    SaveScreenshot(*w, "list-program-dialog");
}

TEST_F(ListProgramWindow, TheFamilyFileSummaryItemOffersItsSetupAlone) {
    frmJQVWRPgm* w = Open("FSUM");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Setups(*w), (std::vector<std::string>{"FSUM"}));
}

TEST_F(ListProgramWindow, PrintWithNothingSelectedSaysSo) {
    frmJQVWRPgm* w = Open("LIST");
    ASSERT_NE(w, nullptr);
    state().Selection = SelectionState{};
    Ui().AnswerEnter();
    w->cmdPrint->click();
    EXPECT_TRUE(Ui().WasShown("LISTM005"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv::testing
