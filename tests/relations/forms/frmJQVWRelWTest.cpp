// The relationship work file window on the offscreen platform: what BUILD shows for each kind,
// the two-step OKAY and Cancel, the Base ID and File fields, Browse, the person picker, the
// type list, Create, its bit and place, and a screenshot.

#include "relations/forms/frmJQVWRelW.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "core/LocateFile.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWList.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "relations/WorkFileFixtures.h"
#include "store/StoreState.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

using testing::BuildChoices;

// A fresh family tree is built for each test. Tests that drive the window directly hold it in
// window_, while the two that go through BUILD reach it from inside a WhenModalIsUp callback,
// because BUILD does not return until the window closes.
class frmJQVWRelWTest : public testing::WorkFileTest {
protected:
    void SetUp() override {
        WorkFileTest::SetUp();
        BuildFamily(testing::DescendantTree());
    }
    void TearDown() override {
        // The window goes before the base fixture is torn down, since it works on the files and
        // shared state set up there.
        window_.reset();
        frmJQVWList::UnloadWindow();
        // The Browse test installs a lambda that holds a reference to one of its own locals.
        // Replacing it with an empty function keeps a later test from calling into a dead stack
        // frame.
        InstallLocateDialog({});
        WorkFileTest::TearDown();
    }

    // The window after the opening steps of BUILD, shown without waiting.
    frmJQVWRelW& OpenFor(std::int16_t kind) {
        window_ = std::make_unique<frmJQVWRelW>();
        window_->Open(kind);
        window_->show();
        // Fields take their value when focus leaves them, and Qt delivers focus changes only
        // within the active window, so without this line Leave would commit nothing.
        QApplication::setActiveWindow(window_.get());
        return *window_;
    }
    frmJQVWRelW& W() { return *window_; }

    // The index picks the field: 1 is the file name, 2 the Base ID, 3 the base person's name, 4
    // and 5 the ancestor and descendant generation limits, and 6 to 10 the statistics.
    QString Text(int field) const {
        return window_->WFValue[static_cast<std::size_t>(field)]->text();
    }
    // Gives the five statistics in field order. They are empty strings, not zeros, while no work
    // file matches what the window shows.
    QStringList Stats() const {
        QStringList texts;
        for (int i = 6; i <= 10; ++i)
            texts << Text(i);
        return texts;
    }

    // Types into a field as a person would (the field selects its text on entry), then leaves it
    // for the next field.
    void Type(int field, const char* keys) {
        QLineEdit* f = window_->WFValue[static_cast<std::size_t>(field)];
        f->setFocus(Qt::TabFocusReason);
        // Lets the handling of the focus change run before the keys arrive, so that it cannot
        // disturb the typed text.
        QApplication::processEvents();
        f->selectAll();
        QTest::keyClicks(f, keys);
    }
    // Moves focus to the Create button without pressing it, which makes the field just edited
    // check and take its text.
    void Leave() {
        window_->cmdCREATE->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void TypeAndLeave(int field, const char* keys) {
        Type(field, keys);
        Leave();
    }

    // Null until OpenFor is called, and null throughout the tests that use BUILD.
    std::unique_ptr<frmJQVWRelW> window_;
};

TEST_F(frmJQVWRelWTest, BuildForDescendantsShowsTheAncestorSideAsZeroAndDisabled) {
    frmJQVWRelW& w = OpenFor(2);
    EXPECT_EQ(w.windowTitle(), "JQVWRELW - Relationship Work File");
    EXPECT_EQ(w.cboWFType->currentText(), "Descendant");
    EXPECT_FALSE(w.cboWFType->isEnabled());
    EXPECT_EQ(Text(1), "DESCEND.WRK");
    EXPECT_EQ(Text(4), "0");
    EXPECT_FALSE(w.WFValue[4]->isEnabled());
    EXPECT_FALSE(w.cboValue[0]->isEnabled());
    EXPECT_EQ(Text(5), "99");
    EXPECT_TRUE(w.WFValue[5]->isEnabled());
    EXPECT_EQ(w.cboValue[2]->currentText(), "Family");
    EXPECT_EQ(w.cboValue[3]->currentText(), "No");
    // No DESCEND.WRK has been built yet, so there is nothing to count.
    EXPECT_EQ(Stats(), QStringList({"", "", "", "", ""}));
    EXPECT_TRUE(FormIsOpen(forms::RelW));
    EXPECT_EQ(state().FamilyFileOpen, 0);

    // Create builds the descendants of the base person and no ancestor generation.
    TypeAndLeave(2, "1");
    EXPECT_EQ(Text(3), "D1 TREE");
    w.cmdCREATE_Click();
    // The header is read back from the file itself, so these checks cover what Create wrote and
    // not just what the window holds.
    const RelWorkHeader header = DecodeRelWorkHeader(WorkFileBytes(2));
    EXPECT_EQ(header.Status, 3);
    EXPECT_EQ(header.HighestGeneration, 0);
    EXPECT_EQ(header.AncestorMaxGL, 0);
    EXPECT_EQ(header.DescendantMaxGL, 99);
    EXPECT_EQ(header.Options, kOrderFamily);
    EXPECT_EQ(Stats(), QStringList({"0", "0", "3", "6", "6"}));
    // Typing the Base ID had set a change bit; Create takes the pending edits, so none is left for
    // OKAY or Cancel to act on.
    EXPECT_EQ(w.ChangeBits(), 0);
    EXPECT_EQ(RelationshipWork().CurrentAncestorRecord.PersonId, 1);
    EXPECT_EQ(state().FamilyFileOpen, 0);
}

TEST_F(frmJQVWRelWTest, BuildForAncestorsDisablesTheDescendantSide) {
    frmJQVWRelW& w = OpenFor(1);
    EXPECT_EQ(Text(1), "ANCESTOR.WRK");
    EXPECT_EQ(Text(4), "53");
    EXPECT_EQ(Text(5), "0");
    EXPECT_FALSE(w.WFValue[5]->isEnabled());
    // The line choice and the order go with the descendant side and are disabled with it. The last
    // list, adoptions, stays available for ancestors.
    EXPECT_FALSE(w.cboValue[1]->isEnabled());
    EXPECT_FALSE(w.cboValue[2]->isEnabled());
    EXPECT_TRUE(w.cboValue[3]->isEnabled());
}

TEST_F(frmJQVWRelWTest, AnExistingFileShowsItsBaseItsChoicesAndItsStatistics) {
    BuildWorkFile(3, 2,
                  BuildChoices{.AncestorMaxGL = 7,
                               .DescendantMaxGL = 12,
                               .Options = {.Order = kOrderGenerations,
                                           .AncestorLine = 1,
                                           .DescendantLine = 2,
                                           .Adoptions = true}});
    // A different base person is set beforehand, so the 2 expected below can only come from the
    // work file.
    state().Selection.BaseRecordId = 5;
    frmJQVWRelW& w = OpenFor(3);
    EXPECT_EQ(state().Selection.BaseRecordId, 2);
    EXPECT_EQ(Text(2), "2");
    EXPECT_EQ(Text(3), "D2 TREE");
    EXPECT_EQ(Text(4), "7");
    EXPECT_EQ(Text(5), "12");
    EXPECT_EQ(w.cboValue[0]->currentText(), "Male Only");
    EXPECT_EQ(w.cboValue[1]->currentText(), "Female Only");
    EXPECT_EQ(w.cboValue[2]->currentText(), "Generations");
    EXPECT_EQ(w.cboValue[3]->currentText(), "Yes");
    // Ancestors 1 and 8; of the female-only descendants only 8 has children: 2 (a repeat) and 3.
    EXPECT_EQ(Stats(), QStringList({"1", "2", "1", "1", "3"}));
    EXPECT_EQ(RelationshipWork().WorkFileValid, -1);
}

// The tree has 11 persons. Zero and negative input bring back the base in force, here 4, while 99
// is cut down to 11 and becomes the new base.
TEST_F(frmJQVWRelWTest, ZeroInBaseIdRestoresTheBaseAndTooHighGivesThePersonCount) {
    BuildWorkFile(3, 4, BuildChoices{.DescendantMaxGL = 9});
    OpenFor(3);
    TypeAndLeave(2, "0");
    EXPECT_EQ(Text(2), "4");
    EXPECT_EQ(state().Selection.BaseRecordId, 4);
    TypeAndLeave(2, "-3");
    EXPECT_EQ(Text(2), "4");
    TypeAndLeave(2, "99");
    EXPECT_EQ(Text(2), "11");
    EXPECT_EQ(state().Selection.BaseRecordId, 11);
    EXPECT_EQ(Text(3), "D11 TREE");
    // The file on disk was built for person 4, so once the base is 11 its statistics are blanked
    // and it no longer counts as valid.
    EXPECT_EQ(Stats(), QStringList({"", "", "", "", ""}));
    EXPECT_EQ(RelationshipWork().WorkFileValid, 0);
}

TEST_F(frmJQVWRelWTest, OkayAfterAChangeCommitsAndStaysOpenAndASecondOkayCloses) {
    frmJQVWRelW& w = OpenFor(3);
    TypeAndLeave(2, "3");
    // Bit 2 marks a pending Base ID. While a bit is set, OKAY commits and clears it; with no bits
    // set, OKAY closes the window.
    EXPECT_EQ(w.ChangeBits(), 2);
    w.cmdOKAY_Click();
    EXPECT_TRUE(FormIsOpen(forms::RelW));
    EXPECT_EQ(w.ChangeBits(), 0);
    EXPECT_EQ(state().LastStatus, -1);
    w.cmdOKAY_Click();
    EXPECT_FALSE(FormIsOpen(forms::RelW));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().AnswerKey, 0);
    EXPECT_EQ(state().Selection.BaseRecordId, 3);
}

TEST_F(frmJQVWRelWTest, OkayTakesTheMaxGLsFromZeroTo127) {
    frmJQVWRelW& w = OpenFor(3);
    TypeAndLeave(4, "500");
    EXPECT_EQ(Text(4), "127");
    TypeAndLeave(5, "-7");
    EXPECT_EQ(Text(5), "0");
    // Both limits share bit 4, so two edited fields still give 4. The values were already forced
    // into range on leaving: 500 became 127 and -7 became 0.
    EXPECT_EQ(w.ChangeBits(), 4);
    w.cmdOKAY_Click();
    // Create does nothing without a base person, so one is entered before the limits are checked
    // in the file.
    TypeAndLeave(2, "1");
    w.cmdCREATE_Click();
    const RelWorkHeader header = DecodeRelWorkHeader(WorkFileBytes(3));
    EXPECT_EQ(header.AncestorMaxGL, 127);
    EXPECT_EQ(header.DescendantMaxGL, 0);
}

TEST_F(frmJQVWRelWTest, CancelAfterAnEditRestoresAndStaysOpenAndASecondCancelCloses) {
    BuildWorkFile(3, 2, BuildChoices{.DescendantMaxGL = 5});
    frmJQVWRelW& w = OpenFor(3);
    TypeAndLeave(2, "6");
    TypeAndLeave(4, "12");
    w.cboValue[0]->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it itself to run the window's handler.
    emit w.cboValue[0]->activated(2);
    // The Base ID gives 2, and the limit and the line choice share 4, which makes 6.
    EXPECT_EQ(w.ChangeBits(), 6);
    w.cmdCANCEL_Click();
    EXPECT_TRUE(FormIsOpen(forms::RelW));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Text(2), "2");
    EXPECT_EQ(Text(3), "D2 TREE");
    EXPECT_EQ(state().Selection.BaseRecordId, 2);
    EXPECT_EQ(Text(4), "53");
    EXPECT_EQ(w.cboValue[0]->currentText(), "All Lines");
    EXPECT_EQ(w.ChangeBits(), 0);
    w.cmdCANCEL_Click();
    EXPECT_FALSE(FormIsOpen(forms::RelW));
    // Cancel leaves 27 in AnswerKey, where closing by OKAY leaves 0. A caller can tell the two
    // apart by this as well as by LastStatus.
    EXPECT_EQ(state().AnswerKey, 27);
    EXPECT_EQ(state().LastStatus, 0);
}

TEST_F(frmJQVWRelWTest, CreateWithoutABasePersonDoesNothing) {
    state().Selection.BaseRecordId = 0;
    OpenFor(1);
    W().cmdCREATE_Click();
    EXPECT_FALSE(std::filesystem::exists(Folder() / "ANCESTOR.WRK"));
    // Create gives up silently here: no file is written and no message is shown.
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(frmJQVWRelWTest, TheFileFieldTakesANameInTheWorkPathOnly) {
    BuildWorkFile(1, 3, BuildChoices{});
    // Renaming the file means that the window finds nothing under the default name, so the
    // statistics can appear only after the new name is typed.
    std::filesystem::rename(Folder() / "ANCESTOR.WRK", Folder() / "OTHER.WRK");
    frmJQVWRelW& w = OpenFor(1);
    EXPECT_TRUE(Text(6).isEmpty());
    TypeAndLeave(1, "other.wrk");
    EXPECT_EQ(Text(1), "OTHER.WRK");
    // Entry 5 holds the name for kind 1, padded with blanks to 12 characters: the 9 of OTHER.WRK
    // and 3 blanks.
    EXPECT_EQ(state().Setups.FileNameTable[5], "OTHER.WRK   ");
    EXPECT_EQ(Text(2), "3");
    EXPECT_EQ(Text(6), "1");

    // The answer must be ready beforehand, because the message comes up while the field is being
    // left.
    Ui().AnswerEnter();
    TypeAndLeave(1, "..\\X.WRK");
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM094"});
    EXPECT_EQ(Text(1), "OTHER.WRK");
    EXPECT_EQ(state().Setups.FileNameTable[5], "OTHER.WRK   ");
    // A refused name is put back at once and leaves no pending change.
    EXPECT_EQ(w.ChangeBits(), 0);
}

TEST_F(frmJQVWRelWTest, BrowseLocatesTheFileOfTheKindAndLoadsIt) {
    BuildWorkFile(2, 2, BuildChoices{.AncestorMaxGL = 0, .DescendantMaxGL = 4});
    std::filesystem::rename(Folder() / "DESCEND.WRK", Folder() / "PICKED.WRK");
    std::vector<std::string> asked;
    InstallLocateDialog([&asked](std::string_view kind, std::string_view mode) {
        asked.push_back(std::string(kind) + " " + std::string(mode));
        // The dialog hands its result back through shared state: the padded name in the entry for
        // kind 2, and -1 in LastStatus for a file chosen.
        state().Setups.FileNameTable[6] = Fit("PICKED.WRK", 12);
        state().LastStatus = -1;
    });
    frmJQVWRelW& w = OpenFor(2);
    w.cmdBROWSE_Click();
    EXPECT_EQ(asked, std::vector<std::string>{"DESCENDANT FULL"});
    EXPECT_EQ(Text(1), "PICKED.WRK");
    EXPECT_EQ(Text(2), "2");
    EXPECT_EQ(Text(5), "4");
}

TEST_F(frmJQVWRelWTest, TheListButtonTakesThePersonPicked) {
    frmJQVWRelW& w = OpenFor(3);
    // The callback is set up before the click, since cmdLIST_Click does not return until the
    // picker has closed.
    testing::WhenModalIsUp<frmJQVWList>([](frmJQVWList& picker) {
        QListView* list = picker.lstBOX;
        // Rows count from 0 and persons from 1, so row 4 is person 5.
        const QRect rect = list->visualRect(list->model()->index(4, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    });
    w.cmdLIST_Click();
    EXPECT_EQ(Text(2), "5");
    EXPECT_EQ(Text(3), "D5 TREE");
    EXPECT_EQ(w.ChangeBits(), 2);

    testing::WhenModalIsUp<frmJQVWList>(
        [](frmJQVWList& picker) { QTest::keyClick(&picker, Qt::Key_Escape); });
    w.cmdLIST_Click();
    EXPECT_EQ(Text(2), "5");
}

TEST_F(frmJQVWRelWTest, TypedLettersAreUpperCased) {
    OpenFor(3);
    // The field is not left here, so the capitals come from the typing itself and not from the
    // check made on leaving.
    Type(1, "abc.wrk");
    EXPECT_EQ(Text(1), "ABC.WRK");
}

TEST_F(frmJQVWRelWTest, BuildRunsModallyAndAFreeChoiceHandsBackTheKindPicked) {
    // Kind 4 leaves the type list enabled. BUILD takes the variable by reference and writes the
    // chosen kind back, here 1 for the first entry.
    std::int16_t kind = 4;
    bool typeEnabled = false;
    bool flagWhileOpen = false;
    testing::WhenModalIsUp<frmJQVWRelW>([&](frmJQVWRelW& w) {
        typeEnabled = w.cboWFType->isEnabled();
        flagWhileOpen = FormIsOpen(forms::RelW);
        w.cboWFType->setCurrentIndex(0);
        emit w.cboWFType->activated(0);
        EXPECT_EQ(w.WFValue[1]->text(), "ANCESTOR.WRK");
        EXPECT_FALSE(w.WFValue[5]->isEnabled());
        // Picking a type leaves nothing pending, so a single OKAY closes the window and lets BUILD
        // return.
        w.cmdOKAY->click();
    });
    frmJQVWRelW::BUILD(kind);
    EXPECT_TRUE(typeEnabled);
    EXPECT_TRUE(flagWhileOpen);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_FALSE(FormIsOpen(forms::RelW));
    EXPECT_FALSE(GetSetting("frmRELW", "Top", "").empty());
    EXPECT_EQ(frmJQVWRelW::Loaded(), nullptr);
}

TEST_F(frmJQVWRelWTest, Screenshot) {
    BuildWorkFile(3, 1, BuildChoices{.DescendantMaxGL = 99});
    QString path;
    testing::WhenModalIsUp<frmJQVWRelW>([&path](frmJQVWRelW& w) {
        path = testing::SaveScreenshot(w, "frmJQVWRelW");
        // Nothing was edited, so one Cancel is enough to close; otherwise BUILD would go on
        // waiting.
        w.cmdCANCEL->click();
    });
    std::int16_t kind = 3;
    frmJQVWRelW::BUILD(kind);
    EXPECT_FALSE(path.isEmpty());
    EXPECT_EQ(state().AnswerKey, 27);
}

}  // namespace
}  // namespace jqv
