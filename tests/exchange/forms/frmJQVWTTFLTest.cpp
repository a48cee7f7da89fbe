// The Tiny Tafel surname table window over the fixture's groups: edit mode and its keys, the
// marks typed, Save Changes with and without storing the levels, the close box, the window's
// place, and the utility dialog it stands over.

#include "exchange/forms/frmJQVWTTFL.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "exchange/TinyTafelFixture.h"
#include "exchange/TinyTafelProgram.h"
#include "exchange/TinyTafelState.h"
#include "exchange/forms/ExchangeWindows.h"
#include "platform/Text.h"
#include "platform/WindowPlace.h"
#include "platform/qt/QtText.h"
#include "relations/IndexKeys.h"
#include "reportkit/forms/ProgramDialogRegistration.h"
#include "reportkit/forms/frmJQVWUPgm.h"
#include "store/PersonRecord.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

using testing::WhenModalIsUp;

class frmJQVWTTFLTest : public testing::TinyTafelTest {
protected:
    void SetUp() override {
        TinyTafelTest::SetUp();
        RegisterExchangeWindows();
        Index(kTextUnchanged);
    }
    // Undoes SetUp in reverse: the utility dialog goes first, while the registry and the fixture's
    // state still stand. It runs after every test, also those that never loaded the dialog.
    void TearDown() override {
        frmJQVWUPgm::UnloadWindow();
        ClearRegistry();
        TinyTafelTest::TearDown();
    }
    // BUILD with the window shown; act works in it.
    void BuildWith(std::function<void(frmJQVWTTFL&)> act) {
        // Build blocks until the window closes, so the work must be armed before it. Without the
        // flag, a window that never came up would skip the expectations inside act and the test
        // would still pass.
        bool acted = false;
        WhenModalIsUp<frmJQVWTTFL>([&acted, act](frmJQVWTTFL& w) {
            acted = true;
            act(w);
        });
        Build();
        EXPECT_TRUE(acted);
    }
    static std::string Caption(const QPushButton* b) { return FromQString(b->text()); }
    // Rows count from 1, as in the cursor and the groups, while the grid counts from 0; columns
    // are the same in both, since column 0 holds the row number. Cell(w, 5, 7) reads item(4, 7),
    // the surname of group 5.
    static std::string Cell(frmJQVWTTFL& w, int row, int column) {
        return FromQString(w.grdTTFLTable->item(row - 1, column)->text());
    }
    // Keys go to the grid and not to the window, since the grid has the cursor that the tests
    // follow.
    static void Key(frmJQVWTTFL& w, int key) { QTest::keyClick(w.grdTTFLTable, Qt::Key(key)); }
    static void Type(frmJQVWTTFL& w, const char* text) { QTest::keyClicks(w.grdTTFLTable, text); }
    // The top row stays 1 by default because nine rows fit in one page of ten and never scroll.
    static TafelCursor At(int row, int column, int top = 1) {
        return {.Row = row, .Column = column, .TopRow = top};
    }
};

TEST_F(frmJQVWTTFLTest, ShowsTheGroupsWithTheirHeadings) {
    BuildWith([](frmJQVWTTFL& w) {
        EXPECT_EQ(FromQString(w.windowTitle()), "Tiny Tafel Surname Table");
        EXPECT_TRUE(FormIsOpen(forms::TTFL));
        QTableWidget& g = *w.grdTTFLTable;
        EXPECT_EQ(g.columnCount(), 8);
        EXPECT_EQ(g.rowCount(), 9);
        EXPECT_EQ(FromQString(g.horizontalHeaderItem(1)->text()), " DEL");
        EXPECT_EQ(FromQString(g.horizontalHeaderItem(6)->text()), " DIL");
        EXPECT_EQ(g.columnWidth(7), 200);
        EXPECT_EQ(Cell(w, 5, 0), "5");
        // Group 5 is SMITH with two persons, Anna of 1820 and John of 1850. The colon in column 4
        // is the mark for level 2, which Anna has as the earliest person.
        EXPECT_EQ(Cell(w, 5, 2), "   2");
        EXPECT_EQ(Cell(w, 5, 3), "1820");
        EXPECT_EQ(Cell(w, 5, 4), ":");
        EXPECT_EQ(Cell(w, 5, 5), "1850");
        EXPECT_EQ(RTrim(Cell(w, 5, 7)), "SMITH");
        EXPECT_EQ(Caption(w.cmdButton[0]), "Change Table");
        EXPECT_EQ(Caption(w.cmdButton[1]), "Return");
        // The legend shows whole on its line, clear of the buttons and inside the window.
        const QLabel& legend = *w.lblMarks;
        EXPECT_LE(legend.fontMetrics().horizontalAdvance(legend.text()), legend.width());
        for (const QPushButton* button : w.cmdButton) {
            EXPECT_FALSE(legend.geometry().intersects(button->geometry()));
            EXPECT_LE(button->geometry().bottom(), w.height());
        }
        EXPECT_FALSE(testing::SaveScreenshot(w, "frmJQVWTTFL").isEmpty());
        // Return has to be clicked in the window, or the modal loop would go on and Build would
        // not come back.
        w.cmdButton[1]->click();
    });
    EXPECT_FALSE(FormIsOpen(forms::TTFL));
    EXPECT_EQ(frmJQVWTTFL::Loaded(), nullptr);
    EXPECT_EQ(TinyTafel().TafelChangeCount, 0);
}

// Walks the cursor over the columns that take marks, 1 (DEL), 4 and 6 (DIL), with wrapping at the
// row ends and stops at the first and last row. Each expectation starts from where the one before
// left the cursor, so a step put in between shifts those after it.
TEST_F(frmJQVWTTFLTest, EditKeysMoveOverTheThreeColumns) {
    BuildWith([](frmJQVWTTFL& w) {
        w.cmdButton[0]->click();
        EXPECT_TRUE(w.Editing());
        EXPECT_EQ(Caption(w.cmdButton[0]), "Save Changes");
        EXPECT_EQ(Caption(w.cmdButton[1]), "End");
        EXPECT_EQ(w.Cursor(), At(1, 1));
        Key(w, Qt::Key_Tab);
        EXPECT_EQ(w.Cursor(), At(1, 4));
        Key(w, Qt::Key_Right);
        EXPECT_EQ(w.Cursor(), At(1, 6));
        Key(w, Qt::Key_Tab);
        EXPECT_EQ(w.Cursor(), At(2, 1));
        // Left from DEL: DIL of the row above.
        Key(w, Qt::Key_Left);
        EXPECT_EQ(w.Cursor(), At(1, 6));
        Key(w, Qt::Key_Left);
        EXPECT_EQ(w.Cursor(), At(1, 4));
        // Twelve steps from row 1 would reach row 13; the cursor stops at row 9, the last, and
        // keeps its column.
        for (int i = 0; i < 12; ++i)
            Key(w, Qt::Key_Down);
        EXPECT_EQ(w.Cursor(), At(9, 4));
        Key(w, Qt::Key_Tab);
        // Tab from DIL of the last row: its DEL, still the last row.
        Key(w, Qt::Key_Tab);
        EXPECT_EQ(w.Cursor(), At(9, 1));
        // Page Up wants the tenth row of the page above. With nine rows there is none, so the
        // cursor goes to row 1.
        Key(w, Qt::Key_PageUp);
        EXPECT_EQ(w.Cursor(), At(1, 1));
        // Nine rows make a single page, so there is nowhere to page down to.
        Key(w, Qt::Key_PageDown);
        EXPECT_EQ(w.Cursor(), At(1, 1));
        Key(w, Qt::Key_Up);
        EXPECT_EQ(w.Cursor(), At(1, 1));
        // A click on a column that cannot be edited goes back.
        w.grdTTFLTable->setCurrentCell(3, 2);
        EXPECT_EQ(w.Cursor(), At(1, 1));
        // The grid's row 3 is row 4 of the cursor, and column 6 takes marks, so this click is
        // followed.
        w.grdTTFLTable->setCurrentCell(3, 6);
        EXPECT_EQ(w.Cursor(), At(4, 6));
        // Esc is End: the window stays.
        Key(w, Qt::Key_Escape);
        EXPECT_FALSE(w.Editing());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Caption(w.cmdButton[0]), "Change Table");
        w.cmdButton[1]->click();
    });
}

// The status bytes are read before the edits, to show later that saving changes only the level
// bits. The answer is also queued first, because the question comes up while Build is still
// running.
TEST_F(frmJQVWTTFLTest, TypedMarksAndSaveStoresTheLevelsOnYes) {
    // BROWN (row 1): Ann (6) the earliest person, Eve (5) the latest.
    const std::uint8_t ann = StatusByte(6);
    const std::uint8_t eve = StatusByte(5);
    Ui().Answer('Y');  // TTFLM013
    BuildWith([](frmJQVWTTFL& w) {
        w.cmdButton[0]->click();
        Type(w, "x");
        EXPECT_EQ(Cell(w, 1, 1), "X");
        // A character that the column does not take leaves the mark as it was, here the X that the
        // small x became.
        Type(w, "Y");
        EXPECT_EQ(Cell(w, 1, 1), "X");
        Key(w, Qt::Key_Tab);
        Type(w, "2");
        EXPECT_EQ(Cell(w, 1, 4), ":");
        Key(w, Qt::Key_Tab);
        // The q is refused and the star accepted, so the cell ends with the star, level 3.
        Type(w, "q*");
        EXPECT_EQ(Cell(w, 1, 6), "*");
        w.cmdButton[0]->click();
    });
    EXPECT_TRUE(Ui().WasShown("TTFLM013"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
    // The earliest person's level sits in bits 2 and 3, the latest person's in bits 0 and 1. Ann's
    // level 2 is therefore 2 * 4 = 0x08, and Eve's level 3 is 0x03.
    EXPECT_EQ(StatusByte(6) & 0x0F, 0x08);
    EXPECT_EQ(StatusByte(5) & 0x0F, 0x03);
    // The own-surname flag shares the byte with the levels and has to survive the write.
    EXPECT_EQ(StatusByte(6) & kOwnSurname, ann & kOwnSurname);
    EXPECT_EQ(StatusByte(5) & kOwnSurname, eve & kOwnSurname);
    const TinyTafelState& t = TinyTafel();
    // The group holds the delete mark and both levels, but no level-changed flag, since the levels
    // are now stored with the persons.
    EXPECT_EQ(t.SurnameGroups[1].Flags, kGroupDeleted | 0x08 | 0x03);
    EXPECT_EQ(t.TafelChangeCount, 0);
    EXPECT_EQ(t.TafelRows[0][kRowChangeCount], 0);
}

// After No the family file must stay the same byte for byte, while the group keeps level 3 (3 * 4
// = 0x0C) together with the flag that it was changed. The change count is then -1, unlike the 1
// that a delete mark alone leaves.
TEST_F(frmJQVWTTFLTest, NoKeepsTheLevelsInTheGroupsOnly) {
    const std::string before = Dataset("NAM");
    Ui().Answer('N');
    BuildWith([](frmJQVWTTFL& w) {
        w.cmdButton[0]->click();
        Key(w, Qt::Key_Tab);
        Type(w, "3");
        w.cmdButton[0]->click();
    });
    EXPECT_EQ(Dataset("NAM"), before);
    const TinyTafelState& t = TinyTafel();
    EXPECT_EQ(t.SurnameGroups[1].Flags, 0x0C | kEarliestLevelChanged);
    EXPECT_EQ(t.TafelChangeCount, -1);
}

// A delete mark belongs to the group and not to a person, so there is nothing to store in the
// family file. No answer is queued, as no question may come.
TEST_F(frmJQVWTTFLTest, ADeleteMarkAloneAsksNothing) {
    const std::string before = Dataset("NAM");
    BuildWith([](frmJQVWTTFL& w) {
        w.cmdButton[0]->click();
        Key(w, Qt::Key_Down);
        Type(w, "X");
        w.cmdButton[0]->click();
    });
    EXPECT_FALSE(Ui().WasShown("TTFLM013"));
    EXPECT_EQ(Dataset("NAM"), before);
    EXPECT_EQ(TinyTafel().SurnameGroups[2].Flags & kGroupDeleted, kGroupDeleted);
    EXPECT_EQ(TinyTafel().TafelChangeCount, 1);
}

TEST_F(frmJQVWTTFLTest, TheCloseBoxDropsTheEditsAndThePlaceIsSaved) {
    BuildWith([](frmJQVWTTFL& w) {
        w.cmdButton[0]->click();
        Type(w, "X");
        // The window moves before it closes, so that the place saved is the new one and not the
        // one it opened at.
        w.move(120, 90);
        w.close();
    });
    // Typed marks reach neither the group nor its row until Save Changes.
    EXPECT_EQ(TinyTafel().SurnameGroups[1].Flags & kGroupDeleted, 0);
    EXPECT_EQ(TinyTafel().TafelChangeCount, 0);
    EXPECT_EQ(TinyTafel().TafelRows[0][kRowDeleteMark], ' ');
    ASSERT_TRUE(WindowPlaceSaved("frmTTFL"));
    const TwipsRect saved = ReadWindowPlace("frmTTFL", {}, false);
    // The place is saved in twips, 15 to a pixel: 120 pixels become 1800 and 90 become 1350.
    EXPECT_EQ(saved.Left, 120 * 15);
    EXPECT_EQ(saved.Top, 90 * 15);

    // Shown again at the saved place, with the edits of the table kept from the build.
    WhenModalIsUp<frmJQVWTTFL>([](frmJQVWTTFL& w) {
        EXPECT_EQ(w.pos(), QPoint(120, 90));
        EXPECT_EQ(Cell(w, 1, 1), " ");
        w.cmdButton[1]->click();
    });
    RunTinyTafelProgram(ProgramPhase::Show);
}

TEST_F(frmJQVWTTFLTest, TheUtilityDialogWaitsBelowAndReadsShowTableAfter) {
    RegisterProgramDialogs();
    // Init returns with the dialog loaded but not modal, so the test can go on to run BUILD over
    // it.
    RunTinyTafelProgram(ProgramPhase::Init);
    frmJQVWUPgm* dialog = frmJQVWUPgm::Loaded();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Caption(dialog->CMDButton[2]), "Build Table");
    // Taken before BUILD, as the place to measure from: 835 twips are 55 pixels at 15 to a pixel.
    // The expectations allow two pixels either way.
    const QRect over = dialog->geometry();
    bool acted = false;
    WhenModalIsUp<frmJQVWTTFL>([over, &acted](frmJQVWTTFL& w) {
        acted = true;
        EXPECT_FALSE(frmJQVWUPgm::Loaded()->isEnabled());
        // 835 twips below the dialog's top, centred on it.
        EXPECT_NEAR(w.geometry().top(), over.top() + 835 / 15, 2);
        EXPECT_NEAR(w.geometry().center().x(), over.center().x(), 2);
        w.cmdButton[1]->click();
    });
    RunTinyTafelProgram(ProgramPhase::Build);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(dialog->isEnabled());
    // BUILD's ShowTable action for button 2 has changed the caption, so the same button now shows
    // the table instead of building it.
    EXPECT_EQ(Caption(dialog->CMDButton[2]), "Show Table");
}

// Needs more rows than the family file gives, so it hands ShowTABLE thirty made-up rows, three
// pages of ten, without a build.
TEST_F(frmJQVWTTFLTest, PagesScrollTheGridByTenRows) {
    std::vector<std::string> rows;
    for (int g = 1; g <= 30; ++g) {
        // The row starts with the change count and the delete mark, then come four characters of
        // person count, the earliest year, its mark, the latest year, its mark and the surname.
        // Fit brings it to the fixed row width.
        rows.push_back(
            Fit(" " + std::string(" ") + "   1" + "1900 1950 SURNAME" + std::to_string(g),
                kTafelRowWidth));
    }
    std::vector<TafelRowCells> cells;
    WhenModalIsUp<frmJQVWTTFL>([](frmJQVWTTFL& w) {
        w.cmdButton[0]->click();
        Key(w, Qt::Key_PageDown);
        EXPECT_EQ(w.Cursor(), At(11, 1, 11));
        // The scroll bar counts from 0, so top row 11 is value 10.
        EXPECT_EQ(w.grdTTFLTable->verticalScrollBar()->value(), 10);
        EXPECT_EQ(w.grdTTFLTable->currentRow(), 10);
        Key(w, Qt::Key_PageDown);
        EXPECT_EQ(w.Cursor(), At(21, 1, 21));
        Key(w, Qt::Key_PageUp);
        // Page Up lands on the last row of the page above, 20 of 11 to 20, not on its first.
        EXPECT_EQ(w.Cursor(), At(20, 1, 11));
        EXPECT_EQ(w.grdTTFLTable->verticalScrollBar()->value(), 10);
        // Save Changes closes the window and makes ShowTABLE return true, with cells for every
        // row, edited or not.
        w.cmdButton[0]->click();
    });
    EXPECT_TRUE(frmJQVWTTFL::ShowTABLE(rows, cells));
    EXPECT_EQ(cells.size(), 30u);
}

TEST(TinyTafelCursorTest, PagesMoveTheTopRowByTen) {
    struct Case {
        TafelCursor from;
        TafelKey key;
        int rows;
        TafelCursor to;
    };
    const auto at = [](int row, int column, int top) {
        return TafelCursor{.Row = row, .Column = column, .TopRow = top};
    };
    // Ten rows are visible, and the top moves only as far as needed. Tab from row 10 goes to row
    // 11 and the top to 2; Up from 12 to 11 also makes the top 2, so that row 11 is the last one
    // visible. Left from DEL in row 1 has no row above and goes to DIL of the same row.
    for (const Case& c : {
             Case{at(1, 1, 1), TafelKey::PageDown, 50, at(11, 1, 11)},
             Case{at(15, 4, 11), TafelKey::PageDown, 50, at(21, 4, 21)},
             // Fewer than 20 rows below the top: the last ten rows (51 grid rows - 10).
             Case{at(35, 6, 35), TafelKey::PageDown, 50, at(41, 6, 41)},
             Case{at(3, 1, 3), TafelKey::PageDown, 15, at(3, 1, 1)},
             Case{at(25, 1, 21), TafelKey::PageUp, 50, at(20, 1, 11)},
             Case{at(5, 1, 4), TafelKey::PageUp, 50, at(10, 1, 1)},
             Case{at(5, 1, 4), TafelKey::PageUp, 6, at(1, 1, 1)},
             Case{at(10, 6, 1), TafelKey::Tab, 50, at(11, 1, 2)},
             Case{at(1, 1, 1), TafelKey::Left, 50, at(1, 6, 1)},
             Case{at(12, 1, 12), TafelKey::Up, 50, at(11, 1, 2)},
         }) {
        TafelCursor cursor = c.from;
        MoveTafelCursor(cursor, c.key, c.rows);
        // Key and starting row go into the message because all cases share this one line.
        EXPECT_EQ(cursor, c.to) << static_cast<int>(c.key) << " from row " << c.from.Row;
    }
}

// The digits 0 to 3 stand for the levels and turn into their marks. A result of 0 means refused,
// while a blank is a valid entry that clears the cell. Column 2 takes nothing, not even an X.
TEST(TinyTafelCursorTest, TypedCharactersByColumn) {
    EXPECT_EQ(TafelCellEntry(1, 'x'), 'X');
    EXPECT_EQ(TafelCellEntry(1, ' '), ' ');
    EXPECT_EQ(TafelCellEntry(1, 'Y'), 0);
    EXPECT_EQ(TafelCellEntry(1, '2'), 0);
    EXPECT_EQ(TafelCellEntry(4, '2'), ':');
    EXPECT_EQ(TafelCellEntry(6, '0'), ' ');
    EXPECT_EQ(TafelCellEntry(6, '3'), '*');
    EXPECT_EQ(TafelCellEntry(6, '.'), '.');
    EXPECT_EQ(TafelCellEntry(4, '4'), 0);
    EXPECT_EQ(TafelCellEntry(4, 'x'), 0);
    EXPECT_EQ(TafelCellEntry(2, 'X'), 0);
}

}  // namespace
}  // namespace jqv
