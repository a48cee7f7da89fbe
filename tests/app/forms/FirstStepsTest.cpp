// A new user's first steps through the program's own windows: start without a family file,
// create it with Family File Setup > Initialize, enter a person, close the editor, print a list,
// all without Select Records; and the main menus stay off while a report dialog is open, however
// it was opened.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>

#include "MainWindowFixture.h"
#include "app/Startup.h"
#include "app/forms/ProgramWindows.h"
#include "app/forms/mnuJQVWMain.h"
#include "core/MainMenus.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/PersonEditing.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "reportkit/forms/UtilityWindow.h"
#include "support/TestEnvironment.h"
#include "utilities/forms/frmJQVWFFDF.h"

namespace jqv {
namespace {

namespace pf = personfield;

class FirstStepsTest : public testing::MainWindowTest {
protected:
    mnuJQVWMain& Start() {
        Ui().Answer('N');  // no help getting started
        EXPECT_TRUE(StartMainWindow());
        return *main_;
    }
    bool Enabled(std::string_view array, std::int16_t index) {
        return main_->MenuItem(array, index)->isEnabled();
    }
    QString Names() const { return main_->MFCount[0]->text(); }
    QString Selected() const { return main_->MFCount[1]->text(); }
};

TEST_F(FirstStepsTest, ANewUserCreatesTheFileEntersAPersonAndListsItWithoutSelecting) {
    mnuJQVWMain& w = Start();
    EXPECT_TRUE(Names().isEmpty());
    EXPECT_FALSE(Enabled("mnuJQVWMainF", 10)) << "no family file to update yet";

    // File > Family File Setup > Initialize, short addresses, no long place names; Return.
    w.MenuClick("mnuJQVWMainF", 30);
    frmJQVWFFDF* setup = SingleWindow<frmJQVWFFDF>::Loaded();
    ASSERT_NE(setup, nullptr);
    Ui().Answer('N');  // long place names
    Ui().Answer('1');  // short addresses
    setup->cmdINIT->click();
    setup->cmdRETURN->click();
    EXPECT_EQ(Names(), "0");
    EXPECT_TRUE(Enabled("mnuJQVWMainF", 10));

    // File > Update Family Information: Add Name, a surname and given names, Save; close.
    w.MenuClick("mnuJQVWMainF", 10);
    frmJQVWUPDT* editor = frmJQVWUPDT::Loaded();
    ASSERT_NE(editor, nullptr);
    editor->cmdNRMNU[1]->click();
    editor->NRValue[pf::Surname]->setText("SMITH");
    editor->NRValue[pf::GivenNames]->setText("Anna");
    editor->cmdBUTTON->CMDButton(1)->click();  // Save
    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
    EXPECT_EQ(Names(), "1");
    EXPECT_EQ(Selected(), "1");
    EXPECT_EQ(state().Selection.SelectedCount, 1);

    // Reports/Charts > Lists opens its dialog with the person selected: Print asks for the
    // list's form, not for a selection.
    w.MenuClick("mnuJQVWMainR", 30);
    QWidget* dialog = VisibleWindow("frmJQVWRPgm");
    ASSERT_NE(dialog, nullptr);
    Ui().AnswerEsc();
    dialog->findChild<QPushButton*>("cmdPrint")->click();
    EXPECT_FALSE(Ui().WasShown("LISTM005"));
    EXPECT_TRUE(Ui().WasShown("LISTM007"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(FirstStepsTest, AReportDialogOpenedFromAnotherWindowTurnsTheMainMenusOff) {
    Start();
    ASSERT_TRUE(Enabled(kMenuBar, 40));
    // As the index window's Print and the report index's Continue open it: not from a menu.
    ProgramCodes& codes = state().Programs;
    codes.ReportProgramCode = "LIST";
    codes.ReportSetupCode = "LIST";
    ASSERT_TRUE(RunProgram("LIST", ProgramPhase::Init));
    QWidget* dialog = VisibleWindow("frmJQVWRPgm");
    ASSERT_NE(dialog, nullptr);
    for (const std::int16_t menu : {15, 20, 30, 40})
        EXPECT_FALSE(Enabled(kMenuBar, menu)) << menu;
    dialog->findChild<QPushButton*>("cmdRETURN")->click();
    QApplication::processEvents();
    EXPECT_EQ(VisibleWindow("frmJQVWRPgm"), nullptr);
    EXPECT_TRUE(Enabled(kMenuBar, 40));
}

}  // namespace
}  // namespace jqv
