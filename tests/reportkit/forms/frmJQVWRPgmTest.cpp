// The report program dialog with the sample report: the setup and its options grid, printer
// setups and destinations, the report file name, option editing with its keys, Save Options,
// Print, and unloading.

#include "reportkit/forms/frmJQVWRPgm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "reportkit/ReportDialog.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportState.h"
#include "reportkit/forms/ProgramDialogFixture.h"
#include "support/FixedPitch.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

using testing::kSampleProgramCode;
using testing::kSampleSetupCode;

// These tests drive the report dialog through its own widgets and check both what it shows and
// what it leaves in shared state and on disk. Open sets the program and setup codes before showing
// the dialog, which then fills its options grid from the report's option chain. Typed keys stay
// pending in the grid until Enter or Save Options takes them, and only saving is checked against
// the file. Printer setup and destination together decide the output name that Print and View use.
// Answers to messages are queued before the key or click that raises them.
constexpr int kHeadRow = 1;    // HEAD, a Y/N option
constexpr int kIndentRow = 8;  // CMIN, a number of two digits
// Row 0 is the heading, so the grid's 10 rows hold options 1 to 9.
constexpr int kLastRow = 9;    // LREF

class frmJQVWRPgmTest : public testing::ProgramDialogTest {
protected:
    // Both codes have to be in shared state before the dialog is shown; the setup passed in the
    // list is the same one, so it comes up selected and loaded.
    frmJQVWRPgm& Open() {
        state().Programs.ReportProgramCode = std::string(kSampleProgramCode);
        state().Programs.ReportSetupCode = std::string(kSampleSetupCode);
        ShowReportDialog({std::string(kSampleSetupCode)});
        frmJQVWRPgm* dialog = frmJQVWRPgm::Loaded();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // Enters option editing and moves down to a row with Enter.
    void EditRow(frmJQVWRPgm& w, int row) {
        // The same button saves and ends editing when pressed a second time, so it is clicked only
        // when editing is off.
        if (!w.Editing()) w.cmdOptions->click();
        ASSERT_TRUE(w.Editing());
        // Enter moves one row down and stops at the last, so the target must not lie above the
        // current row or below kLastRow. With nothing typed, Enter leaves the values it passes as
        // they were.
        while (CurrentRow(w.grdOPTIONS) < row)
            Key(w.grdOPTIONS, Qt::Key_Return);
        ASSERT_EQ(CurrentRow(w.grdOPTIONS), row);
    }
    // Reads the value from the loaded option chain, not from the grid. Row 1 is the head itself,
    // and row n is reached over n - 1 links, so CMIN in row 8 takes 7 steps. The row must be one
    // the chain really has.
    static std::int16_t OptionValue(int row) {
        const ReportState& r = Reports();
        const std::int16_t head = r.ReportDirectory[r.CurrentReportIndex].OptionHead;
        std::int16_t cell = head;
        for (int i = 1; i < row; ++i)
            cell = r.OptionStrings.Links[cell].Next;
        return OptionEntryValue(r.OptionStrings.Texts[cell]);
    }
};

TEST_F(frmJQVWRPgmTest, TheSetupFillsTheGridWithItsOptionsInChainOrder) {
    frmJQVWRPgm& w = Open();
    EXPECT_EQ(FromQString(w.windowTitle()), "JQVWRPT - Print Report/Chart");
    EXPECT_TRUE(FormIsOpen(forms::RPgm));
    EXPECT_EQ(FromQString(w.SetupList->currentText()), "SMPL");
    EXPECT_EQ(FromQString(w.RPDesc->text()), "Sample Family Report");
    ASSERT_EQ(w.grdOPTIONS->rowCount(), 10);
    EXPECT_EQ(CellText(w.grdOPTIONS, 0, 1), "         Option");
    EXPECT_EQ(CellText(w.grdOPTIONS, 0, 2), "Value");
    EXPECT_EQ(CellText(w.grdOPTIONS, 1, 0), "1");
    EXPECT_EQ(RTrim(CellText(w.grdOPTIONS, kHeadRow, 1)), "Headings on every page");
    // Values are right-aligned in five characters, so one key takes four blanks before it and two
    // keys take three.
    EXPECT_EQ(CellText(w.grdOPTIONS, kHeadRow, 2), "    Y");
    EXPECT_EQ(RTrim(CellText(w.grdOPTIONS, kIndentRow, 1)), "Indent of comment text");
    EXPECT_EQ(CellText(w.grdOPTIONS, kIndentRow, 2), "    4");
    // Browsing: the grid is disabled; the current printer setup chose the printer.
    EXPECT_FALSE(w.Editing());
    EXPECT_EQ(FromQString(w.PRTSetup->currentText()), "SAMPLE         ");
    EXPECT_EQ(FromQString(w.PRTDesc->text()), "Sample half-letter pages, two-sided");
    // In the destination box, index 0 is the screen and index 1 the printer. The file name box is
    // enabled only when File is chosen.
    EXPECT_EQ(w.PRTDest->currentIndex(), 1);
    EXPECT_EQ(state().ReportOutput.OutputDestination, kPrinterDestination);
    EXPECT_FALSE(w.RFDest->isEnabled());
    // The sample's program code is not one of the report programs: no input window.
    EXPECT_FALSE(w.cmdWorkFile->isEnabled());
    // The descriptions and the options grid line their columns up.
    EXPECT_TRUE(testing::AdvancesAlike(w.RPDesc->font(), w.RPDesc->text()));
    EXPECT_TRUE(testing::AdvancesAlike(w.grdOPTIONS->font(),
                                       ToQString(CellText(w.grdOPTIONS, kHeadRow, 1))));
    testing::SaveScreenshot(w, "frmJQVWRPgm");
}

TEST_F(frmJQVWRPgmTest, ASetupShownAsTheBoxTextIsLoadedOnlyWhenChosen) {
    state().Programs.ReportProgramCode = std::string(kSampleProgramCode);
    state().Programs.ReportSetupCode = std::string(kSampleSetupCode);
    ShowReportDialogWithSetupText(std::string(kSampleSetupCode));
    frmJQVWRPgm* dialog = frmJQVWRPgm::Loaded();
    ASSERT_NE(dialog, nullptr);
    frmJQVWRPgm& w = *dialog;
    EXPECT_EQ(w.SetupList->count(), 1);
    // The setup is in the list but none is current; the code seen in the box is only its
    // placeholder text.
    EXPECT_EQ(w.SetupList->currentIndex(), -1);
    EXPECT_EQ(FromQString(w.SetupList->placeholderText()), "SMPL");
    // No selection event: the setup's description and options are not there yet.
    EXPECT_TRUE(w.RPDesc->text().isEmpty());
    testing::SaveScreenshot(w, "frmJQVWRPgm-setup-text");
    Choose(w.SetupList, "SMPL");
    EXPECT_EQ(FromQString(w.RPDesc->text()), "Sample Family Report");
    EXPECT_EQ(w.grdOPTIONS->rowCount(), 10);
}

TEST_F(frmJQVWRPgmTest, APrinterSetupToTheScreenChoosesScreenAndDisablesTheFileName) {
    // Installed before the dialog opens, so that SCREEN can be chosen from its list.
    InstallScreenPrinterSetup();
    frmJQVWRPgm& w = Open();
    Choose(w.PRTSetup, "SCREEN");
    EXPECT_EQ(FromQString(w.PRTDesc->text()), "Sample pages on the screen");
    EXPECT_EQ(w.PRTDest->currentIndex(), 0);
    EXPECT_FALSE(w.RFDest->isEnabled());
    EXPECT_FALSE(w.cmdRFBrowse->isEnabled());
    EXPECT_EQ(state().ReportOutput.OutputDestination, kScreenDestination);
    // The output name follows the destination: a fixed file for the screen, and the port name once
    // the printer is chosen again below.
    EXPECT_EQ(RTrim(state().ReportOutput.OutputFileName), "$PRTSCRN.RPT");

    Choose(w.PRTSetup, "SAMPLE");
    EXPECT_EQ(w.PRTDest->currentIndex(), 1);
    EXPECT_EQ(state().ReportOutput.OutputDestination, kPrinterDestination);
    EXPECT_EQ(RTrim(state().ReportOutput.OutputFileName), "LPT1:");
}

TEST_F(frmJQVWRPgmTest, TheReportFileNameTakesTheExtensionAsItIsTyped) {
    frmJQVWRPgm& w = Open();
    Choose(w.PRTDest, "File");
    ASSERT_TRUE(w.RFDest->isEnabled());
    EXPECT_EQ(FromQString(w.RFDest->text()), "SAMPLE.TXT");
    // The name is put in upper case and gets .TXT because none was typed. "report.lst" further
    // down keeps its own extension.
    TypeReportFileName(w, w.RFDest, "report");
    EXPECT_EQ(FromQString(w.RFDest->text()), "REPORT.TXT");
    EXPECT_EQ(w.ReportFileName(), "REPORT.TXT");
    // The report writes the name typed.
    EXPECT_EQ(RTrim(state().ReportOutput.OutputFileName), "REPORT.TXT");
    // Choosing File again must not bring back SAMPLE.TXT in place of the typed name.
    Choose(w.PRTDest, "File");
    EXPECT_EQ(RTrim(state().ReportOutput.OutputFileName), "REPORT.TXT");

    TypeReportFileName(w, w.RFDest, "report.lst");
    EXPECT_EQ(w.ReportFileName(), "REPORT.LST");
}

TEST_F(frmJQVWRPgmTest, AReportFileNameOutsideTheFolderOrTooLongKeepsThePreviousName) {
    frmJQVWRPgm& w = Open();
    Choose(w.PRTDest, "File");
    struct Case {
        const char* keys;
        const char* message;
    };
    // A parent folder, a backslash and a drive colon share one message, while the eleven letters
    // without an extension get the message for length.
    for (const Case& c : {Case{"..", "XXXXM094"}, Case{"a\\b", "XXXXM094"}, Case{"c:x", "XXXXM094"},
                          Case{"abcdefghijk", "XXXXM093"}}) {
        // Clearing the record for each case keeps a message from an earlier case from satisfying
        // the check, as three of them expect the same code.
        Ui().Clear();
        Ui().AnswerEnter();
        TypeReportFileName(w, w.RFDest, c.keys);
        EXPECT_TRUE(Ui().WasShown(c.message)) << c.keys;
        EXPECT_EQ(w.ReportFileName(), "SAMPLE.TXT") << c.keys;
        EXPECT_EQ(FromQString(w.RFDest->text()), "SAMPLE.TXT") << c.keys;
    }
}

TEST_F(frmJQVWRPgmTest, ATwoDigitOptionTakesPlusFiveButNotAThirdKey) {
    frmJQVWRPgm& w = Open();
    EditRow(w, kIndentRow);
    EXPECT_EQ(FromQString(w.cmdOptions->text()), "Save Options");
    EXPECT_EQ(FromQString(w.cmdRETURN->text()), "End");
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_FALSE(w.SetupList->isEnabled());
    // The sign counts as one of the two characters, so "+" and "5" fill the entry and the "1" is
    // dropped.
    Keys(w.grdOPTIONS, "+51");
    EXPECT_EQ(w.CurrentEdit().Pending, "+5");
    EXPECT_EQ(CellText(w.grdOPTIONS, kIndentRow, 2), "   +5");
    Key(w.grdOPTIONS, Qt::Key_Return);
    EXPECT_EQ(CellText(w.grdOPTIONS, kIndentRow, 2), "   +5");
    // A plus sign is stored as a negative number: "+5" becomes -5, while the cell goes on showing
    // "+5". Plain digits, as in "12", are stored as they read.
    EXPECT_EQ(OptionValue(kIndentRow), -5);
    EXPECT_EQ(CurrentRow(w.grdOPTIONS), kIndentRow + 1);
    const ReportState& r = Reports();
    // Accepting a value with Enter also marks the report and the loaded header as changed, before
    // anything is saved.
    EXPECT_EQ(r.ReportDirectory[r.CurrentReportIndex].ChangeCounter, -1);
    EXPECT_EQ(r.LoadedRdfHeader.Tag, "CHG");
    // A Y/N option takes one key of any kind.
    Keys(w.grdOPTIONS, "nn");
    // Enter has moved on to LREF, whose entry holds a single character, so the second "n" is
    // dropped.
    EXPECT_EQ(w.CurrentEdit().Pending, "N");
}

TEST_F(frmJQVWRPgmTest, AKeyOutsideTheOptionsGroupIsRefusedAndTheRowStays) {
    frmJQVWRPgm& w = Open();
    EditRow(w, kHeadRow);
    // The key is taken and shown in upper case at first; the check against the option's allowed
    // keys comes only with Enter, which then puts the old Y back.
    Keys(w.grdOPTIONS, "x");
    EXPECT_EQ(CellText(w.grdOPTIONS, kHeadRow, 2), "    X");
    Ui().AnswerEnter();
    Key(w.grdOPTIONS, Qt::Key_Return);
    EXPECT_TRUE(Ui().WasShown("XXXXM041"));
    EXPECT_EQ(CurrentRow(w.grdOPTIONS), kHeadRow);
    EXPECT_EQ(CellText(w.grdOPTIONS, kHeadRow, 2), "    Y");
    EXPECT_TRUE(w.Editing());
}

TEST_F(frmJQVWRPgmTest, EnterOnTheLastRowKeepsItCurrent) {
    frmJQVWRPgm& w = Open();
    EditRow(w, kLastRow);
    Keys(w.grdOPTIONS, "y");
    Key(w.grdOPTIONS, Qt::Key_Return);
    EXPECT_EQ(CurrentRow(w.grdOPTIONS), kLastRow);
    EXPECT_EQ(CellText(w.grdOPTIONS, kLastRow, 2), "    Y");
    // With no row below, Enter accepts the value and selects the same cell again. The second
    // Enter, with nothing typed, has to stay there as well.
    EXPECT_TRUE(w.grdOPTIONS->item(kLastRow, 2)->isSelected());
    Key(w.grdOPTIONS, Qt::Key_Return);
    EXPECT_EQ(CurrentRow(w.grdOPTIONS), kLastRow);
}

TEST_F(frmJQVWRPgmTest, EscRestoresThenEndsEditingThenUnloads) {
    frmJQVWRPgm& w = Open();
    EditRow(w, kLastRow);
    Keys(w.grdOPTIONS, "y");
    EXPECT_EQ(CellText(w.grdOPTIONS, kLastRow, 2), "    Y");
    // The first Esc discards only the typed key and returns the cell to N. With nothing left to
    // discard, the next one ends editing.
    Key(w.grdOPTIONS, Qt::Key_Escape);
    EXPECT_EQ(CellText(w.grdOPTIONS, kLastRow, 2), "    N");
    EXPECT_TRUE(w.Editing());
    // 27 is the character code of Esc.
    EXPECT_EQ(state().AnswerKey, 27);

    Key(w.grdOPTIONS, Qt::Key_Escape);
    EXPECT_FALSE(w.Editing());
    EXPECT_EQ(FromQString(w.cmdOptions->text()), "Options");
    EXPECT_EQ(FromQString(w.cmdRETURN->text()), "Return");
    EXPECT_TRUE(w.cmdRETURN->isDefault());
    // Leaving editing enables Browse and View whatever the destination.
    EXPECT_TRUE(w.cmdRFBrowse->isEnabled());
    EXPECT_TRUE(w.cmdRFView->isEnabled());

    // Sent to the window and not to the grid, which is disabled once editing has ended. Unloading
    // also empties both codes in shared state.
    Key(&w, Qt::Key_Escape);
    EXPECT_EQ(frmJQVWRPgm::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::RPgm));
    EXPECT_EQ(state().Programs.ReportProgramCode, "");
    EXPECT_EQ(state().Programs.ReportSetupCode, "");
}

TEST_F(frmJQVWRPgmTest, SaveOptionsWritesTheEditedValuesIntoTheFile) {
    frmJQVWRPgm& w = Open();
    EXPECT_EQ(SavedOptionValue("SMPL", "CMIN"), 4);
    EditRow(w, kIndentRow);
    Keys(w.grdOPTIONS, "12");
    // The 12 was never confirmed with Enter, so saving must first take the pending entry and then
    // write the file.
    w.cmdOptions->click();
    EXPECT_FALSE(w.Editing());
    EXPECT_EQ(SavedOptionValue("SMPL", "CMIN"), 12);
    // HEAD was passed over with Enter on the way down and keeps its 1, which the grid shows as Y.
    EXPECT_EQ(SavedOptionValue("SMPL", "HEAD"), 1);
}

TEST_F(frmJQVWRPgmTest, PrintToFileWithReferencesWritesTheReport) {
    frmJQVWRPgm& w = Open();
    Choose(w.PRTDest, "File");
    TypeReportFileName(w, w.RFDest, "report");
    Choose(w.PRTDest, "File");
    std::vector<std::string> viewed;
    // The viewer command is replaced by one that records the output name in force when it is
    // called, so no viewer opens.
    RegisterCommand(kReportViewerCommand, [&viewed](std::int16_t) {
        viewed.push_back(RTrim(state().ReportOutput.OutputFileName));
    });
    // Answers are used up in the order they are queued, which must match the order of the
    // questions: references first, then pages.
    Ui().Answer('Y');  // report references
    Ui().Answer('3');  // all pages
    w.cmdPrint->click();
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM061", "XXXXM072"}));
    const std::string report = ReadFile("REPORT.TXT");
    EXPECT_NE(report.find("Families of"), std::string::npos);
    // The reference file is written because the first question was answered with Y.
    EXPECT_FALSE(ReadFile("SAMPLE.REF").empty());
    // The dialog stays open; View shows the file.
    ASSERT_EQ(frmJQVWRPgm::Loaded(), &w);
    w.cmdRFView->click();
    EXPECT_EQ(viewed, (std::vector<std::string>{"REPORT.TXT"}));
}

TEST_F(frmJQVWRPgmTest, PrintToFileWritesTheTypedNameAndKeepsAnEarlierListing) {
    // SAMPLE.TXT is the name the box offers by default, so this file would be overwritten if Print
    // ignored the typed one.
    WriteFile("SAMPLE.TXT", "an earlier listing\r\n");
    frmJQVWRPgm& w = Open();
    Choose(w.PRTDest, "File");
    TypeReportFileName(w, w.RFDest, "listing");
    Ui().Answer('N');  // report references
    Ui().Answer('3');  // all pages
    w.cmdPrint->click();
    EXPECT_NE(ReadFile("LISTING.TXT").find("Families of"), std::string::npos);
    EXPECT_EQ(ReadFile("SAMPLE.TXT"), "an earlier listing\r\n");
    // Printing leaves the typed name in slot 14 of the file name table too.
    EXPECT_EQ(RTrim(state().Setups.FileNameTable[14]), "LISTING.TXT");

    // A name still being typed when Print is pressed is taken too.
    w.RFDest->setFocus(Qt::TabFocusReason);
    // Everything is selected so that the new keys replace LISTING.TXT and aren't added to it.
    w.RFDest->selectAll();
    QTest::keyClicks(w.RFDest, "second");
    Ui().Answer('N');
    Ui().Answer('3');
    // click() doesn't move the focus, so the name box never loses it and Print has to take the
    // unfinished name itself.
    w.cmdPrint->click();
    EXPECT_NE(ReadFile("SECOND.TXT").find("Families of"), std::string::npos);
    EXPECT_EQ(w.ReportFileName(), "SECOND.TXT");
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWRPgm-file").isEmpty());
}

TEST_F(frmJQVWRPgmTest, ReturnUnloadsAndTheMainWindowsCloseUnloadsToo) {
    frmJQVWRPgm& w = Open();
    w.cmdRETURN->click();
    EXPECT_EQ(frmJQVWRPgm::Loaded(), nullptr);

    // The first window is gone by now, so this opens a new one, which is then unloaded by name and
    // not through its button.
    Open();
    EXPECT_TRUE(UnloadOpenWindow("frmJQVWRPgm"));
    EXPECT_EQ(frmJQVWRPgm::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::RPgm));
}

TEST_F(frmJQVWRPgmTest, TheInputButtonOpensTheRegisteredWindow) {
    std::vector<std::int16_t> built;
    // The command is recorded, not carried out, so the test needs no input window; it only checks
    // which kind is passed on.
    RegisterCommand("frmJQVWRelW.BUILD", [&built](std::int16_t kind) { built.push_back(kind); });
    state().MainWindow.RelationshipKind = 2;
    // Open would set the sample's program code, for which the input button stays disabled, so the
    // codes are set here and the dialog is shown directly.
    state().Programs.ReportProgramCode = "RELR";
    state().Programs.ReportSetupCode = std::string(kSampleSetupCode);
    frmJQVWRPgm::ShowWithSetups({std::string(kSampleSetupCode)});
    frmJQVWRPgm& w = *frmJQVWRPgm::Loaded();
    EXPECT_EQ(FromQString(w.windowTitle()),
              "JQVWRPT - Ancestor/Descendant/Relative Report Program");
    ASSERT_TRUE(w.cmdWorkFile->isEnabled());
    w.cmdWorkFile->click();
    // One call, with the relationship kind taken from the main window's state.
    EXPECT_EQ(built, (std::vector<std::int16_t>{2}));
}

}  // namespace
}  // namespace jqv
