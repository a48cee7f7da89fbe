// The printer setup window on the fixture setups ALPHA and BETA with the fixed print device:
// switching, orientation, sizes and units, fonts, Add, Del, Save, Load, Cancel, the symbol
// editor and the character table, and how the program's windows open it.

#include "reportkit/forms/frmJQVWPrinter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtPrintDevice.h"
#include "platform/qt/QtText.h"
#include "reportkit/PrinterDefinitionFile.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/PrinterSetupFixture.h"
#include "reportkit/PrinterSetupReport.h"
#include "reportkit/ProgramDialogSetup.h"
#include "reportkit/ReportState.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

// Index of the top margin among the PPValue boxes. The same size counted in lines stands six boxes
// further on, at kTopMargin + 6.
constexpr int kTopMargin = 2;
constexpr Qt::Key kEsc = Qt::Key_Escape;

// Runs the real window over the base fixture's setups and print device. SetUp adds the program
// dialogs and the PRTC program, which the window's Report button needs, and the static helpers act
// on the widgets as a person would.
class frmJQVWPrinterTest : public testing::PrinterSetupTest {
protected:
    void SetUp() override {
        PrinterSetupTest::SetUp();
        RegisterProgramDialogs();
        // The program the Report button starts.
        RegisterProgram("PRTC", RunPrinterSetupTableProgram);
    }
    void TearDown() override {
        // The window goes first and its pending events are worked off, so nothing of it is left to
        // run once the registry is cleared and the base fixture is taken down.
        frmJQVWPrinter::UnloadWindow();
        QApplication::processEvents();
        ClearRegistry();
        PrinterSetupTest::TearDown();
    }
    frmJQVWPrinter& Open() {
        EXPECT_TRUE(ShowWindow("frmJQVWPrinter"));
        frmJQVWPrinter* w = frmJQVWPrinter::Loaded();
        EXPECT_NE(w, nullptr);
        w->activateWindow();
        // Focus events reach only a window that is active, and many tests depend on what happens
        // when a box gains or loses the focus, so the window is waited for here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return *w;
    }
    // Chooses a list entry as the person does.
    static void Choose(QComboBox* list, const QString& text) {
        // The whole text must match, so setup names are passed padded to 15 characters, as the
        // list holds them.
        const int entry = list->findText(text);
        ASSERT_GE(entry, 0) << FromQString(text);
        list->setCurrentIndex(entry);
        // Setting the index in code does not emit activated, the signal of a person's choice, so
        // it follows by hand.
        emit list->activated(entry);
    }
    // Types into a box and leaves it for "Return".
    static void Type(frmJQVWPrinter& w, QLineEdit* box, const char* keys) {
        // Focus by Tab makes a line edit select its whole text, so the keys replace the old text
        // instead of being added to it.
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, keys);
        // The window reads a box when the focus leaves it; moving on to Return is what makes the
        // typed text count.
        w.cmdRETURN->setFocus(Qt::TabFocusReason);
    }
    static PrinterSetup& Current() { return Reports().CurrentPrinterSetup; }
    static std::string Text(const QLineEdit* box) { return FromQString(box->text()); }
    static std::string Text(const QComboBox* list) { return FromQString(list->currentText()); }
};

TEST_F(frmJQVWPrinterTest, OpeningShowsTheCurrentSetupOnTheDevice) {
    frmJQVWPrinter& w = Open();
    EXPECT_EQ(FromQString(w.windowTitle()), "JQVWPRNT - Printer/Page Setup Parameters");
    EXPECT_TRUE(FormIsOpen(forms::Printer));
    EXPECT_EQ(Text(w.PrinterName), "Fixed test printer");
    ASSERT_EQ(w.PRTSetup->count(), 2);
    EXPECT_EQ(Text(w.PRTSetup), "ALPHA          ");
    EXPECT_TRUE(w.chkDefault->isChecked());
    EXPECT_EQ(Text(w.PRTDesc), "Letter paper, typewriter symbols");
    EXPECT_EQ(Text(w.cboPRTDest), "Printer");
    EXPECT_EQ(Text(w.cboFONT), "Courier New");
    EXPECT_EQ(Text(w.cboFontSize), "10 pt");
    EXPECT_EQ(Text(w.cboFontStyle), "Italics");
    EXPECT_EQ(Text(w.cboORIENT), "Portrait");
    EXPECT_EQ(Text(w.cboLineSymbols), "Typewriter Symbols");
    EXPECT_TRUE(Device().Italic());
    EXPECT_FALSE(Device().Bold());
    // 8.5 x 11 inches at 10 characters and 6 lines to the inch.
    const std::vector<std::string> shown = {"8.5", "11", "0.75", "0.5", "0.7", "0.5",
                                            "85",  "66", "4",    "3",   "7",   "5"};
    // The first six boxes hold inches and the last six the same sizes in characters or lines, with
    // the fraction dropped: 8.5 x 10 is 85 characters, 11 x 6 is 66 lines, and the top margin of
    // 0.75 x 6 is 4.5, shown as 4.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Text(w.PPValue[i]), shown[i]) << i;
    EXPECT_TRUE(w.chkOpt[1]->isChecked());
    EXPECT_TRUE(w.chkOpt[2]->isChecked());
    EXPECT_FALSE(w.chkOpt[3]->isChecked());
    EXPECT_TRUE(w.cmdRETURN->isDefault());
    EXPECT_TRUE(w.cmdPRINT->isEnabled());
    EXPECT_FALSE(w.SymbolFrameShown());
    EXPECT_EQ(w.height(), TwipsToPixels(4680));
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWPrinter-page").isEmpty());
}

// The device is named as Linux prints to it: a printer queue, or "PDF".
TEST_F(frmJQVWPrinterTest, TheDeviceIsNamedAsAPrinterQueue) {
    frmJQVWPrinter& w = Open();
    // The texts of all labels are gathered first, so the second check covers the whole window and
    // a failure prints everything that was found.
    QStringList texts;
    for (const QLabel* label : w.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Printer Queue:")) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.filter("Windows").isEmpty()) << texts.join('|').toStdString();
}

TEST_F(frmJQVWPrinterTest, EveryLabelShowsItsTextWithinItsPlace) {
    frmJQVWPrinter& w = Open();
    for (const QLabel* label : w.findChildren<QLabel*>()) {
        // A label that wraps may be narrower than its text on one line, so only single-line labels
        // are measured.
        if (label->text().isEmpty() || label->wordWrap()) continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
}

TEST_F(frmJQVWPrinterTest, TheBracketsBeforeTheEquivalentsShowWholeInTheWindowsFont) {
    frmJQVWPrinter& w = Open();
    int brackets = 0;
    for (const QLabel* label : w.framePageParm->findChildren<QLabel*>()) {
        if (label->text() != "(") continue;
        ++brackets;
        EXPECT_EQ(label->font().pointSizeF(), w.font().pointSizeF()) << "not made smaller";
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        for (const QWidget* other : w.framePageParm->findChildren<QWidget*>()) {
            // Geometry is relative to the parent, so only widgets lying directly in the frame can
            // be compared with the label. Other labels are left out of the comparison.
            if (other == label || other->parentWidget() != w.framePageParm ||
                qobject_cast<const QLabel*>(other) != nullptr)
                continue;
            EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                << FromQString(other->objectName());
        }
    }
    // Without this count the test would pass even if no bracket label were found and the checks in
    // the loop never ran.
    EXPECT_EQ(brackets, 6);
}

TEST_F(frmJQVWPrinterTest, SwitchingSetupsKeepsTheEditsInMemoryUntilSave) {
    frmJQVWPrinter& w = Open();
    w.PRTDesc->setFocus(Qt::TabFocusReason);
    w.PRTDesc->setText("Edited");
    // Leaving the box is what hands the new description to the setup; the two choices below take
    // effect at once.
    w.cmdRETURN->setFocus(Qt::TabFocusReason);
    Choose(w.cboPRTDest, "Screen");
    Choose(w.PRTSetup, "BETA           ");
    EXPECT_EQ(CurrentName(), "BETA");
    EXPECT_EQ(Text(w.PRTDesc), "Letter paper, line drawing");
    EXPECT_FALSE(w.chkDefault->isChecked());
    EXPECT_EQ(Text(w.cboFontStyle), "Bold Italics");
    EXPECT_EQ(Text(w.cboLineSymbols), "Graphic Symbols");
    Choose(w.PRTSetup, "ALPHA          ");
    EXPECT_EQ(Text(w.PRTDesc), "Edited");
    EXPECT_EQ(Text(w.cboPRTDest), "Screen");
    // Both edits came back with ALPHA from memory, while the file still holds the bytes the
    // fixture wrote.
    EXPECT_EQ(ReadFile("JQVPRINT.PDF"), FixtureFileBytes());
}

TEST_F(frmJQVWPrinterTest, LandscapeStoresItsBitAndSwapsTheFormSizes) {
    frmJQVWPrinter& w = Open();
    Choose(w.cboORIENT, "Landscape");
    // The mask 0x30 covers both orientation bits: 0x10 is portrait and 0x20 landscape, and one
    // replaces the other. The form turns with them, from 850 x 1100 hundredths of an inch to 1100
    // x 850, and back again below.
    EXPECT_EQ(Current().SetupOptions & 0x30, 0x20);
    EXPECT_EQ(Current().FormWidth, 1100);
    EXPECT_EQ(Current().FormLength, 850);
    EXPECT_EQ(Text(w.PPValue[0]), "11");
    EXPECT_EQ(Device().Orientation(), PageOrientation::Landscape);
    Choose(w.cboORIENT, "Portrait");
    EXPECT_EQ(Current().SetupOptions & 0x30, 0x10);
    EXPECT_EQ(Current().FormWidth, 850);
    EXPECT_EQ(Current().FormLength, 1100);

    // When the device refuses the change, the list says so, but the setup must keep its portrait
    // bit and its sizes; otherwise it would describe a page the device cannot print.
    Device().RefuseOrientation(true);
    Choose(w.cboORIENT, "Landscape");
    EXPECT_EQ(Text(w.cboORIENT), "Unsupported");
    EXPECT_EQ(Current().SetupOptions & 0x30, 0x10);
    EXPECT_EQ(Current().FormWidth, 850);
}

TEST_F(frmJQVWPrinterTest, ASetupWiderThanLongShowsAsLandscapeAndShowingItChangesNothing) {
    // As the shipped SCREEN setup: a form wider than long, and no orientation bit.
    std::vector<PrinterSetupEntry> setups = FixtureSetups();
    // This is a reference into the list, so the swap and the new options also reach the file built
    // below and the expected setups at the end.
    PrinterSetup& wide = setups[0].Setup;
    std::swap(wide.FormWidth, wide.FormLength);
    wide.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    WriteFile("JQVPRINT.PDF", BuildPrinterDefinitionFile(setups, 1));
    OpenPrinterDefinitionFile(Quietly(DefinitionFileMode::Init));
    ASSERT_EQ(state().LastStatus, -1);
    // Opened and left with Return twice, as a person looks at it.
    for (int round = 1; round <= 2; ++round) {
        // The second round is needed because a swap made while showing or leaving the window would
        // be stored by the first round, and only a later opening would start from the turned
        // sizes.
        SCOPED_TRACE(round);
        frmJQVWPrinter& w = Open();
        EXPECT_EQ(Text(w.cboORIENT), "Landscape");
        EXPECT_EQ(Text(w.PPValue[0]), "11");
        EXPECT_EQ(Text(w.PPValue[1]), "8.5");
        EXPECT_EQ(Current().FormWidth, 1100);
        EXPECT_EQ(Current().FormLength, 850);
        // Landscape is only displayed, worked out from 1100 being more than 850. No orientation
        // bit may be stored for it.
        EXPECT_EQ(Current().SetupOptions, wide.SetupOptions);
        if (round == 1) testing::SaveScreenshot(w, "frmJQVWPrinter-wide");
        w.cmdRETURN->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.cmdRETURN, Qt::Key_Return);
        frmJQVWPrinter::UnloadWindow();
        QApplication::processEvents();
        EXPECT_EQ(Current().FormWidth, 1100);
        EXPECT_EQ(Current().FormLength, 850);
    }
    // Save writes the setup as it was read.
    frmJQVWPrinter& w = Open();
    Ui().Answer('Y');  // replace JQVPRINT.PDF
    w.cmdSAVE->click();
    std::vector<PrinterSetupEntry> expected = setups;
    // The device's name is the one difference allowed, since leaving the window stores it with the
    // setup.
    expected[0].DeviceName = "Fixed test printer";
    EXPECT_EQ(ReadFile("JQVPRINT.PDF"), BuildPrinterDefinitionFile(expected, 1));
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWPrinterTest, SizesAreReadBackOnlyWhenTheirTextChanged) {
    frmJQVWPrinter& w = Open();
    // The margin of 75 hundredths of an inch is 1.905 cm and is shown as 1.9. Reading that text
    // back would lose a hundredth, because 1.9 / 2.54 is 0.748 and the rest is cut off.
    Choose(w.cboUNIT, "cm");
    EXPECT_EQ(Text(w.PPValue[kTopMargin]), "1.9");
    EXPECT_EQ(FromQString(w.lblUnit[1]->text()), "cm");
    // The same text again is not read back: 1.9 cm would be 74.
    Type(w, w.PPValue[kTopMargin], "1.9");
    EXPECT_EQ(Current().TopMargin, 75);
    // A changed text is read: 1.91 / 2.54 is 0.7519, which is cut to 75 again.
    Type(w, w.PPValue[kTopMargin], "1.91");
    EXPECT_EQ(Current().TopMargin, 75);
    Type(w, w.PPValue[kTopMargin], "2.54");
    EXPECT_EQ(Current().TopMargin, 100);
    // The count of lines follows the new size: 2.54 cm is one inch, at 6 lines to the inch.
    EXPECT_EQ(Text(w.PPValue[kTopMargin + 6]), "6");
    // Not a number, or negative: the field keeps its value.
    Type(w, w.PPValue[kTopMargin], "x");
    EXPECT_EQ(Current().TopMargin, 100);
    Type(w, w.PPValue[kTopMargin], "-1");
    EXPECT_EQ(Current().TopMargin, 100);
    // Zero is a valid margin, unlike a negative number, and its count of lines becomes 0 as well.
    Type(w, w.PPValue[kTopMargin], "0");
    EXPECT_EQ(Current().TopMargin, 0);
    EXPECT_EQ(Text(w.PPValue[kTopMargin + 6]), "0");

    Choose(w.cboUNIT, "in");
    // 400 inches would be 40000 hundredths, more than a signed 16-bit number holds. The stored
    // width stops at 32700, while the box goes on showing what was typed.
    Type(w, w.PPValue[0], "400");
    EXPECT_EQ(Current().FormWidth, 32700);
    EXPECT_EQ(Text(w.PPValue[0]), "400");
}

TEST_F(frmJQVWPrinterTest, TypingASizeMakesReshowTheDefaultUntilTheBoxIsLeft) {
    frmJQVWPrinter& w = Open();
    QLineEdit* box = w.PPValue[1];
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, "14");
    // While a size is being typed, the Return key must press Reshow and not the button that closes
    // the window. The key then stores 14 inches as 1400, shows 14 x 6 = 84 lines and gives the
    // default back to Return.
    EXPECT_TRUE(w.cmdRESHOW->isDefault());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Current().FormLength, 1400);
    EXPECT_EQ(Text(w.PPValue[7]), "84");
    EXPECT_TRUE(w.cmdRETURN->isDefault());
    EXPECT_TRUE(w.cmdRETURN->hasFocus());
    EXPECT_TRUE(frmJQVWPrinter::Loaded() != nullptr);
}

TEST_F(frmJQVWPrinterTest, AListedSizeIsStoredAndATypedOneReachesOnlyTheDevice) {
    frmJQVWPrinter& w = Open();
    Choose(w.cboFontSize, "  4 pt");
    EXPECT_EQ(Current().FontSize, 4);
    EXPECT_EQ(Device().FontSize(), 4);
    // With characters 0.2 inch wide, the 8.5 inch form holds 42.5 of them, shown as 42 once the
    // typed size makes the window count again.
    Device().SetCharWidth(0.2);
    w.cboFontSize->lineEdit()->selectAll();
    QTest::keyClicks(w.cboFontSize->lineEdit(), "14");
    EXPECT_EQ(Device().FontSize(), 14);
    // The typed 14 is tried on the device only; the setup keeps the last size chosen from the
    // list.
    EXPECT_EQ(Current().FontSize, 4);
    EXPECT_EQ(Text(w.PPValue[6]), "42");

    Choose(w.cboFontStyle, "Bold");
    EXPECT_EQ(Current().FontStyle, 1);
    EXPECT_TRUE(Device().Bold());
    EXPECT_FALSE(Device().Italic());
    Choose(w.cboFONT, "MS LineDraw");
    EXPECT_EQ(Device().Font(), "MS LineDraw");
    // The device is back at the setup's own 4 points; the typed 14 has not survived the later
    // choices.
    EXPECT_EQ(Device().FontSize(), 4);
    // The font reaches the setup's slot with Return.
    w.cmdRETURN->click();
    // Font names are kept in a list beside the setups, under the same slot number. ALPHA is slot
    // 1.
    EXPECT_EQ(Reports().PrinterFontNames[1], "MS LineDraw");
    EXPECT_EQ(Reports().PrinterSetups[1].FontSize, 4);
}

TEST_F(frmJQVWPrinterTest, AddCopiesTheCurrentSetupUnderANewName) {
    frmJQVWPrinter& w = Open();
    // Answers are queued before the click, because the click runs the whole dialogue with the
    // person before it returns.
    Ui().AnswerGetData({"LASER"});
    w.cmdADD->click();
    EXPECT_EQ(CurrentName(), "LASER");
    EXPECT_EQ(w.PRTSetup->count(), 3);
    EXPECT_EQ(Text(w.PRTSetup), "LASER          ");
    EXPECT_EQ(Text(w.PRTDesc), "");
    EXPECT_FALSE(w.chkDefault->isChecked());
    EXPECT_EQ(Reports().LoadedPdfHeader.SetupCount, 3);
    EXPECT_EQ(Reports().LoadedPdfHeader.DefaultSetup, 1);
    const std::int16_t slot = state().ProgramContext.CurrentPrinterIndex;
    EXPECT_EQ(slot, 3);
    EXPECT_EQ(Reports().PrinterFontNames[slot], "Courier New");
    // The new setup takes the free slot 3 but is linked directly behind ALPHA, the setup it was
    // copied from. The order of the setups follows the links, not the slot numbers.
    EXPECT_EQ(Reports().PrinterSetupLinks[1].Next, 3);

    // A name already in use brings a message, which Enter dismisses, and then the question again.
    // The cancel ends that second question, so nothing is added.
    Ui().AnswerGetData({"LASER"});
    Ui().AnswerEnter();
    Ui().CancelGetData();
    w.cmdADD->click();
    EXPECT_TRUE(Ui().WasShown("Setup Name Already Exists..."));
    EXPECT_EQ(w.PRTSetup->count(), 3);
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWPrinterTest, DelRefusesTheDefaultAndShowsTheDefaultAfterADeletion) {
    frmJQVWPrinter& w = Open();
    // The default setup is refused with a message and no question, so Enter is the only answer
    // needed.
    Ui().AnswerEnter();
    w.cmdDEL->click();
    EXPECT_EQ(Ui().ShownCodes().back(), "PRTCM004");
    EXPECT_EQ(w.PRTSetup->count(), 2);

    Choose(w.PRTSetup, "BETA           ");
    // For a setup that is not the default the person is asked first: N leaves both setups in
    // place, and Y deletes BETA and makes the default current.
    Ui().Answer('N');
    w.cmdDEL->click();
    EXPECT_EQ(w.PRTSetup->count(), 2);
    Ui().Answer('Y');
    w.cmdDEL->click();
    EXPECT_EQ(Ui().ShownCodes().back(), "PRTCM006");
    EXPECT_EQ(w.PRTSetup->count(), 1);
    EXPECT_EQ(CurrentName(), "ALPHA");
    EXPECT_EQ(Text(w.PRTSetup), "ALPHA          ");
    EXPECT_TRUE(w.chkDefault->isChecked());
    EXPECT_EQ(Reports().LoadedPdfHeader.SetupCount, 1);
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWPrinterTest, SaveWritesTheFileAndLoadReadsTheSameSetups) {
    frmJQVWPrinter& w = Open();
    Choose(w.PRTSetup, "BETA           ");
    Choose(w.cboPRTDest, "File");
    // The box is ticked while BETA is current, so BETA, the second setup, becomes the default in
    // the file written below.
    w.chkDefault->setChecked(true);
    Ui().Answer('Y');  // replace JQVPRINT.PDF
    w.cmdSAVE->click();
    EXPECT_EQ(CurrentName(), "BETA");
    std::vector<PrinterSetupEntry> expected = FixtureSetups();
    // The destination is padded to five characters, the length of "LPT1:".
    expected[1].Setup.Destination = "FILE ";
    // Leaving ALPHA and BETA stored the device's name into both.
    expected[0].DeviceName = "Fixed test printer";
    expected[1].DeviceName = "Fixed test printer";
    const std::string written = ReadFile("JQVPRINT.PDF");
    EXPECT_EQ(written, BuildPrinterDefinitionFile(expected, 2));
    // The layout itself: the head, then ALPHA's 128-byte record with its two names.
    ASSERT_GT(written.size(), 10u);
    // The offsets follow from one another: after the 10-byte head, the 128-byte record ends at
    // 138, where a length byte of 18 precedes the device name. That name ends at 157, where the 11
    // precedes the font name, and BETA's record starts at 158 + 11 = 169.
    EXPECT_EQ(written.substr(0, 4), std::string("PDF\x01"));
    EXPECT_EQ(written[4], 2);
    EXPECT_EQ(written[6], 2);
    // The file's length is stored low byte first. The casts matter because a char above 127 can be
    // negative.
    EXPECT_EQ(static_cast<unsigned char>(written[8]) + 256 * static_cast<unsigned char>(written[9]),
              static_cast<int>(written.size()));
    EXPECT_EQ(written.substr(10, 15), "ALPHA          ");
    EXPECT_EQ(written[138], 18);
    EXPECT_EQ(written.substr(139, 18), "Fixed test printer");
    EXPECT_EQ(written[157], 11);
    EXPECT_EQ(written.substr(158, 11), "Courier New");
    EXPECT_EQ(written.substr(169, 15), "BETA           ");

    w.PRTDesc->setFocus(Qt::TabFocusReason);
    w.PRTDesc->setText("Not saved");
    w.cmdRETURN->setFocus(Qt::TabFocusReason);
    // Load replaces the setups in memory with those on disk, so the unsaved description is lost
    // while the saved destination stays.
    w.cmdLOAD->click();
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(CurrentName(), "BETA");
    EXPECT_EQ(Text(w.PRTDesc), "Letter paper, line drawing");
    EXPECT_EQ(Text(w.cboPRTDest), "File");
    EXPECT_EQ(w.PRTSetup->count(), 2);
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWPrinterTest, CancelRestoresAChangeAndClosesWhenNothingShowsChanged) {
    frmJQVWPrinter& w = Open();
    w.PRTDesc->setFocus(Qt::TabFocusReason);
    w.PRTDesc->setText("Changed");
    w.cmdRETURN->setFocus(Qt::TabFocusReason);
    // A changed description makes Cancel an undo: the old text returns and the window stays open.
    w.cmdCANCEL->click();
    ASSERT_NE(frmJQVWPrinter::Loaded(), nullptr);
    EXPECT_EQ(Text(w.PRTDesc), "Letter paper, typewriter symbols");
    EXPECT_EQ(RTrim(Current().Description), "Letter paper, typewriter symbols");

    Choose(w.cboPRTDest, "Screen");
    Choose(w.cboFontStyle, "Bold");
    // A chosen destination or font style does not hold the window open as the description did. One
    // press closes it, yet both choices are taken back, on the device as well as in the setup.
    w.cmdCANCEL->click();
    EXPECT_EQ(frmJQVWPrinter::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::Printer));
    EXPECT_EQ(Current().Destination, "LPT1:");
    EXPECT_EQ(Current().FontStyle, 2);
    EXPECT_FALSE(Device().Bold());
    EXPECT_TRUE(Device().Italic());
}

TEST_F(frmJQVWPrinterTest, TheSymbolFrameShowsCharactersAndThreeModePressesComeBack) {
    frmJQVWPrinter& w = Open();
    Choose(w.PRTSetup, "BETA           ");
    w.cmdCHGSYMB->click();
    ASSERT_TRUE(w.SymbolFrameShown());
    EXPECT_FALSE(w.framePageParm->isVisible());
    EXPECT_EQ(FromQString(w.cmdCHGSYMB->text()), "Hide");
    EXPECT_EQ(FromQString(w.cmdHEX->text()), "CHAR");
    EXPECT_EQ(FromQString(w.LSFLbl[0]->text()), "Line Drawing Symbols");
    EXPECT_TRUE(w.LSFValue[12]->isVisible());
    // No box has the number 6, so from box 7 on a box's symbol is stored two places below its
    // number, and before that one place below.
    EXPECT_EQ(w.LSFValue[6], nullptr);
    // Code 218 in Courier New is the code page's character, through the device's mapping.
    EXPECT_EQ(w.LSFValue[1]->text(), QString(QChar(0xDA)));
    // The box shows code 218 as the chosen font prints it, and the label beside it shows the
    // line-drawing character the code is meant to give.
    EXPECT_EQ(w.LSFLbl[1]->text(), QString(QChar(0x250C)));
    EXPECT_TRUE(w.cmdHEX->hasFocus());
    // Each press moves to the next display: characters (mode 2), decimal codes (mode 0),
    // hexadecimal codes (mode 1) and characters again. Code 218 therefore reads 218 and then DA.
    w.cmdHEX->click();
    EXPECT_EQ(Text(w.LSFValue[1]), "218");
    EXPECT_EQ(FromQString(w.cmdHEX->text()), "ASCII");
    w.cmdHEX->click();
    EXPECT_EQ(Text(w.LSFValue[1]), "DA");
    EXPECT_EQ(Text(w.LSFValue[12]), "C5");
    w.cmdHEX->click();
    EXPECT_EQ(w.LSFValue[1]->text(), QString(QChar(0xDA)));
    EXPECT_EQ(w.SymbolDisplayMode(), 2);

    w.cmdNEXT->click();
    EXPECT_EQ(FromQString(w.LSFLbl[0]->text()), "Regular Box Drawing Symbols");
    // Box 12 belongs to the line-drawing page only; the two box-drawing pages hide it.
    EXPECT_FALSE(w.LSFValue[12]->isVisible());
    w.cmdNEXT->click();
    EXPECT_EQ(FromQString(w.LSFLbl[0]->text()), "Hilited Box Drawing Symbols");
    EXPECT_EQ(w.LSFLbl[1]->text(), QString(QChar(0x2554)));
    w.cmdPREV->click();
    w.cmdPREV->click();
    EXPECT_EQ(w.SymbolPage(), 0);

    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWPrinter-symbols").isEmpty());
    w.cmdSYMBOLS->click();
    EXPECT_TRUE(w.Grid1->isVisible());
    EXPECT_EQ(w.height(), TwipsToPixels(6330));
    EXPECT_EQ(w.Grid1->item(0, 14)->text(), "D");
    // Row 0 and column 0 hold the headings, so each digit is shifted by one: for DA the column is
    // 13 + 1 = 14 and the row 10 + 1 = 11.
    EXPECT_EQ(w.Grid1->item(11, 14)->text(), QString(QChar(0xDA)));
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWPrinter-table").isEmpty());
    w.cmdSYMBOLS->click();
    EXPECT_FALSE(w.Grid1->isVisible());
    EXPECT_EQ(w.height(), TwipsToPixels(4680));
}

TEST_F(frmJQVWPrinterTest, HexDigitsFillABoxAndMoveOn) {
    frmJQVWPrinter& w = Open();
    w.cmdCHGSYMB->click();
    w.cmdHEX->click();
    w.cmdHEX->click();
    // The frame opens showing characters, so two presses are needed to reach the hexadecimal
    // codes.
    ASSERT_EQ(w.SymbolDisplayMode(), 1);
    EXPECT_EQ(Text(w.LSFValue[1]), "2B");
    w.LSFValue[1]->setFocus(Qt::TabFocusReason);
    // Each digit overwrites the one at the caret: 2B becomes DB and the focus stays, then the
    // second digit makes it DA and moves on to the next box.
    QTest::keyClick(w.LSFValue[1], 'd');
    EXPECT_EQ(Text(w.LSFValue[1]), "DB");
    EXPECT_TRUE(w.LSFValue[1]->hasFocus());
    QTest::keyClick(w.LSFValue[1], 'a');
    EXPECT_EQ(Text(w.LSFValue[1]), "DA");
    EXPECT_TRUE(w.LSFValue[2]->hasFocus());
    EXPECT_EQ(Current().LineSymbols[0], '\xDA');
    // The list now says Custom because the symbols no longer match a known set, although the set's
    // stored name stays as it was.
    EXPECT_EQ(Text(w.cboLineSymbols), "Custom");
    EXPECT_EQ(RTrim(Current().SymbolSet), "TYPEWRIT");

    // "00" is code 0: nothing is stored, but the text changed. With the caret behind both
    // digits, typing starts the pair again.
    Choose(w.cboLineSymbols, "Typewriter Symbols");
    EXPECT_EQ(Text(w.cboLineSymbols), "Typewriter Symbols");
    QTest::keyClick(w.LSFValue[2], '0');
    QTest::keyClick(w.LSFValue[2], '0');
    // The second symbol is still the plus sign from before; only the display has moved to Custom.
    EXPECT_EQ(Current().LineSymbols[1], '+');
    EXPECT_EQ(Text(w.cboLineSymbols), "Custom");
    // A key that is no hexadecimal digit is refused.
    QTest::keyClick(w.LSFValue[3], 'g');
    EXPECT_EQ(Text(w.LSFValue[3]), "2B");
    // Box 11 leads to box 12 on the line page, then back to box 1.
    w.LSFValue[11]->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.LSFValue[11], "C4");
    EXPECT_TRUE(w.LSFValue[12]->hasFocus());
    EXPECT_EQ(Current().LineSymbols[9], '\xC4');
    QTest::keyClicks(w.LSFValue[12], "C5");
    EXPECT_TRUE(w.LSFValue[1]->hasFocus());
    // Box 12 is the last of the line page and fills the eleventh symbol, at index 10.
    EXPECT_EQ(Current().LineSymbols[10], '\xC5');
}

TEST_F(frmJQVWPrinterTest, DecimalCodesOutsideTheRangeStoreNothingAndBox7IsTheLeftTee) {
    frmJQVWPrinter& w = Open();
    w.cmdCHGSYMB->click();
    w.cmdHEX->click();
    ASSERT_EQ(w.SymbolDisplayMode(), 0);
    // 300 does not fit into one byte, so the stored symbol stays a plus sign even though the box
    // keeps the text.
    Type(w, w.LSFValue[1], "300");
    EXPECT_EQ(Current().LineSymbols[0], '+');
    Type(w, w.LSFValue[1], "x");  // refused: the box keeps 300
    EXPECT_EQ(Text(w.LSFValue[1]), "300");
    Type(w, w.LSFValue[7], "195");
    // Box 7 fills index 5, as there is no box 6, and 195 is C3 in hexadecimal. The check after it
    // shows that the five symbols before it are untouched.
    EXPECT_EQ(Current().LineSymbols[5], '\xC3');
    EXPECT_EQ(Current().LineSymbols.substr(0, 5), "+++!+");
}

TEST_F(frmJQVWPrinterTest, GraphicSymbols2GiveCp850AndCancelTakesBackTheSymbolsOnly) {
    frmJQVWPrinter& w = Open();
    w.PRTDesc->setFocus(Qt::TabFocusReason);
    w.PRTDesc->setText("Changed too");
    w.cmdRETURN->setFocus(Qt::TabFocusReason);
    Choose(w.cboLineSymbols, "Graphic Symbols #2");
    EXPECT_EQ(RTrim(Current().SymbolSet), "CP850");
    // This set has no separate symbols for hilited boxes, so both kinds of box are drawn alike.
    EXPECT_EQ(Current().HilitedBoxSymbols, Current().RegularBoxSymbols);
    EXPECT_EQ(Current().HilitedBoxSymbols[0], '\xDA');
    // Custom describes symbols typed by hand and is no set of its own, so choosing it changes
    // nothing and the list returns to the set in use.
    Choose(w.cboLineSymbols, "Custom");
    EXPECT_EQ(Text(w.cboLineSymbols), "Graphic Symbols #2");

    // With changed symbols, Cancel undoes these alone and leaves the window open. The description,
    // edited earlier, must not be lost with them.
    w.cmdCANCEL->click();
    ASSERT_NE(frmJQVWPrinter::Loaded(), nullptr);
    EXPECT_EQ(RTrim(Current().SymbolSet), "TYPEWRIT");
    EXPECT_EQ(Text(w.cboLineSymbols), "Typewriter Symbols");
    EXPECT_EQ(RTrim(Current().Description), "Changed too");
}

TEST_F(frmJQVWPrinterTest, EscRestoresAChangedSymbolBoxThenReturnsToThePageParameters) {
    frmJQVWPrinter& w = Open();
    w.cmdCHGSYMB->click();
    QLineEdit* box = w.LSFValue[4];
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, 'Z');
    EXPECT_EQ(Text(box), "Z");
    // Esc works in steps: the first press puts back the text of the changed box, and only a press
    // with nothing to restore leaves the symbol frame.
    QTest::keyClick(box, kEsc);
    EXPECT_EQ(Text(box), "!");
    EXPECT_TRUE(w.SymbolFrameShown());
    QTest::keyClick(box, kEsc);
    EXPECT_FALSE(w.SymbolFrameShown());
    EXPECT_TRUE(w.framePageParm->isVisible());
    EXPECT_EQ(FromQString(w.cmdCHGSYMB->text()), "Show");
    EXPECT_TRUE(w.cmdRETURN->hasFocus());
    EXPECT_EQ(Current().LineSymbols[3], '!');
    // The Z was never stored, so the symbols still match the typewriter set.
    EXPECT_EQ(Text(w.cboLineSymbols), "Typewriter Symbols");
    // On the page parameters Esc is Cancel's: nothing changed, so the window closes.
    QTest::keyClick(w.cmdRETURN, kEsc);
    EXPECT_EQ(frmJQVWPrinter::Loaded(), nullptr);
}

TEST_F(frmJQVWPrinterTest, TheDialogsOpenItModallyWithoutReportAndTheMenuItemIsLive) {
    EXPECT_NE(FindWindow(kPrinterWindow), nullptr);
    const Command* modal = FindCommand(kPrinterWindowModal);
    ASSERT_NE(modal, nullptr);
    // Both flags start with the value that fails, so the test cannot pass if the window never
    // appears.
    bool reportEnabled = true;
    bool modalShown = false;
    // The command does not return until the window is closed, so the checks run from a timer
    // inside its event loop. The click on Return at the end is what lets the call below come back.
    QTimer::singleShot(50, [&] {
        frmJQVWPrinter* w = frmJQVWPrinter::Loaded();
        if (w == nullptr) return;
        modalShown = w->isModal() || QApplication::activeModalWidget() == w;
        reportEnabled = w->cmdPRINT->isEnabled();
        w->cmdRETURN->click();
    });
    (*modal)(kPrinterWindowWithoutReport);
    EXPECT_TRUE(modalShown);
    EXPECT_FALSE(reportEnabled);
    EXPECT_EQ(frmJQVWPrinter::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::Printer));

    // With the utility dialog open, Report is disabled too.
    SetFormOpen(forms::UPgm);
    frmJQVWPrinter& w = Open();
    EXPECT_FALSE(w.cmdPRINT->isEnabled());
    ClearFormOpen(forms::UPgm);
}

TEST_F(frmJQVWPrinterTest, ReportOpensTheReportDialogForThePrinterSetupReport) {
    frmJQVWPrinter& w = Open();
    // Report starts the PRTC program registered in SetUp, and this opens the report dialog.
    w.cmdPRINT->click();
    EXPECT_TRUE(FormIsOpen(forms::RPgm));
    EXPECT_EQ(RTrim(state().Programs.ReportSetupCode), "PRTC");
    EXPECT_EQ(RTrim(state().ProgramContext.CurrentProgramName), "JQVPRTC");
    // The fixture's TearDown unloads only the printer window, so the report dialog is closed here.
    UnloadOpenWindow("frmJQVWRPgm");
}

TEST_F(frmJQVWPrinterTest, ASetupChosenInTheReportDialogIsShownAndTheEditsStayWithTheirSetup) {
    ReportState& r = Reports();
    // The two setups get different fonts, so that a font stored into the wrong slot shows up in
    // the checks at the end.
    r.PrinterFontNames[2] = "MS LineDraw";  // BETA's
    frmJQVWPrinter& w = Open();
    w.cmdPRINT->click();
    frmJQVWRPgm* dialog = frmJQVWRPgm::Loaded();
    ASSERT_NE(dialog, nullptr);
    // Typed for ALPHA while the dialog is open, then BETA is chosen there.
    w.activateWindow();
    // Type leaves the box, so the text is stored while ALPHA is still current. The choice in the
    // other dialog must not carry it over to BETA.
    Type(w, w.PRTDesc, "Edited for ALPHA");
    Choose(dialog->PRTSetup, "BETA           ");
    QApplication::processEvents();
    EXPECT_EQ(RTrim(r.PrinterSetups[1].Description), "Edited for ALPHA");

    // The window shows the setup the dialog made current, and stores into it.
    EXPECT_EQ(Text(w.PRTSetup), "BETA           ");
    EXPECT_EQ(Text(w.PRTDesc), "Letter paper, line drawing");
    EXPECT_FALSE(w.chkDefault->isChecked());
    EXPECT_EQ(Device().Font(), "MS LineDraw");
    w.activateWindow();
    Type(w, w.PRTDesc, "Edited for BETA");
    w.cmdRETURN->click();
    EXPECT_EQ(RTrim(r.PrinterSetups[2].Description), "Edited for BETA");
    EXPECT_EQ(RTrim(r.PrinterSetups[1].Description), "Edited for ALPHA");
    // Return stores the font along with the setup, so each slot is checked for still having its
    // own.
    EXPECT_EQ(r.PrinterFontNames[1], "Courier New");
    EXPECT_EQ(r.PrinterFontNames[2], "MS LineDraw");
    // Making BETA current in the dialog does not make it the default.
    EXPECT_EQ(r.LoadedPdfHeader.DefaultSetup, 1);
    UnloadOpenWindow("frmJQVWRPgm");
}

TEST_F(frmJQVWPrinterTest, WithoutAPrinterTheSetupStoresTheDevicesNameAndNoFilePath) {
    // The program's device on a machine without a printer: it prints into the report's PDF.
    const std::string pdf = (Folder() / "MDAT.PDF").string();
    // The device is handed over and can outlive this test's body, so the path is captured by
    // value.
    auto device = std::make_unique<QtPrintDevice>([pdf] { return pdf; });
    device->Printer().setOutputFormat(QPrinter::PdfFormat);
    device->Printer().setOutputFileName(QString());
    InstallPrintDevice(std::move(device));
    frmJQVWPrinter& w = Open();
    EXPECT_EQ(Text(w.PrinterName), "PDF");
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWPrinter-pdf").isEmpty());
    w.cmdRETURN->click();
    // The name stored with ALPHA must be the plain "PDF" and not the path of an output file, which
    // belongs to a single report.
    EXPECT_EQ(Reports().PrinterDeviceNames[1], "PDF");
}

}  // namespace
}  // namespace jqv
