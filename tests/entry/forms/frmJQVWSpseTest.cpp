// The spouse and family editor on the offscreen platform, opened from the person editor's
// "Spouse" on the spouse editor's family file; after the steps that write, every link of the
// file is checked.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdlib>

#include "entry/FamilyEditing.h"
#include "entry/forms/FamilyWindowsFixture.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "store/StoreState.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

namespace ff = familyfield;
namespace sf = testing::spousefamily;

// The tests press the buttons of the spouse window and compare its fields, captions and height
// with the families stored in the file. The window is reached through the person editor, which
// stays disabled until it closes. ButtonState 1 means a family is shown and 3 means it is being
// edited, and the same bottom button does different things in each state, so the order of the
// clicks matters. Adding reserves a family record at once; Save links it into the chains of both
// spouses, and Cancel or closing the window has to free it.
class frmJQVWSpseTest : public testing::FamilyWindowsTest {
protected:
    // Shows the person in the editor and opens the spouse editor with "Spouse".
    frmJQVWSpse& OpenSpouses(const char* person) {
        ShowPerson(person);
        Click(E().cmdBUTTON->CMDButton(4));
        frmJQVWSpse* window = frmJQVWSpse::Loaded();
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Looked up at each call, so it stays right when a test closes the window and opens another. A
    // reference kept from OpenSpouses does not.
    frmJQVWSpse& S() { return *frmJQVWSpse::Loaded(); }
    QString Text(int field) { return S().FRValue[field]->text(); }
    void Type(int field, const QString& text) { S().FRValue[field]->setText(text); }
    void Bottom(int button) { Click(S().cmdBUTTON->CMDButton(button)); }
    void Top(int button) { Click(S().cmdFRMNU[button]); }
    // Lists the captions of the visible buttons from left to right, which shows the state the row
    // is in. isVisibleTo asks about the button within its window, so the answer does not depend on
    // the window itself being on screen.
    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (int i = 1; i <= 5; ++i) {
            if (S().cmdBUTTON->CMDButton(i)->isVisibleTo(&S()))
                captions.push_back(S().cmdBUTTON->Caption(i));
        }
        return captions;
    }
    int HeightTwips() { return PixelsToTwips(S().height()); }
    bool Bold(QPushButton* button) { return button->font().bold(); }
};

TEST_F(frmJQVWSpseTest, TheNewestFamilyShowsFirstAndTheRowStepsThroughTheOthers) {
    frmJQVWSpse& s = OpenSpouses("1");
    EXPECT_EQ(s.windowTitle(), "JQVWSPSE - Spouse Information");
    EXPECT_TRUE(FormIsOpen(forms::Spse));
    EXPECT_FALSE(E().isEnabled()) << "the person editor waits";
    EXPECT_EQ(HeightTwips(), 5250);
    // Position equals Count because the families are numbered from the oldest and the newest is
    // shown first.
    EXPECT_EQ(Text(ff::Position), "3");
    EXPECT_EQ(Text(ff::Count), "3");
    EXPECT_EQ(Text(ff::SpouseId), "4");
    EXPECT_EQ(Text(ff::GivenNames), "Dora");
    EXPECT_EQ(Text(ff::MarriageDate), "03-01-1960");
    EXPECT_EQ(Text(ff::Duration), "20");
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"Update", "Select", "Children", "Res", "Notes"}));
    EXPECT_TRUE(s.cmdBUTTON->IsBold(3)) << "Adam and Dora both have children";
    EXPECT_TRUE(s.cmdBUTTON->CMDButton(3)->isEnabled());
    EXPECT_TRUE(s.cmdBUTTON->CMDButton(4)->isEnabled()) << "the address editor is registered";
    // A bold arrow means there is a family in that direction. On the newest, only "<-" is bold.
    EXPECT_FALSE(Bold(s.cmdNEXT));
    EXPECT_TRUE(Bold(s.cmdPREV));
    EXPECT_FALSE(s.fraRecord->isEnabled());
    // The cancel button is the one Esc presses, here "Return". The Esc at the end of this test
    // relies on it.
    EXPECT_EQ(s.CancelButton(), s.cmdFRMNU[5]);
    testing::SaveScreenshot(s, "frmJQVWSpse");

    Click(s.cmdNEXT);
    EXPECT_EQ(Text(ff::Position), "3") << "-> on the newest does nothing";
    Click(s.cmdPREV);
    EXPECT_EQ(Text(ff::Position), "2");
    EXPECT_EQ(Text(ff::GivenNames), "Cora");
    EXPECT_EQ(Text(ff::Duration), "29");
    EXPECT_FALSE(s.cmdBUTTON->CMDButton(3)->isEnabled()) << "Cora has no children";
    EXPECT_TRUE(Bold(s.cmdNEXT));
    Click(s.cmdPREV);
    EXPECT_EQ(Text(ff::Position), "1");
    EXPECT_FALSE(Bold(s.cmdPREV));
    Click(s.cmdPREV);
    EXPECT_EQ(Text(ff::Position), "1");

    // Return gives the person editor back.
    QTest::keyClick(&s, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(frmJQVWSpse::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::Spse));
    EXPECT_TRUE(E().isEnabled());
}

TEST_F(frmJQVWSpseTest, TheStatusFieldsHaveLabelsThatShowWhole) {
    frmJQVWSpse& s = OpenSpouses("1");
    const struct Case {
        int field;
        const char* label;
    } cases[] = {{ff::Status, "Status:"}, {ff::EndStatus, "End Status:"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QRect field = s.FRValue[c.field]->geometry();
        // The label nearest before the field on its row.
        const QLabel* before = nullptr;
        for (const QLabel* label : s.fraRecord->findChildren<QLabel*>()) {
            const QRect at = label->geometry();
            // Skips labels that reach into or past the field and those whose middle is more than 2
            // pixels off the field's row. Of the rest, the one whose right edge is furthest to the
            // right is the nearest.
            if (at.right() >= field.left() || std::abs(at.center().y() - field.center().y()) > 2)
                continue;
            if (before == nullptr || at.right() > before->geometry().right()) before = label;
        }
        ASSERT_NE(before, nullptr);
        EXPECT_EQ(before->text(), c.label);
        // The text drawn in the label's own font must not be wider than the label, or its end
        // would be cut off.
        EXPECT_LE(before->fontMetrics().horizontalAdvance(before->text()), before->width());
    }
    testing::SaveScreenshot(s, "frmJQVWSpse-status");
}

TEST_F(frmJQVWSpseTest, APersonWithoutFamiliesShowsOnlyTheTopRows) {
    frmJQVWSpse& s = OpenSpouses("12");
    // 1650 twips leave room for the top rows alone, against 5250 with a family shown. "Add Spouse"
    // has to stay usable, as it is the way to a first family.
    EXPECT_EQ(HeightTwips(), 1650);
    EXPECT_EQ(s.FRLabel10->text(), "No Family Record Present");
    EXPECT_TRUE(s.FRLabel10->isVisibleTo(&s));
    EXPECT_FALSE(s.fraFamilyRow->isVisibleTo(&s));
    EXPECT_TRUE(s.cmdFRMNU[1]->isEnabled());
}

TEST_F(frmJQVWSpseTest, AnAddedSpouseIsSavedIntoBothChainsAndACancelFreesTheRecord) {
    frmJQVWSpse& s = OpenSpouses("1");
    Top(1);  // Add Spouse
    EXPECT_EQ(s.ButtonState, 3);
    EXPECT_EQ(s.FRLabel10->text(), "New Family Record");
    EXPECT_EQ(HeightTwips(), 5250);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Save", "Cancel", "Restore"}));
    EXPECT_EQ(s.CancelButton(), s.cmdBUTTON->CMDButton(2));
    EXPECT_FALSE(s.cmdFRMNU[1]->isEnabled());
    EXPECT_TRUE(s.fraRecord->isEnabled());
    // The record is already reserved here, before Save. Its number is kept to prove that Save uses
    // this record and no other.
    const RecordNumber added = s.Editor.EditFamilyRec;
    Type(ff::SpouseId, "12");
    // Typing the ID does not fetch the name; "Show" does.
    Click(s.cmdSHOW);
    EXPECT_EQ(Text(ff::GivenNames), "Ivy");
    Type(ff::Status, "Married");
    Type(ff::MarriageDate, "07-04-1955");
    Bottom(1);  // Save
    EXPECT_EQ(s.ButtonState, 1);
    EXPECT_EQ(Text(ff::Count), "4");
    // 07-04-1955 comes before Dora's 03-01-1960, so the new family is third and Dora's moves to
    // fourth.
    EXPECT_EQ(Text(ff::Position), "3") << "the saved family at its place by date";
    EXPECT_EQ(Text(ff::GivenNames), "Ivy");
    EXPECT_EQ(s.Editor.FamilyRec, added);
    EXPECT_EQ(StoredPerson(12).FirstFamily, added);
    ExpectLinksAgree();

    // "Update", "Add", "Cancel": the record goes back to the free chain.
    Bottom(1);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"Change", "Add", "Delete", "Cancel"}));
    Bottom(2);  // Add
    // Read before Cancel, because afterwards the editor no longer holds the number of the dropped
    // record.
    const RecordNumber dropped = s.Editor.EditFamilyRec;
    Bottom(2);  // Cancel
    EXPECT_EQ(s.ButtonState, 1);
    EXPECT_EQ(Text(ff::Count), "4");
    EXPECT_EQ(s.Editor.FamilyRec, added);
    CloseFamilyFile();
    // The file is closed and opened again so that the header checked below is the one that was
    // written. The record freed last is the head of the free chain.
    OpenFamilyFile(Quietly(FamilyFileMode::Write));
    EXPECT_EQ(Store().MiscHeader.FreeChainHead, dropped);
    ExpectLinksAgree();
}

// A new family starts with its spouse: the focus is on the spouse's ID, and Tab goes on to its
// "<" and "Show" and then the status, before the buttons.
TEST_F(frmJQVWSpseTest, ANewFamilyStartsWithTheSpouseAndTabGoesOnToTheStatus) {
    frmJQVWSpse& s = OpenSpouses("1");
    s.activateWindow();
    // Focus and Tab work only in an active window, so the test stops here if it does not become
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    Top(1);  // Add Spouse
    ASSERT_EQ(QApplication::focusWidget(), s.FRValue[ff::SpouseId]);
    for (QWidget* next : {static_cast<QWidget*>(s.cmdSPID), static_cast<QWidget*>(s.cmdSHOW),
                          static_cast<QWidget*>(s.FRValue[ff::Status])}) {
        // The key goes to whatever has the focus now, so each step starts where the last one ended
        // and a wrong stop shows at once.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << FromQString(next->objectName());
    }
    Bottom(2);  // Cancel
}

TEST_F(frmJQVWSpseTest, ClosingTheWindowDuringAnAdditionFreesTheNewRecord) {
    // "Add Spouse" and the window's close box.
    OpenSpouses("1");
    Top(1);  // Add Spouse
    // Kept in a variable because the window, and its editor with it, is gone when the number is
    // compared.
    RecordNumber added = S().Editor.EditFamilyRec;
    ASSERT_NE(added, 0);
    S().close();
    Settle();
    EXPECT_EQ(frmJQVWSpse::Loaded(), nullptr);
    EXPECT_TRUE(E().isEnabled());
    CloseFamilyFile();
    OpenFamilyFile(Quietly(FamilyFileMode::Write));
    EXPECT_EQ(Store().MiscHeader.FreeChainHead, added);
    ExpectLinksAgree();

    // "Update", "Add" and the main window's close, which unloads the person editor and it.
    OpenSpouses("10");
    // The second way to add, through the bottom row. Person 10 has a family already, so "Update"
    // is there to press.
    Bottom(1);  // Update
    Bottom(2);  // Add
    ASSERT_EQ(S().ButtonState, 3);
    added = S().Editor.EditFamilyRec;
    // The person editor must take the spouse window down first, so that the record is freed before
    // the family file is closed.
    main_->close();
    Settle();
    EXPECT_EQ(frmJQVWSpse::Loaded(), nullptr);
    EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
    OpenFamilyFile(Quietly(FamilyFileMode::Write));
    EXPECT_EQ(Store().MiscHeader.FreeChainHead, added);
    ExpectLinksAgree();
}

TEST_F(frmJQVWSpseTest, ClosingTheWindowDuringAChangeKeepsTheFamily) {
    OpenSpouses("1");
    Bottom(1);  // Update
    Bottom(1);  // Change
    ASSERT_EQ(S().ButtonState, 3);
    // Taken after the edit has begun, so it shows that the close itself writes nothing. A change
    // works on a family that is already stored, which must not be freed like a new one.
    const std::string before = Bytes();
    S().close();
    Settle();
    EXPECT_EQ(frmJQVWSpse::Loaded(), nullptr);
    EXPECT_EQ(Bytes(), before) << "the shown family stays as stored";
}

TEST_F(frmJQVWSpseTest, ARefusedSpouseKeepsTheEditAndAChangedOneMovesTheFamily) {
    frmJQVWSpse& s = OpenSpouses("1");
    Bottom(1);  // Update
    Bottom(1);  // Change
    ASSERT_EQ(s.ButtonState, 3);
    // The person's own ID as spouse is refused with an alert, which needs the Enter queued below.
    Type(ff::SpouseId, "1");
    Ui().AnswerEnter();
    Bottom(1);  // Save
    EXPECT_EQ(Ui().ShownCodes().back(), "UPDTM003");
    EXPECT_EQ(s.ButtonState, 3);
    Type(ff::SpouseId, "99");
    Bottom(1);
    EXPECT_EQ(s.ButtonState, 3) << "above the count: only the alert";

    Type(ff::SpouseId, "12");
    Type(ff::EndStatus, "Divorced");
    Type(ff::EndDate, "05-05-1970");
    Bottom(1);
    EXPECT_EQ(s.ButtonState, 1);
    EXPECT_EQ(Text(ff::GivenNames), "Ivy");
    // From 03-01-1960 to 05-05-1970 is ten full years.
    EXPECT_EQ(Text(ff::Duration), "10") << "to the end date";
    // Dora had no other family, so her chain is empty once this one has moved to Ivy.
    EXPECT_EQ(StoredPerson(4).FirstFamily, 0);
    ExpectLinksAgree();
}

TEST_F(frmJQVWSpseTest, DeleteAsksFirstAndSelectShowsTheSpouseInTheEditor) {
    frmJQVWSpse& s = OpenSpouses("10");
    Bottom(1);  // Update
    Ui().Answer('N');
    Bottom(3);  // Delete, declined
    EXPECT_EQ(Text(ff::Count), "1");
    EXPECT_EQ(s.ButtonState, 1);
    // Declining left the update state, so "Update" has to be pressed again before "Delete" is
    // there.
    Bottom(1);
    // The deletion asks three questions. AllAnswersUsed below fails if it asks fewer.
    for (int i = 0; i < 3; ++i)
        Ui().Answer('Y');
    Bottom(3);  // Delete
    EXPECT_EQ(s.FRLabel10->text(), "No Family Record Present");
    EXPECT_EQ(HeightTwips(), 1650);
    EXPECT_TRUE(Ui().AllAnswersUsed());
    ExpectLinksAgree();
    Top(5);  // Return
    Settle();

    // "Select" passes the window's level to the person editor.
    E().Editor.CurrentGL = 0;
    OpenSpouses("8");
    Bottom(2);  // Select
    Settle();
    EXPECT_EQ(frmJQVWSpse::Loaded(), nullptr);
    EXPECT_TRUE(E().isEnabled());
    EXPECT_EQ(E().NRValue[personfield::Id]->text(), "9");
    EXPECT_EQ(E().NRValue[personfield::Level]->text(), "0");
}

TEST_F(frmJQVWSpseTest, MoreThanTenFamiliesAreAllNumbered) {
    frmJQVWSpse& s = OpenSpouses("11");
    EXPECT_EQ(Text(ff::Position), "12");
    EXPECT_EQ(Text(ff::Count), "12");
    // Goes from 12 down to 1 and checks each number on the way, so a list that stops at ten
    // entries would fail.
    for (int k = 11; k >= 1; --k) {
        Click(s.cmdPREV);
        EXPECT_EQ(Text(ff::Position), QString::number(k));
    }
    // The oldest family has just a year, so the month and day are shown as zeros.
    EXPECT_EQ(Text(ff::MarriageDate), "00-00-1980");
}

}  // namespace
}  // namespace jqv
