#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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
#include "reports/TextReportState.h"
#include "reports/forms/ReportFileDestination.h"
#include "store/FamilyFileBuilder.h"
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
    TextReports().ReportBaseRecordId = 7;
    frmJQVWRPgm* w = OpenRelativeRegister();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(FromQString(w->windowTitle()), "JQVWRPT - Register Report Program");
    QComboBox* list = w->SetupList;
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(FromQString(list->currentText()), "REGR");
    EXPECT_EQ(state().MainWindow.RelationshipKind, 3);
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVREGR");
    EXPECT_EQ(TextReports().ReportBaseRecordId, 0);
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

// The grid row whose description begins with the text, or -1.
int OptionRow(const QTableWidget& grid, const std::string& description) {
    for (int row = 1; row < grid.rowCount(); ++row) {
        const QTableWidgetItem* item = grid.item(row, 1);
        if (item != nullptr && FromQString(item->text()).rfind(description, 0) == 0) return row;
    }
    return -1;
}

// The record sections are off in the shipped setup. Set on in the option grid, each of Gus's
// medical, education, occupation and military records prints.
TEST_F(RegisterWindow, RecordSectionsSetOnInTheOptionGridPrintTheirRecords) {
    TestFamilyFile family = RegisterFamilyFile();
    std::vector<TestLifeRecord>& records = family.Persons[6].LifeRecords;
    records.push_back({.Kind = 8, .Date1Year = 1880, .Text1 = "Banker"});
    records.push_back({.Kind = 9, .Date1Year = 1870, .Text1 = "Navy"});
    records.push_back({.Kind = 10, .Date1Year = 1915, .Text1 = "Gout"});
    ASSERT_TRUE(BuildFamilyFile(family));
    ASSERT_TRUE(BuildRelationshipWorkFile(3, 7, 2, 1));
    frmJQVWRPgm* w = OpenRelativeRegister();
    ASSERT_NE(w, nullptr);
    ChooseFileDestination(*w, "register");
    w->cmdOptions->click();
    ASSERT_TRUE(w->Editing());
    QTableWidget* grid = w->grdOPTIONS;
    for (const char* description : {"Print medical records", "Print education records",
                                    "Print occupation records", "Print military records"}) {
        const int row = OptionRow(*grid, description);
        ASSERT_GT(row, 0) << description;
        while (grid->currentRow() < row)
            QTest::keyClick(grid, Qt::Key_Return);
        ASSERT_EQ(grid->currentRow(), row) << description;
        QTest::keyClicks(grid, "y");
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(FromQString(grid->item(row, 2)->text()), "    Y") << description;
    }
    w->cmdRETURN->click();  // End: the values stay for this run
    ASSERT_FALSE(w->Editing());
    Ui().Answer('3');  // both sections
    w->cmdPrint->click();
    EXPECT_TRUE(Ui().AllAnswersUsed());
    const std::string text = ReadFile("REGISTER.TXT");
    for (const char* record : {"Gout", "Law", "Banker", "Navy"})
        EXPECT_NE(text.find(record), std::string::npos) << record << "\n" << text;
}
}  // namespace
}  // namespace jqv::testing
