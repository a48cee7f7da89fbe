#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

#include <gtest/gtest.h>

#include "core/MainMenus.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/qt/QtText.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "reports/RegisterFixture.h"
#include "reports/RegisterProgram.h"
#include "reports/forms/ReportFileDestination.h"
#include "support/Screenshot.h"

namespace jqv::testing {
namespace {

class RegisterWindow : public RegisterRun {
protected:
    void SetUp() override {
        RegisterRun::SetUp();
        RegisterProgramDialogs();
        RegisterProgram(kRegisterReportProgramCode, RunRegisterReportProgram);
    }
    void TearDown() override {
        frmJQVWRPgm::UnloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallReportDialog(nullptr);
        ClearRegistry();
        RegisterRun::TearDown();
    }
    // Reports/Charts > Register > Relative.
    static frmJQVWRPgm* OpenRelativeRegister() {
        const MenuCommand* item = FindMenuCommand("mnuJQVWMainR25", 30);
        EXPECT_NE(item, nullptr);
        if (item == nullptr) return nullptr;
        EXPECT_TRUE(MenuCommandAvailable(*item));
        RunMenuCommand(*item);
        return frmJQVWRPgm::Loaded();
    }
};

TEST_F(RegisterWindow, TheRelativeItemOffersTheRegisterSetup) {
    state().ReportBaseRecordId = 7;
    frmJQVWRPgm* w = OpenRelativeRegister();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FromQString(w->windowTitle()), "JQVWRPT - Register Report Program");
    QComboBox* list = w->SetupList;
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(FromQString(list->currentText()), "REGR");
    EXPECT_EQ(state().MainWindow.RelationshipKind, 3);
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVREGR");
    EXPECT_EQ(state().ReportBaseRecordId, 0);
    SaveScreenshot(*w, "register-dialog");
}

// Print in the dialog: Gus's relatives, both sections, into a named file.
TEST_F(RegisterWindow, PrintWritesTheRelativeRegister) {
    ASSERT_TRUE(BuildRelationshipWorkFile(3, 7, 2, 1));
    frmJQVWRPgm* w = OpenRelativeRegister();
    ASSERT_NE(w, nullptr);
    ChooseFileDestination(*w, "register");
    Ui().Answer('3');  // both sections
    w->cmdPrint->click();
    EXPECT_TRUE(Ui().AllAnswersUsed());
    const std::string text = ReadFile("REGISTER.TXT");
    EXPECT_NE(text.find("Relatives of Gus KNOX"), std::string::npos) << text;
    EXPECT_NE(text.find("ANCESTORS OF Gus KNOX"), std::string::npos) << text;
    EXPECT_NE(text.find("DESCENDANTS OF Gus KNOX\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace jqv::testing
