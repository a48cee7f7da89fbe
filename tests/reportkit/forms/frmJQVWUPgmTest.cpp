// The utility program dialog with a test utility of two setups: the buttons by setup, Process
// and Print, the counters panels through ShowStats, Save of the persons in error, the report
// file name, the Tiny Tafel buttons, and Esc.

#include "reportkit/forms/frmJQVWUPgm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "core/MessageFacility.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "relations/SelectWindowEntry.h"
#include "reportkit/UtilityDialog.h"
#include "reportkit/forms/CountersPanel.h"
#include "reportkit/forms/ProgramDialogFixture.h"
#include "support/ProgramPhaseWord.h"
#include "support/Screenshot.h"
#include "utilities/PersonsInError.h"
#include "utilities/ValidationState.h"

namespace jqv {
namespace {

// Drives the utility dialog with a registered test program in place of a real utility. A test
// opens the dialog with a list of setup codes, clicks its buttons, and compares the phase words
// the program received with the captions, enabled states and panels left on screen. Dialog and
// program meet in the shared state, so the checks read state() as well as the widgets. Counters
// arrive as a kind, an index and a text: index -1 clears and shows, 99 without a text hides, and
// other indexes name a box or check box.
constexpr std::string_view kTestUtility = "TUTL";

// Indexes into CMDButton, so the order must match the dialog's buttons. The names fit the ordinary
// utilities; in the Tiny Tafel test the kCounters button carries "Print".
enum { kOptions, kSelect, kRun, kCounters, kReturn, kSave };

class frmJQVWUPgmTest : public testing::ProgramDialogTest {
protected:
    void SetUp() override {
        ProgramDialogTest::SetUp();
        // The phase is recorded before run_ is called, so phases_ is already up to date while a
        // test's hook runs. The check on run_ matters because calling an empty std::function
        // throws.
        RegisterProgram(kTestUtility, [this](ProgramPhase phase) {
            phases_.emplace_back(ProgramPhaseWord(phase));
            if (run_) run_();
        });
        // The Select button's command only counts its calls here, so a click on it opens no window
        // and selects nobody.
        RegisterCommand(kSelectWindowModalCommand, [this](std::int16_t) { ++selects_; });
        RegisterPersonsInErrorSave();
    }
    // The utility's INIT: the codes set by the menu, then the dialog through its seam.
    frmJQVWUPgm& Open(std::vector<std::string> setups, std::string_view program = kTestUtility) {
        // setups must hold at least one code, since front() of an empty vector is undefined. The
        // first code becomes the current setup before the dialog is shown.
        state().Programs.UtilityProgramCode = std::string(program);
        state().Programs.ReportSetupCode = setups.front();
        ShowUtilityDialog(setups);
        frmJQVWUPgm* dialog = frmJQVWUPgm::Loaded();
        // EXPECT_ and not ASSERT_: a fatal assertion expands to a plain return, which does not
        // compile in a function that returns a reference.
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::string Caption(const QPushButton* button) { return FromQString(button->text()); }
    static std::string BoxText(frmJQVWUPgm& w, CountersPanel panel, int index) {
        QLineEdit* box = w.Panel(panel)->Box(index);
        return box != nullptr ? FromQString(box->text()) : "<none>";
    }
    // Counts 15 twips to a pixel, so the 4500 expected below is a window 300 pixels high and 4920
    // is one of 328.
    static int HeightTwips(const QWidget& w) { return w.height() * 15; }

    std::vector<std::string> phases_;
    // Set by a test before it clicks the run button; it then acts as the utility's own work in the
    // middle of the run.
    std::function<void()> run_;
    int selects_ = 0;
};

TEST_F(frmJQVWUPgmTest, TheSecondSetupPrintsAndTheFirstProcesses) {
    frmJQVWUPgm& w = Open({"GDEX", "SMPL"});
    EXPECT_TRUE(FormIsOpen(forms::UPgm));
    EXPECT_EQ(FromQString(w.windowTitle()), "JQVWUTIL - Utility Program");
    EXPECT_EQ(Caption(w.CMDButton[kRun]), "Process");
    EXPECT_TRUE(w.CMDButton[kSelect]->isEnabled());
    EXPECT_FALSE(w.CMDButton[kCounters]->isEnabled());
    EXPECT_TRUE(w.CMDButton[kSave]->isHidden());
    EXPECT_GT(w.grdOPTIONS->rowCount(), 1);  // the GEDCOM export's options

    Choose(w.SetupList, "SMPL");
    EXPECT_EQ(state().Programs.ReportSetupCode, "SMPL");
    EXPECT_EQ(FromQString(w.RPDesc->text()), "Sample Family Report");
    EXPECT_EQ(Caption(w.CMDButton[kRun]), "Print");
    // The same two buttons are checked under both setups because Select follows the setup, while
    // Counters stays disabled until a run has left something to show.
    EXPECT_FALSE(w.CMDButton[kSelect]->isEnabled());
    EXPECT_FALSE(w.CMDButton[kCounters]->isEnabled());
    w.CMDButton[kRun]->click();
    EXPECT_EQ(phases_, (std::vector<std::string>{"PRINT"}));

    Choose(w.SetupList, "GDEX");
    EXPECT_EQ(Caption(w.CMDButton[kRun]), "Process");
    EXPECT_TRUE(w.CMDButton[kSelect]->isEnabled());
    // Select goes to the registered command and not to the program, so selects_ rises and phases_
    // gets no entry.
    w.CMDButton[kSelect]->click();
    EXPECT_EQ(selects_, 1);
}

TEST_F(frmJQVWUPgmTest, ProcessShowsTheCountersAndLeavesThemToShowAgain) {
    frmJQVWUPgm& w = Open({"GDEX", "SMPL"});
    // The hook runs inside the click below, so capturing the local reference is sound, and its
    // checks see the dialog as it is during a run.
    run_ = [&w] {
        EXPECT_FALSE(w.CMDButton[kCounters]->isEnabled());
        ShowUtilityStats("GEDCOM", -1, "");
        EXPECT_TRUE(w.CountersShown());
        // GEDCOM indexes count from 1: index 1 fills box 0 and index 11 fills box 10, which are
        // read back after the run.
        ShowUtilityStats("GEDCOM", 1, "12");
        ShowUtilityStats("GEDCOM", 11, "3");
        ShowUtilityStats("GEDCOM", 99, "");
    };
    w.CMDButton[kRun]->click();
    EXPECT_EQ(phases_, (std::vector<std::string>{"PROCESS"}));
    // The closing 99 hid the panel but kept its texts, which is why the Counters button can bring
    // back "12" and "3" without another run.
    EXPECT_FALSE(w.CountersShown());
    EXPECT_TRUE(w.CountersAvailable());
    EXPECT_TRUE(w.CMDButton[kCounters]->isEnabled());
    EXPECT_FALSE(w.grdOPTIONS->isHidden());

    w.CMDButton[kCounters]->click();
    EXPECT_TRUE(w.CountersShown());
    EXPECT_FALSE(w.GCStats->isHidden());
    EXPECT_TRUE(w.grdOPTIONS->isHidden());
    EXPECT_EQ(HeightTwips(w), 4920);
    EXPECT_EQ(BoxText(w, CountersPanel::GCStats, 0), "12");
    EXPECT_EQ(BoxText(w, CountersPanel::GCStats, 10), "3");
    testing::SaveScreenshot(w, "frmJQVWUPgm_GCStats");

    // Esc hides the panel, a second Esc unloads the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.CountersShown());
    EXPECT_EQ(HeightTwips(w), 4500);
    // Fatal, because the next key press goes to w and needs the window still loaded. After that
    // second Esc the checks no longer touch w.
    ASSERT_EQ(frmJQVWUPgm::Loaded(), &w);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(frmJQVWUPgm::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::UPgm));
    EXPECT_EQ(state().Programs.UtilityProgramCode, "");
}

TEST_F(frmJQVWUPgmTest, ARunEndedWithEscLeavesTheCountersDisabled) {
    frmJQVWUPgm& w = Open({"GDEX", "SMPL"});
    // Esc is left in the shared state as the program's answer and is not pressed as a key, so the
    // dialog itself stays loaded.
    run_ = [] { state().AnswerKey = kEscKey; };
    w.CMDButton[kRun]->click();
    EXPECT_FALSE(w.CMDButton[kCounters]->isEnabled());
}

TEST_F(frmJQVWUPgmTest, ShowStatsFillsTheBoxOfItsKindAndIndex) {
    frmJQVWUPgm& w = Open({"MDAT", "SMPL"});
    struct Case {
        const char* kind;
        int index;
        CountersPanel panel;
        int box;
    };
    // The offset from index to box depends on the kind: GEDCOM takes one off, MAILMERG, PTRVLDT
    // and DATVLDT use the index as it is, and DUPVLDT takes ten off, so 12 lands in box 2.
    for (const Case& c : {Case{"GEDCOM", 11, CountersPanel::GCStats, 10},
                          Case{"GEDCOM", 1, CountersPanel::GCStats, 0},
                          Case{"MAILMERG", 0, CountersPanel::MMStats, 0},
                          Case{"PTRVLDT", 12, CountersPanel::PVStats, 12},
                          Case{"DATVLDT", 1, CountersPanel::DVStats, 1},
                          Case{"DUPVLDT", 12, CountersPanel::DDStats, 2},
                          Case{"DUPVLDT", 14, CountersPanel::DDStats, 4}}) {
        w.ShowStats(c.kind, c.index, "77");
        EXPECT_EQ(BoxText(w, c.panel, c.box), "77") << c.kind << " " << c.index;
    }
    // Filling shows nothing by itself.
    EXPECT_FALSE(w.CountersShown());

    // Low DUPVLDT indexes tick a check box instead of filling a box, and an empty text ticks it
    // too.
    w.ShowStats("DUPVLDT", 3, "");
    EXPECT_TRUE(w.DDStats->Check(3)->isChecked());
    // The panel has eight check boxes: 9 names none; nor do indexes past the boxes.
    w.ShowStats("DUPVLDT", 9, "x");
    w.ShowStats("DUPVLDT", 15, "x");
    w.ShowStats("GEDCOM", 14, "x");
    w.ShowStats("MAILMERG", 7, "x");
    w.ShowStats("OTHER", 1, "x");
    EXPECT_FALSE(w.CountersShown());

    // A kind of another panel still shows the current setup's panel, cleared for its kind.
    w.ShowStats("GEDCOM", -1, "");
    EXPECT_TRUE(w.CountersShown());
    EXPECT_FALSE(w.DDStats->isHidden());
    EXPECT_TRUE(w.GCStats->isHidden());
    // Clearing follows the kind and showing follows the setup: the hidden GEDCOM panel lost its
    // "77" while the visible one kept its own.
    EXPECT_EQ(BoxText(w, CountersPanel::GCStats, 10), "");
    EXPECT_EQ(BoxText(w, CountersPanel::DDStats, 2), "77");
    EXPECT_FALSE(w.CMDButton[kSave]->isHidden());
    w.ShowStats("DUPVLDT", -1, "");
    EXPECT_FALSE(w.DDStats->Check(3)->isChecked());
    EXPECT_EQ(BoxText(w, CountersPanel::DDStats, 2), "");
    testing::SaveScreenshot(w, "frmJQVWUPgm_DDStats");

    // 99 with a text keeps the panel; 99 without one hides it.
    w.ShowStats("PTRVLDT", 99, "x");
    EXPECT_TRUE(w.CountersShown());
    w.ShowStats("DUPVLDT", 99, "RESULT");
    EXPECT_TRUE(w.CountersShown());
    // The kind plays no part in hiding: PTRVLDT closes the panel that belongs to DUPVLDT.
    w.ShowStats("PTRVLDT", 99, "");
    EXPECT_FALSE(w.CountersShown());
    EXPECT_TRUE(w.DDStats->isHidden());
    EXPECT_TRUE(w.CMDButton[kSave]->isHidden());
}

TEST_F(frmJQVWUPgmTest, TheMailMergePanelDoesNotMakeTheWindowTaller) {
    frmJQVWUPgm& w = Open({"MMEX", "SMPL"});
    w.ShowStats("MAILMERG", -1, "");
    EXPECT_TRUE(w.CountersShown());
    EXPECT_FALSE(w.MMStats->isHidden());
    EXPECT_EQ(HeightTwips(w), 4500);
    EXPECT_TRUE(w.CMDButton[kSave]->isHidden());
}

TEST_F(frmJQVWUPgmTest, EveryPanelsRowsStandInsideItsFrameBelowItsTitle) {
    frmJQVWUPgm& w = Open({"MMEX", "SMPL"});
    for (const CountersPanel panel :
         {CountersPanel::GCStats, CountersPanel::MMStats, CountersPanel::PVStats,
          CountersPanel::DVStats, CountersPanel::DDStats}) {
        CountersPanelFrame* frame = w.Panel(panel);
        ASSERT_NE(frame, nullptr);
        frame->show();
        const QRect inside = frame->contentsRect();
        // Direct children only, because geometry() is relative to the parent and deeper widgets
        // would be measured in another coordinate system.
        for (const QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            SCOPED_TRACE(child->objectName().toStdString());
            EXPECT_GE(child->geometry().top(), inside.top());
            // QRect::bottom() is top + height - 1, so a child that ends on the frame's last pixel
            // row gives height() - 1 and passes.
            EXPECT_LE(child->geometry().bottom(), frame->height());
        }
        frame->hide();
    }
}

TEST_F(frmJQVWUPgmTest, AnotherSetupHidesTheShownPanel) {
    frmJQVWUPgm& w = Open({"PVLD", "SMPL"});
    w.ShowPanel();
    EXPECT_FALSE(w.PVStats->isHidden());
    testing::SaveScreenshot(w, "frmJQVWUPgm_PVStats");
    Choose(w.SetupList, "SMPL");
    EXPECT_FALSE(w.CountersShown());
    EXPECT_TRUE(w.PVStats->isHidden());
    EXPECT_FALSE(w.grdOPTIONS->isHidden());
}

TEST_F(frmJQVWUPgmTest, SaveWithoutPersonsInErrorShowsWhyAndKeepsThePanel) {
    frmJQVWUPgm& w = Open({"PVLD", "SMPL"});
    w.ShowStats("PTRVLDT", -1, "");
    // isVisible() also needs the window itself to be shown, so it asks more than the isHidden()
    // checks elsewhere.
    ASSERT_TRUE(w.CMDButton[kSave]->isVisible());
    // The answer is queued first because the message comes up inside the click.
    Ui().AnswerEnter();
    w.CMDButton[kSave]->click();
    EXPECT_TRUE(Ui().WasShown("VLDTM022"));
    EXPECT_TRUE(w.CountersShown());
}

TEST_F(frmJQVWUPgmTest, SaveFlagsEachPersonInErrorOnceAndHidesThePanel) {
    frmJQVWUPgm& w = Open({"PVLD", "SMPL"});
    w.ShowStats("PTRVLDT", -1, "");
    // A reference into the shared validation state, so the counts set here are the ones Save
    // reads.
    std::vector<std::int16_t>& errors = Validation().ErrorCountById;
    errors.assign(13, 0);
    // Entry 0 belongs to no person: its count of 2 must give no flag, which leaves persons 2 and 5
    // and a SelectedCount of 2.
    errors[0] = 2;
    errors[2] = 3;  // three errors: still one primary flag
    errors[5] = 1;
    w.CMDButton[kSave]->click();
    const SelectionState& selection = state().Selection;
    ASSERT_EQ(selection.SelectionFlags.size(), 13u);
    std::vector<std::int16_t> expected(13, 0);
    expected[2] = 1;
    expected[5] = 1;
    EXPECT_EQ(selection.SelectionFlags, expected);
    EXPECT_EQ(selection.SelectedCount, 2);
    EXPECT_EQ(state().MainWindow.SelectionKind, kSelectSelectFile);
    EXPECT_FALSE(w.CountersShown());
}

TEST_F(frmJQVWUPgmTest, TheReportFileNameTakesRpt) {
    frmJQVWUPgm& w = Open({"GDEX", "SMPL"});
    Choose(w.PRTDest, "File");
    TypeReportFileName(w, w.RFDest, "report");
    EXPECT_EQ(FromQString(w.RFDest->text()), "REPORT.RPT");
    EXPECT_EQ(w.ReportFileName(), "REPORT.RPT");
}

TEST_F(frmJQVWUPgmTest, OptionEditingTurnsTheButtonsAndLeavingItEnablesSelectAndRun) {
    frmJQVWUPgm& w = Open({"GDEX", "SMPL"});
    // This setup keeps Select disabled, so finding it enabled further down shows that leaving the
    // option editing turned it on.
    Choose(w.SetupList, "SMPL");
    w.CMDButton[kOptions]->click();
    ASSERT_TRUE(w.Editing());
    EXPECT_EQ(Caption(w.CMDButton[kOptions]), "Save Options");
    EXPECT_EQ(Caption(w.CMDButton[kReturn]), "End");
    EXPECT_FALSE(w.CMDButton[kRun]->isEnabled());
    EXPECT_FALSE(w.SetupList->isEnabled());
    // While options are edited this button only ends the editing; the same button unloads the
    // window on the later click.
    w.CMDButton[kReturn]->click();
    EXPECT_FALSE(w.Editing());
    EXPECT_EQ(Caption(w.CMDButton[kReturn]), "Return");
    EXPECT_TRUE(w.CMDButton[kSelect]->isEnabled());
    EXPECT_TRUE(w.CMDButton[kRun]->isEnabled());
    w.CMDButton[kReturn]->click();
    EXPECT_EQ(frmJQVWUPgm::Loaded(), nullptr);
}

TEST_F(frmJQVWUPgmTest, TheTinyTafelButtonsGoFromSelectToBuildToPrint) {
    RegisterProgram("TTFL",
                    [this](ProgramPhase phase) { phases_.emplace_back(ProgramPhaseWord(phase)); });
    frmJQVWUPgm& w = Open({"SMPL"}, "TTFL");
    EXPECT_EQ(FromQString(w.windowTitle()), "JQVWUTIL - Tiny Tafel Program");
    EXPECT_EQ(Caption(w.CMDButton[kRun]), "Build Table");
    EXPECT_FALSE(w.CMDButton[kRun]->isEnabled());
    EXPECT_EQ(Caption(w.CMDButton[kCounters]), "Print");
    EXPECT_FALSE(w.CMDButton[kCounters]->isEnabled());

    w.CMDButton[kSelect]->click();
    // Opening the selection is enough to enable Build Table, as the counting command selected
    // nobody. Print waits for the build in turn.
    EXPECT_TRUE(w.CMDButton[kRun]->isEnabled());
    EXPECT_FALSE(w.CMDButton[kCounters]->isEnabled());
    w.CMDButton[kRun]->click();
    EXPECT_EQ(phases_, (std::vector<std::string>{"BUILD"}));
    EXPECT_TRUE(w.CMDButton[kCounters]->isEnabled());
    w.CMDButton[kCounters]->click();
    EXPECT_EQ(phases_, (std::vector<std::string>{"BUILD", "PRINT"}));

    // The program names the button "Show Table" once the table has entries; option changes
    // make it "Build Table" again.
    SetUtilityButtonAction(kRun, UtilityAction::ShowTable);
    EXPECT_EQ(Caption(w.CMDButton[kRun]), "Show Table");
    w.CMDButton[kRun]->click();
    // The button's current action decides the phase: the same button sent BUILD before and sends
    // SHOW now.
    EXPECT_EQ(phases_.back(), "SHOW");
    w.CMDButton[kOptions]->click();
    // Entering and leaving the editing is enough to bring "Build Table" back, even with no option
    // altered.
    w.CMDButton[kReturn]->click();
    EXPECT_EQ(Caption(w.CMDButton[kRun]), "Build Table");
}

TEST_F(frmJQVWUPgmTest, TheMainWindowsCloseUnloadsTheDialog) {
    Open({"GDEX", "SMPL"});
    // Unloads by window name, without the reference that Open returned.
    EXPECT_TRUE(UnloadOpenWindow("frmJQVWUPgm"));
    EXPECT_EQ(frmJQVWUPgm::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::UPgm));
}

}  // namespace
}  // namespace jqv
