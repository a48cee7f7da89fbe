// The node work file window on the offscreen platform: its lists by chart, a header it loads or
// leaves alone, ids clamped to the person count, Enter in a field, the person picker, Create
// File with and without its persons, the report dialog it disables, its settings, a screenshot.

#include "charts/forms/frmJQVWNdWk.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "charts/ChartFixture.h"
#include "charts/NodeWorkBuilder.h"
#include "charts/forms/ChartsRegistration.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Settings.h"
#include "platform/qt/QtText.h"
#include "store/StoreState.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

using Chart = NodeChartType;

// Drives the node work file window through the program's window registry and checks what it shows,
// keeps and saves. SetUp registers a plain widget as the report dialog, so the tests can see it
// disabled and enabled again. A test may first write a file with Build; OpenFor then puts the
// chart type in the shared state and shows the window. Edits go through real focus and key events,
// and the results are read from the window's fields, the shared state, the scripted answers and
// messages, and the settings.
class frmJQVWNdWkTest : public testing::ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        // The report dialog the window stands over; it is enabled and focused as the real one.
        dialog_ = std::make_unique<QWidget>();
        dialog_->setObjectName("frmJQVWRPgm");
        dialog_->setGeometry(100, 100, 480, 360);
        dialog_->show();
        RegisterWindow("frmJQVWRPgm", {.Show = nullptr,
                                       .Unload = [] { return true; },
                                       .Flag = forms::RPgm,
                                       .SetEnabled =
                                           [this](bool enabled) {
                                               dialog_->setEnabled(enabled);
                                               if (enabled) dialog_->activateWindow();
                                           }});
        RegisterChartsWindows();
    }
    void TearDown() override {
        // The order matters: closing the window enables the report dialog through the registry, so
        // the windows and their pending deletions go first, while both still exist. The registry
        // is cleared next because its callback points at the dialog.
        frmJQVWNdWk::UnloadWindow();
        frmJQVWList::UnloadWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearRegistry();
        dialog_.reset();
        ChartTest::TearDown();
    }

    frmJQVWNdWk& OpenFor(Chart chart) {
        // Must be set before ShowWindow, because the window picks its lists, its fields and the
        // file header it accepts by this chart type.
        state().Programs.NodeFileType = static_cast<std::int16_t>(chart);
        EXPECT_TRUE(ShowWindow("frmJQVWNdWk"));
        frmJQVWNdWk* window = frmJQVWNdWk::Loaded();
        EXPECT_NE(window, nullptr);
        // Qt gives keyboard focus to widgets of the active window, so the typing helpers depend on
        // this.
        QApplication::setActiveWindow(window);
        return *window;
    }
    // Fields by index: 0 the file name, 1 and 2 the base person's id and name, 3 and 4 the second
    // person's, 5 to 7 the statistics, 8 the MaxGL.
    static QString Text(frmJQVWNdWk& w, int field) {
        return w.NFValue[static_cast<std::size_t>(field)]->text();
    }
    static QStringList Items(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    // Types into a field as a person would (it selects its text on entry), then leaves it.
    static void TypeAndLeave(frmJQVWNdWk& w, int field, const char* keys) {
        QLineEdit* f = w.NFValue[static_cast<std::size_t>(field)];
        f->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        f->selectAll();
        QTest::keyClicks(f, keys);
        // Moves the focus to the Create button without pressing it; leaving the field is what
        // makes the window take the value.
        w.cmdCREATE->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Writes the file before the window opens, so that OpenFor finds a header to load or to pass
    // over.
    static void Build(Chart chart, std::int16_t base, std::int16_t alignment) {
        NodeBuildChoices choices{.ChartType = chart, .BaseId = base, .Alignment = alignment};
        choices.Changed = kIdChanged;
        BuildNodeWorkFile(choices);
    }
    // Deletions posted with deleteLater wait for an event loop, which does not run between test
    // steps. Sending them here finishes a close; references to the old window are dead from then
    // on.
    static void Closed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<QWidget> dialog_;
};

TEST_F(frmJQVWNdWkTest, TheAlignListAndTheFamilyPathFieldsFollowTheChart) {
    struct Case {
        Chart chart;
        QStringList align;
        bool pathFields;
    };
    const Case cases[] = {
        {Chart::Ancestor, {"None", "Father", "Mother", "Between"}, false},
        {Chart::Descendant, {"None", "First Child", "Last Child", "Between"}, false},
        {Chart::FamilyPath, {"None", "First Child", "Last Child", "Between"}, true},
    };
    for (const Case& c : cases) {
        frmJQVWNdWk& w = OpenFor(c.chart);
        EXPECT_EQ(FromQString(w.windowTitle()), "JQVWNDWK - Node Work File");
        EXPECT_EQ(Items(w.cboAlign), c.align);
        // List entries count from 0, so the entry is the chart's value less one.
        EXPECT_EQ(w.NFType->currentIndex(), static_cast<int>(c.chart) - 1);
        EXPECT_FALSE(w.NFType->isEnabled());
        EXPECT_EQ(Text(w, 0), "NODE.WRK");
        EXPECT_EQ(Text(w, 8), "99");
        EXPECT_EQ(Items(w.cboSIBLING), (QStringList{"Y", "N"}));
        // The second person's id, its picker button and the sibling choice serve the family path
        // alone. The casts give the list one element type.
        for (QWidget* control :
             {static_cast<QWidget*>(w.NFValue[3]), static_cast<QWidget*>(w.cmdLIST[1]),
              static_cast<QWidget*>(w.cboSIBLING)})
            EXPECT_EQ(control->isEnabled(), c.pathFields) << static_cast<int>(c.chart);
        w.cmdCANCEL->click();
        Closed();
    }
}

TEST_F(frmJQVWNdWkTest, AnAlignedFileOfTheChartLoadsItsPersonsChoicesAndStatistics) {
    Build(Chart::Ancestor, 10, kAlignBetween);
    frmJQVWNdWk& w = OpenFor(Chart::Ancestor);
    EXPECT_EQ(w.cboAlign->currentText(), "Between");  // alignment state 7
    EXPECT_EQ(Text(w, 1), "10");
    EXPECT_EQ(Text(w, 2), "Jon ROOT");
    EXPECT_EQ(Text(w, 5), "3");
    EXPECT_EQ(Text(w, 6), "10");
    // Both half-columns in these tests fit (n + 1) / 2: 9 shows as 5, and 5 shows as 3 after
    // Create File.
    EXPECT_EQ(Text(w, 7), "5");  // half-column 9
    EXPECT_EQ(w.Changed(), 0);
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(frmJQVWNdWkTest, AnAncestorFileLoadsNothingForADescendantChart) {
    Build(Chart::Ancestor, 10, kAlignBetween);
    // The header's chart type has to match the window's, or the file is passed over and the fields
    // stay blank.
    frmJQVWNdWk& w = OpenFor(Chart::Descendant);
    EXPECT_EQ(Text(w, 1), "");
    EXPECT_EQ(Text(w, 5), "");
    EXPECT_EQ(w.cboAlign->currentIndex(), 0);
    EXPECT_EQ(w.BaseId(), 0);
}

TEST_F(frmJQVWNdWkTest, AFamilyPathFileShowsTheCommonAncestorAndKeepsTheFirstPerson) {
    NodeBuildChoices choices{.ChartType = Chart::FamilyPath, .BaseId = 10, .Id2 = 13};
    choices.Changed = kIdChanged;
    Ui().AnswerEnter();  // the common ancestor
    BuildNodeWorkFile(choices);
    frmJQVWNdWk& w = OpenFor(Chart::FamilyPath);
    EXPECT_EQ(Text(w, 1), "1");
    EXPECT_EQ(Text(w, 2), "Adam ROOT");
    EXPECT_EQ(Text(w, 3), "13");
    EXPECT_EQ(Text(w, 4), "Max ROOT");
    // Field 1 shows person 1, the common ancestor, while BaseId still holds the 10 the file was
    // built for.
    EXPECT_EQ(w.BaseId(), 10);
    EXPECT_EQ(w.Id2(), 13);
}

TEST_F(frmJQVWNdWkTest, IdsStopAtThePersonCountAndZeroKeepsThePreviousOne) {
    frmJQVWNdWk& w = OpenFor(Chart::Descendant);
    // The test family has 14 persons, so 99 becomes 14; the 0 typed next leaves that 14 in place.
    TypeAndLeave(w, 1, "99");
    EXPECT_EQ(Text(w, 1), "14");
    EXPECT_EQ(Text(w, 2), "Ned NASH");
    EXPECT_EQ(w.Changed(), kIdChanged);
    TypeAndLeave(w, 1, "0");
    EXPECT_EQ(Text(w, 1), "14");
    EXPECT_EQ(w.BaseId(), 14);
    TypeAndLeave(w, 1, "3");
    EXPECT_EQ(Text(w, 2), "Ben ROOT");
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(frmJQVWNdWkTest, EnterCommitsTheMaxGLAndASecondEnterCloses) {
    frmJQVWNdWk& w = OpenFor(Chart::Descendant);
    QLineEdit* maxGL = w.NFValue[8];
    maxGL->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    maxGL->selectAll();
    QTest::keyClicks(maxGL, "-5");  // only digits are taken
    EXPECT_EQ(maxGL->text(), "5");
    QTest::keyClick(maxGL, Qt::Key_Return);
    // The first Return takes the value and leaves the window open; the second finds nothing new
    // and closes it. After Closed the window is gone, so the value is checked in the settings.
    ASSERT_NE(frmJQVWNdWk::Loaded(), nullptr);
    EXPECT_EQ(w.MaxGL(), 5);
    EXPECT_EQ(w.Changed(), kMaxGLChanged);
    QTest::keyClick(maxGL, Qt::Key_Return);
    Closed();
    EXPECT_EQ(frmJQVWNdWk::Loaded(), nullptr);
    EXPECT_EQ(GetSetting("frmNDWK", "MaxGL", ""), "5");
}

TEST_F(frmJQVWNdWkTest, ThePickerButtonTakesThePersonPicked) {
    frmJQVWNdWk& w = OpenFor(Chart::FamilyPath);
    // Set up before the click, because cmdLIST_Click does not return until the picker closes. Row
    // 12 counted from 0 is person 13, and button 1 fills the second person's fields.
    testing::WhenModalIsUp<frmJQVWList>([](frmJQVWList& picker) {
        QListView* list = picker.lstBOX;
        const QRect rect = list->visualRect(list->model()->index(12, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    });
    w.cmdLIST_Click(1);
    EXPECT_EQ(Text(w, 3), "13");
    EXPECT_EQ(Text(w, 4), "Max ROOT");
    EXPECT_EQ(w.Changed(), kIdChanged);
}

TEST_F(frmJQVWNdWkTest, CreateFileNeedsItsPersonsAndThenBuildsAndShowsTheStatistics) {
    frmJQVWNdWk& w = OpenFor(Chart::FamilyPath);
    TypeAndLeave(w, 1, "10");
    Ui().AnswerEnter();
    w.cmdCREATE->click();
    EXPECT_TRUE(Ui().WasShown("Base Record(s) have not been selected..."));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(testing::kNodeFileName)));

    TypeAndLeave(w, 3, "13");
    // Forgets the earlier message, so that the checks below see what this second attempt shows.
    Ui().Clear();
    Ui().AnswerEnter();  // the common ancestor
    w.cmdCREATE->click();
    EXPECT_TRUE(Ui().WasShown("HBOXM013"));
    EXPECT_EQ(Text(w, 5), "3");
    EXPECT_EQ(Text(w, 6), "7");
    EXPECT_EQ(Text(w, 7), "3");  // half-column 5, aligned with None
    EXPECT_EQ(w.Changed(), 0);
    // Nothing changed since: the next Create offers to realign.
    Ui().Clear();
    // Esc turns the offer down, and the single code shown proves that nothing further was asked or
    // reported.
    Ui().AnswerEsc();
    w.cmdCREATE->click();
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"HBOXM004"});
}

TEST_F(frmJQVWNdWkTest, TheReportDialogWaitsWhileTheWindowIsOpenAndCancelSavesTheSettings) {
    frmJQVWNdWk& w = OpenFor(Chart::Ancestor);
    EXPECT_FALSE(dialog_->isEnabled());
    EXPECT_TRUE(FormIsOpen(forms::NdWk));
    // Placed 2770 twips below the dialog's top, centred on it.
    const QRect dialog = dialog_->frameGeometry();
    // At 96 dots per inch a pixel is 15 twips, so 2770 / 15 gives 184 pixels; the tolerance takes
    // up rounding.
    EXPECT_NEAR(w.frameGeometry().top() - dialog.top(), 2770 / 15, 2);
    EXPECT_NEAR(w.frameGeometry().center().x(), dialog.center().x(), 2);
    w.cboAlign->setCurrentIndex(2);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, so the test
    // emits it itself.
    emit w.cboAlign->activated(2);
    w.cmdCANCEL->click();
    Closed();
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(dialog_->isEnabled());
    EXPECT_FALSE(FormIsOpen(forms::NdWk));
    // Choices are saved by index: 2 is Mother in the ancestor list, which the reopened window
    // shows because there is no node file to load.
    EXPECT_EQ(GetSetting("frmNDWK", "Align", ""), "2");
    EXPECT_EQ(GetSetting("frmNDWK", "MaxGL", ""), "99");
    EXPECT_EQ(GetSetting("frmNDWK", "Siblings", ""), "0");
    EXPECT_FALSE(GetSetting("frmNDWK", "Top", "").empty());

    frmJQVWNdWk& again = OpenFor(Chart::Ancestor);
    EXPECT_EQ(again.cboAlign->currentText(), "Mother");
}

TEST_F(frmJQVWNdWkTest, Screenshot) {
    NodeBuildChoices choices{.ChartType = Chart::FamilyPath, .BaseId = 10, .Id2 = 13};
    choices.Changed = kIdChanged;
    Ui().AnswerEnter();
    BuildNodeWorkFile(choices);
    // The family path is the chart that has both persons' fields enabled and filled.
    frmJQVWNdWk& w = OpenFor(Chart::FamilyPath);
    EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWNdWk").isEmpty());
}

}  // namespace
}  // namespace jqv
