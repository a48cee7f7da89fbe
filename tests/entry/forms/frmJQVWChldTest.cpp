// The children window on the offscreen platform, opened from the person editor, the spouse
// editor and the parents window on the spouse editor's family file.

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <QListWidget>
#include <algorithm>

#include "entry/forms/FamilyWindowsFixture.h"
#include "entry/forms/frmJQVWPare.h"
#include "platform/Twips.h"
#include "platform/qt/QtWindowPlace.h"
#include "support/FixedPitch.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

using Ids = std::vector<int>;

class frmJQVWChldTest : public testing::FamilyWindowsTest {
protected:
    frmJQVWChld& C() { return *frmJQVWChld::Loaded(); }
    // The children's ids in the list's order.
    Ids Listed() {
        Ids ids;
        for (int i = 0; i < C().lstBOX->count(); ++i)
            ids.push_back(C().lstBOX->item(i)->data(Qt::UserRole).toInt());
        return ids;
    }
    void Button(int index) { Click(C().CMDButton[index]); }
    void Key(Qt::Key key) { QTest::keyClick(C().lstBOX, key); }
    void Select(int row) { C().lstBOX->setCurrentRow(row); }
};

TEST_F(frmJQVWChldTest, FromThePersonEditorAMoveRelinksOnlyThePersonsChain) {
    ShowPerson("1");
    Click(E().cmdBUTTON->CMDButton(3));  // Children
    ASSERT_NE(frmJQVWChld::Loaded(), nullptr);
    frmJQVWChld& c = C();
    EXPECT_EQ(c.windowTitle(), "JQVWCHLD -  Children");
    // Nothing saved: 2715 below the person editor, at least 8650 wide and wide enough for a
    // whole line, centred across the editor within the screen (to a pixel).
    const TwipsRect editor = TwipsGeometry(E());
    const TwipsRect place = TwipsGeometry(c);
    const int screenWidth =
        PixelsToTwips(QGuiApplication::primaryScreen()->availableGeometry().width());
    EXPECT_GE(place.Width, 8650 - 15);
    EXPECT_NEAR(place.Height, 3400, 15);
    EXPECT_NEAR(place.Top, editor.Top + 2715, 15);
    EXPECT_NEAR(place.Left,
                std::clamp(editor.Left - HalfRounded(place.Width - editor.Width), 0,
                           std::max(0, screenWidth - place.Width)),
                15);
    EXPECT_EQ(c.minimumSize(), QSize(TwipsToPixels(6600), TwipsToPixels(2000)));
    EXPECT_TRUE(FormIsOpen(forms::Chld));
    EXPECT_FALSE(E().isEnabled());
    EXPECT_EQ(Listed(), (Ids{6, 7, 13}));
    EXPECT_EQ(c.lstBOX->item(0)->text().left(8), " 1     6");
    EXPECT_EQ(c.INFOLbl->text(),
              "#    ID     Parents  Sex    Birth       Death    Age     Given Name");
    EXPECT_TRUE(testing::AdvancesAlike(c.lstBOX->font(), c.lstBOX->item(0)->text()));
    EXPECT_TRUE(testing::AdvancesAlike(c.INFOLbl->font(), c.INFOLbl->text()));
    // A line of the longest kind shows whole, the given names at its end included.
    const QFontMetrics metrics(c.lstBOX->font());
    EXPECT_LE(metrics.horizontalAdvance(QString(static_cast<int>(kChildLineWidth), 'X')),
              c.lstBOX->viewport()->width());

    c.lstBOX->setCurrentRow(-1);
    c.lstBOX->clearSelection();
    Ui().AnswerEnter();
    Button(1);  // Move Child with nothing selected
    EXPECT_TRUE(Ui().WasShown("First Click on Child to be Moved..."));
    EXPECT_NE(c.MoveMode, -1);

    Select(2);  // Jo
    Button(1);
    ASSERT_EQ(c.MoveMode, -1);
    EXPECT_EQ(c.CMDButton[0]->text(), "Save Move");
    EXPECT_FALSE(c.CMDButton[1]->isVisibleTo(&c));
    EXPECT_EQ(c.CMDButton[2]->text(), "Cancel");
    EXPECT_TRUE(c.MsgLine->isVisibleTo(&c));
    Key(Qt::Key_Up);
    Key(Qt::Key_Up);
    EXPECT_EQ(Listed(), (Ids{13, 6, 7}));
    EXPECT_EQ(c.lstBOX->currentRow(), 0) << "the selection stays on the moved child";
    Key(Qt::Key_Up);
    EXPECT_EQ(Listed(), (Ids{13, 6, 7})) << "Up on the first line";
    testing::SaveScreenshot(c, "frmJQVWChld-move");
    Button(0);  // Save Move
    EXPECT_NE(c.MoveMode, -1);
    EXPECT_EQ(c.CMDButton[0]->text(), "Select Child");
    EXPECT_FALSE(c.MsgLine->isVisibleTo(&c));
    EXPECT_EQ(Listed(), (Ids{13, 6, 7}));
    EXPECT_EQ(c.lstBOX->currentRow(), 0);
    EXPECT_EQ(Chain(1), (Ids{13, 6, 7}));
    EXPECT_EQ(Chain(2), (Ids{6, 7}));
    EXPECT_EQ(Chain(4), (Ids{13}));
    ExpectLinksAgree(testing::LinkOrder::Unchecked);

    // Cancel brings the stored order back.
    Select(1);
    Button(1);
    Key(Qt::Key_Down);
    EXPECT_EQ(Listed(), (Ids{13, 7, 6}));
    Button(2);  // Cancel
    EXPECT_EQ(Listed(), (Ids{13, 6, 7}));
    EXPECT_EQ(c.lstBOX->currentRow(), 1);

    // Return with nothing selected closes the window and gives the editor back.
    c.lstBOX->setCurrentRow(-1);
    Button(2);
    Settle();
    EXPECT_EQ(frmJQVWChld::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::Chld));
    EXPECT_TRUE(E().isEnabled());
}

TEST_F(frmJQVWChldTest, SaveMoveAtTheStartPlaceWritesNothing) {
    ShowPerson("2");
    Click(E().cmdBUTTON->CMDButton(3));
    ASSERT_EQ(Listed(), (Ids{6, 7}));
    const std::string before = Bytes();
    Select(0);
    Button(1);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    Button(0);  // Save Move
    EXPECT_EQ(Bytes(), before);
}

TEST_F(frmJQVWChldTest, TheCouplesChildrenFromTheSpouseEditorAndAChildChosenOneLevelDown) {
    ShowPerson("1");
    Click(E().cmdBUTTON->CMDButton(4));  // Spouse
    frmJQVWSpse* spouses = frmJQVWSpse::Loaded();
    ASSERT_NE(spouses, nullptr);
    Click(spouses->cmdPREV);
    Click(spouses->cmdPREV);  // Adam and Beth
    ASSERT_EQ(spouses->FRValue[familyfield::SpouseId]->text(), "2");
    Click(spouses->cmdBUTTON->CMDButton(3));  // Children
    ASSERT_NE(frmJQVWChld::Loaded(), nullptr);
    EXPECT_EQ(Listed(), (Ids{6, 7}));
    EXPECT_FALSE(spouses->isEnabled());

    // A move for the couple relinks both chains.
    Select(1);
    Button(1);
    Key(Qt::Key_Up);
    Button(0);
    EXPECT_EQ(Chain(1), (Ids{7, 6, 13}));
    EXPECT_EQ(Chain(2), (Ids{7, 6}));

    // Enter with a line selected shows that child at the opener's level plus 1.
    Select(1);
    QTest::keyClick(&C(), Qt::Key_Return);
    Settle();
    EXPECT_EQ(frmJQVWChld::Loaded(), nullptr);
    EXPECT_EQ(frmJQVWSpse::Loaded(), nullptr) << "the spouse editor closes too";
    EXPECT_TRUE(E().isEnabled());
    EXPECT_EQ(E().NRValue[personfield::Id]->text(), "6");
    EXPECT_EQ(E().NRValue[personfield::Level]->text(), "1");
}

// The list makes its first line current as it takes the focus, without anyone choosing it:
// Return and Esc then only close the window, from either editor, and the person stays shown.
TEST_F(frmJQVWChldTest, ReturnAndEscWithTheListFocusedButNoLineChosenOnlyClose) {
    for (const bool fromSpouseEditor : {false, true}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(std::string(fromSpouseEditor ? "spouse editor, " : "person editor, ") +
                         (key == Qt::Key_Return ? "Return" : "Esc"));
            ShowPerson("1");
            QPushButton* children = E().cmdBUTTON->CMDButton(3);
            if (fromSpouseEditor) {
                Click(E().cmdBUTTON->CMDButton(4));  // Spouse
                ASSERT_NE(frmJQVWSpse::Loaded(), nullptr);
                children = frmJQVWSpse::Loaded()->cmdBUTTON->CMDButton(3);
            }
            Click(children);
            ASSERT_NE(frmJQVWChld::Loaded(), nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&C()));
            C().lstBOX->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(C().lstBOX->currentRow(), 0) << "the focus makes a line current";
            ASSERT_TRUE(C().lstBOX->selectedItems().isEmpty());
            QTest::keyClick(C().lstBOX, key);
            Settle();
            EXPECT_EQ(frmJQVWChld::Loaded(), nullptr);
            EXPECT_EQ(E().NRValue[personfield::Id]->text(), "1") << "no child is shown";
            EXPECT_EQ(frmJQVWSpse::Loaded() != nullptr, fromSpouseEditor);
            frmJQVWSpse::UnloadWindow();
            Settle();
        }
    }
}

TEST_F(frmJQVWChldTest, FromTheParentsWindowItGivesControlBackToIt) {
    ShowPerson("7");
    Click(E().cmdBUTTON->CMDButton(2));  // Parents
    frmJQVWPare* parents = frmJQVWPare::Loaded();
    ASSERT_NE(parents, nullptr);
    ASSERT_TRUE(parents->CMDButton->CMDButton(3)->isEnabled());
    Click(parents->CMDButton->CMDButton(3));  // Children
    ASSERT_NE(frmJQVWChld::Loaded(), nullptr);
    EXPECT_EQ(Listed(), (Ids{6, 7}));
    EXPECT_FALSE(parents->isEnabled());
    QTest::keyClick(&C(), Qt::Key_Escape);  // Return
    Settle();
    EXPECT_EQ(frmJQVWChld::Loaded(), nullptr);
    EXPECT_TRUE(parents->isEnabled());
    EXPECT_FALSE(E().isEnabled()) << "the parents window still holds the editor";
}

}  // namespace
}  // namespace jqv
