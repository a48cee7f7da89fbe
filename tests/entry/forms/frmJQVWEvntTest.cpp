// The events editor on the offscreen platform, opened from the person editor's "Events" through
// the main window's File menu; after every step the event chain read from the file follows the
// grid's rows from the person's events head, and every link of the file is checked.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <memory>
#include <set>
#include <stdexcept>

#include "EditorWindowsFixture.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/FamilySetups.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "entry/EventEditorFamily.h"
#include "entry/forms/frmJQVWEvnt.h"
#include "entry/forms/frmJQVWList.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileLinks.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"
#include "support/Screenshot.h"

namespace jqv {
namespace {

namespace ec = eventcolumn;
using Records = std::vector<int>;

// A test builds the file with StartWith, opens one person's events with OpenEvents and then works
// through the grid and the six buttons. While browsing these are Change, Add, Delete, Move,
// Comments and Return; while a row is edited, 2 is Save and 3 is Cancel; while moving, 2 is Move
// Up, 3 End and 4 Move Down. Chain reads the events from the file and GridRecords takes them from
// the window's rows, so comparing the two shows whether a step on screen was also stored in the
// same order.
class frmJQVWEvntTest : public testing::EditorWindowsTest {
protected:
    void TearDown() override {
        // The events editor holds the person editor disabled while it is open, so it goes first;
        // the base fixture unloads the person editor after it.
        frmJQVWEvnt::UnloadWindow();
        EditorWindowsTest::TearDown();
    }

    void StartWith(const testing::TestFamilyFile& family) { ShowMainWindow(family); }

    // File > Update Family Information, person id, "Other", "Events".
    frmJQVWEvnt& OpenEvents(const char* id) {
        // A test may open the events more than once, so a person editor that is still loaded is
        // used again.
        if (frmJQVWUPDT::Loaded() == nullptr) OpenPersonEditor();
        frmJQVWUPDT& editor = *frmJQVWUPDT::Loaded();
        editor.newRID->setText(id);
        QTest::mouseClick(editor.cmdSHOW, Qt::LeftButton);
        // Puts the button bar back on its first menu. After an earlier call it could still show
        // the "Other" menu, where the same numbers stand for other buttons.
        editor.cmdSetup(1);
        QTest::mouseClick(editor.cmdBUTTON->CMDButton(5), Qt::LeftButton);  // Other
        EXPECT_TRUE(editor.cmdBUTTON->CMDButton(3)->isEnabled()) << "Events is registered";
        QTest::mouseClick(editor.cmdBUTTON->CMDButton(3), Qt::LeftButton);  // Events
        // Chain starts from this person, so it has to be set with every opening.
        owner_ = static_cast<std::int16_t>(Val(id));
        frmJQVWEvnt* events = frmJQVWEvnt::Loaded();
        // The method returns a reference, so a missing window has to end the test here; an EXPECT
        // would let it go on.
        if (events == nullptr) throw std::runtime_error("the events editor did not open");
        return *events;
    }
    frmJQVWEvnt& V() { return *frmJQVWEvnt::Loaded(); }
    EventGrid& Grid() { return *V().grdEventLIST; }

    std::string Cell(int row, int column) { return Grid().CellText(row, column); }
    std::vector<std::string> RowCells(int row) {
        std::vector<std::string> cells;
        for (int column = 0; column < ec::Count; ++column)
            cells.push_back(Cell(row, column));
        return cells;
    }
    void ClickCell(int row, int column) {
        // Grid rows are counted from 1 and model rows from 0, so row 3 is model index 2; columns
        // are counted alike in both.
        const QRect cell = Grid().visualRect(Grid().model()->index(row - 1, column));
        QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, cell.center());
    }
    void Button(int index) {
        QPushButton* button = V().cmdButton->CMDButton(index);
        // The numbers change their meaning with the state, and a hidden button shows that the test
        // is in another state than it assumes.
        ASSERT_TRUE(button->isVisibleTo(&V())) << index;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A hidden button gives an empty string, so one comparison covers both the captions and which
    // buttons are in view.
    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        for (int i = 0; i < 6; ++i)
            captions.push_back(
                V().cmdButton->CMDButton(i)->isVisibleTo(&V()) ? V().cmdButton->Caption(i) : "");
        return captions;
    }
    void Choose(const char* code) {
        QComboBox& list = *V().EventLIST;
        const int index = list.findText(code);
        ASSERT_GE(index, 0) << code;
        list.setCurrentIndex(index);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so it is sent by
        // hand.
        emit list.activated(index);
    }
    void Key(Qt::Key key) { QTest::keyClick(&Grid(), key); }
    void Type(const char* text) { QTest::keyClicks(&Grid(), text); }

    void EnsureOpen() {
        // A value of -1 means that the family file is open. The link and byte checks close it, so
        // each read that may follow them comes through here first.
        if (state().FamilyFileOpen != -1) OpenFamilyFile(Quietly(FamilyFileMode::Write));
    }
    // Returns a copy, which keeps its values when a later read replaces the store's current
    // record.
    EventRecord StoredEvent(int record) {
        EnsureOpen();
        EXPECT_TRUE(ReadMiscRecord(static_cast<RecordNumber>(record)));
        return Store().CurrentEvent;
    }
    // The record stays in the store after the call, so a test can go on to read its other fields
    // there.
    std::uint8_t StoredType(int record) {
        EnsureOpen();
        EXPECT_TRUE(ReadMiscRecord(static_cast<RecordNumber>(record)));
        return Store().CurrentMiscPrefix.RecordType;
    }
    // The owner's events as the file chains them from its events head.
    Records Chain() {
        Records records;
        RecordNumber next = StoredPerson(owner_).EventsHead;
        // The limit of 50 ends the walk if a wrong link makes the chain run in a circle; the
        // comparison with the grid then fails and the test does not hang.
        while (next != 0 && records.size() < 50) {
            records.push_back(next);
            next = StoredEvent(next).Next;
        }
        return records;
    }
    Records GridRecords() {
        Records records;
        // Rows are counted from 1 here as well, so the record of grid row 1 is at index 0 of the
        // result.
        for (int row = 1; row <= V().Editor.RowCount(); ++row)
            records.push_back(V().Editor.Rows[row].Info.Record);
        return records;
    }
    // The chain follows the grid, and every link of the file agrees.
    void ExpectChainFollowsGrid() {
        // The chain is read first, because the link check closes the family file.
        EXPECT_EQ(Chain(), GridRecords());
        ExpectLinksAgree();
    }
    // Hides the base fixture's method of the same name, which takes a link order; the tests here
    // call it without one.
    void ExpectLinksAgree() {
        CloseFamilyFile();
        EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST"));
    }
    // Closes the file first, so that the datasets are compared as they stand on disk. The person
    // records hold the events heads and the other dataset the events, so a change to either shows.
    std::string Bytes() {
        CloseFamilyFile();
        return Dataset("NAM") + Dataset("OTH");
    }
    std::set<int> FreeRecords() {
        EnsureOpen();
        std::set<int> free;
        RecordNumber next = Store().MiscHeader.FreeChainHead;
        // The walk ends at 0, at 100 records or at a number already in the set, so a free chain
        // that loops cannot hold it up.
        while (next != 0 && free.size() < 100 && free.insert(next).second) {
            EXPECT_TRUE(ReadMiscRecord(next));
            next = Store().CurrentMiscItem.Next;
        }
        return free;
    }

    // The person whose events head Chain follows; OpenEvents sets it.
    std::int16_t owner_ = 0;
};

TEST_F(frmJQVWEvntTest, ThePersonsEventsOpenAsRowsInChainOrder) {
    StartWith(testing::EventEditorFamily());
    frmJQVWEvnt& v = OpenEvents("1");
    EXPECT_EQ(v.windowTitle(), "JQVWEVNT - Event Information");
    EXPECT_TRUE(FormIsOpen(forms::Evnt));
    EXPECT_FALSE(frmJQVWUPDT::Loaded()->isEnabled()) << "the person editor waits";
    EXPECT_EQ(PixelsToTwips(v.width()), 12000);
    EXPECT_EQ(v.NumEvnts->text(), "4");
    EXPECT_EQ(Grid().horizontalHeaderItem(ec::Code)->text(), "  Event");
    EXPECT_EQ(Grid().horizontalHeaderItem(ec::Place)->text(), QString(15, ' ') + "Place");
    EXPECT_EQ(Grid().columnWidth(ec::Date), TwipsToPixels(1100));
    EXPECT_EQ(Grid().columnWidth(ec::Code) + Grid().columnWidth(ec::Description),
              TwipsToPixels(1000) + TwipsToPixels(3060))
        << "the description column gives up what the event column needs for its codes";
    EXPECT_EQ(RowCells(1), (std::vector<std::string>{" 1", "BIRTH", "5", "N", "04-12-1900", "",
                                                     "Boston", "Birth"}));
    EXPECT_EQ(RowCells(2), (std::vector<std::string>{" 2", "BAPTISM", "0", "Y", "05-01-1900", "",
                                                     testing::kBaptismPlace, "Baptism"}));
    EXPECT_EQ(RowCells(3)[ec::Place], "Suffolk County") << "nothing of the long place before";
    EXPECT_EQ(RowCells(3)[ec::Status], "?");
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"Change", "Add", "Delete", "Move", "Comments", "Return"}));
    EXPECT_TRUE(v.cmdButton->CMDButton(4)->isEnabled()) << "the notes editor is registered";
    EXPECT_TRUE(v.EventLIST->isHidden());
    EXPECT_EQ(v.EventLIST->itemText(0), "ADOPTION") << "the code list is sorted";
    testing::SaveScreenshot(v, "frmJQVWEvnt-browse");
    ExpectChainFollowsGrid();

    Button(5);  // Return
    EXPECT_EQ(frmJQVWEvnt::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::Evnt));
    EXPECT_TRUE(frmJQVWUPDT::Loaded()->isEnabled());
}

TEST_F(frmJQVWEvntTest, AnOwnerWithoutEventsStartsOnTheTemplateRowAndSavesTheFirstEvent) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("2");
    // The template row is counted although nothing is stored for it yet.
    EXPECT_EQ(V().NumEvnts->text(), "1");
    EXPECT_EQ(RowCells(1), (std::vector<std::string>{"   ", "UNKNOWN", "0", "N", "00-00-0000", "",
                                                     "", "Unknown event"}));
    EXPECT_EQ(Captions(), (std::vector<std::string>{"", "", "Save", "Cancel", "", ""}));
    EXPECT_TRUE(V().EventLIST->isVisible()) << "column 1 is edited";
    Button(3);  // Cancel: the only row goes, and the window with it
    EXPECT_EQ(frmJQVWEvnt::Loaded(), nullptr);
    EXPECT_EQ(StoredPerson(2).EventsHead, 0);

    OpenEvents("2");
    Choose("BIRTH");
    EXPECT_EQ(Cell(1, ec::Description), "Birth");
    // The Tabs lead from the code to the importance, then past the comments column to the date,
    // the status and the place, each of which is typed in turn.
    Key(Qt::Key_Tab);
    Type("3");
    Key(Qt::Key_Tab);
    // Eight digits are enough: the mask supplies the dashes, which gives 06-01-1905.
    Type("06011905");
    Key(Qt::Key_Tab);
    Type("?");
    Key(Qt::Key_Tab);
    Type("Chicago");
    EXPECT_EQ(RowCells(1), (std::vector<std::string>{"   ", "BIRTH", "3", "N", "06-01-1905", "?",
                                                     "Chicago", "Birth"}));
    // Taken before the save, so that the check below can show that it was the save that set the
    // bit.
    const std::uint8_t statusBefore = StoredPerson(2).StatusBits;
    Button(2);  // Save
    EXPECT_EQ(Captions()[0], "Change");
    EXPECT_EQ(Cell(1, ec::Number), " 1");
    const Records chain = Chain();
    ASSERT_EQ(chain.size(), 1u);
    const EventRecord event = StoredEvent(chain[0]);
    // Codes are stored padded with blanks to eight characters.
    EXPECT_EQ(event.EventCode, "BIRTH   ");
    EXPECT_EQ(event.Importance, 3);
    EXPECT_EQ(event.Year, 1905);
    // Month and day share one number, the month times 100 plus the day: June 1 is 6 * 100 + 1 =
    // 601.
    EXPECT_EQ(event.MonthDay, 601);
    EXPECT_EQ(event.Status, '?');
    EXPECT_EQ(RTrim(event.Place), "Chicago");
    EXPECT_EQ(event.OwnerKind, kOwnerPerson);
    EXPECT_EQ(event.OwnerId, 2);
    EXPECT_EQ(event.LongPlaceRecord, 0);
    const PersonRecord mary = StoredPerson(2);
    EXPECT_EQ(mary.StatusBits & kLinkedDataChanged, kLinkedDataChanged);
    EXPECT_EQ(statusBefore & kLinkedDataChanged, 0);
    EXPECT_EQ(mary.BirthYear, 1905) << "her own vital dates stay";
    // The birth event of June 1 does not reach the person's own birth date, which has a year but
    // no month and day.
    EXPECT_EQ(mary.BirthMonthDay, 0);
    ExpectChainFollowsGrid();
}

TEST_F(frmJQVWEvntTest, ANewRowInTheMiddleAndTheMovesKeepTheChainInGridOrder) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("1");
    // The record numbers from before the insert serve to follow each event through the steps
    // below.
    const Records opened = GridRecords();
    ClickCell(3, ec::Code);
    Button(1);  // Add: above row 3
    EXPECT_EQ(V().NumEvnts->text(), "5");
    EXPECT_EQ(Cell(3, ec::Number), "   ");
    EXPECT_EQ(Cell(4, ec::Code), "CENSUS");
    Choose("GRADUATE");
    // While a row is edited, a click elsewhere changes the column but not the row, so the date
    // typed next goes into row 3.
    ClickCell(2, ec::Date);  // another row: the new one stays current
    EXPECT_EQ(V().Editor.CurrentRow, 3);
    Type("06151918");
    Button(2);  // Save
    EXPECT_EQ(Cell(3, ec::Number), " 3");
    EXPECT_EQ(Cell(5, ec::Number), " 5");
    EXPECT_EQ(Cell(3, ec::Date), "06-15-1918");
    const Records saved = GridRecords();
    EXPECT_EQ(saved[0], opened[0]);
    // The new event took index 2, so the census has gone from index 2 to 3 and kept its record.
    EXPECT_EQ(saved[3], opened[2]);
    ExpectChainFollowsGrid();

    ClickCell(2, ec::Code);
    Button(3);  // Move
    EXPECT_EQ(Captions(), (std::vector<std::string>{"", "", "Move Up", "End", "Move Down", ""}));
    Button(2);  // Move Up: the baptism becomes the first event
    EXPECT_EQ(Cell(1, ec::Code), "BAPTISM");
    EXPECT_EQ(Cell(1, ec::Number), " 1") << "the numbers stay with their places";
    // A new first event means that the person record must be written too, because its head has to
    // name the baptism.
    EXPECT_EQ(StoredPerson(1).EventsHead, opened[1]);
    ExpectChainFollowsGrid();
    Button(4);  // Move Down: back
    EXPECT_EQ(Cell(2, ec::Code), "BAPTISM");
    ExpectChainFollowsGrid();

    // From row 2 the first press moves the baptism to row 1 and the second changes nothing. The
    // next Move Down brings it back to row 2, the loop takes it to rows 3, 4 and 5 with one press
    // to spare, and the press after the check is refused at the end again.
    Button(2);  // up to row 1
    Button(2);  // row 1: only the alert
    EXPECT_EQ(V().Editor.CurrentRow, 1);
    Button(4);
    for (int i = 0; i < 4; ++i)
        Button(4);
    EXPECT_EQ(V().Editor.CurrentRow, 5);
    Button(4);  // the last row
    Button(3);  // End
    EXPECT_EQ(Captions()[0], "Change");
    EXPECT_EQ(GridRecords()[4], saved[1]) << "the baptism went down to the end";
    ExpectChainFollowsGrid();
}

TEST_F(frmJQVWEvntTest, MovesAtTheEndsLeaveTheBytes) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("1");
    ClickCell(1, ec::Code);
    Button(3);  // Move
    // Whole datasets are compared and not just the chain, so a changed header or flag would be
    // noticed as well.
    const std::string before = Bytes();
    Button(2);  // Move Up on row 1
    EXPECT_EQ(Bytes(), before);
    ClickCell(4, ec::Code);
    EXPECT_EQ(V().Editor.CurrentRow, 1) << "the row cannot change while moving";
    // The row is held until End, so the mode has to be left before row 4 can be picked.
    Button(3);  // End
    ClickCell(4, ec::Code);
    Button(3);  // Move
    Button(4);  // Move Down on the last row
    EXPECT_EQ(Bytes(), before);
}

TEST_F(frmJQVWEvntTest, DeleteAsksForTheEventAndItsCommentsAndFreesThem) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("1");
    // A copy from before the delete, since the numbers of its comments and its long place are
    // needed once the event is gone.
    const EventRecord baptism = StoredEvent(GridRecords()[1]);
    ASSERT_NE(baptism.CommentsHead, 0);
    ASSERT_NE(baptism.LongPlaceRecord, 0);
    ClickCell(2, ec::Code);
    const std::string before = Bytes();
    Ui().Answer('Y');
    Ui().Answer('N');
    Button(2);  // Delete
    // Yes to the event but no to its comments calls off the whole delete, so nothing may be
    // written and the row stays.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"UPDTM007", "UPDTM009"}));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(V().Editor.RowCount(), 4);
    EXPECT_EQ(Captions()[0], "Change");

    Ui().Answer('N');
    Button(2);
    EXPECT_EQ(Bytes(), before);

    // Kept now because after the delete row 2 holds the census, with another record number.
    const int event = GridRecords()[1];
    Ui().Answer('Y');
    Ui().Answer('Y');
    Button(2);
    EXPECT_EQ(V().Editor.RowCount(), 3);
    EXPECT_EQ(V().NumEvnts->text(), "3");
    EXPECT_EQ(Cell(2, ec::Code), "CENSUS");
    EXPECT_EQ(Cell(2, ec::Number), " 2");
    const std::set<int> free = FreeRecords();
    EXPECT_EQ(free.count(event), 1u);
    EXPECT_EQ(free.count(baptism.CommentsHead), 1u);
    EXPECT_EQ(free.count(baptism.LongPlaceRecord), 1u);
    // One event, two note lines and one long place make 4, so the free chain holds nothing else.
    EXPECT_EQ(free.size(), 4u) << "the event, two note lines and the long place";
    ExpectChainFollowsGrid();
}

TEST_F(frmJQVWEvntTest, DeletingTheOnlyEventClosesTheWindowAndClearsTheHead) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("3");
    EXPECT_EQ(V().Editor.RowCount(), 1);
    Ui().Answer('Y');
    Button(2);  // Delete
    EXPECT_EQ(frmJQVWEvnt::Loaded(), nullptr);
    EXPECT_EQ(StoredPerson(3).EventsHead, 0);
    // The window is gone and there are no grid rows left to compare with the chain, so the links
    // alone are checked.
    ExpectLinksAgree();
}

TEST_F(frmJQVWEvntTest, ALongPlaceLivesInItsOwnRecordWhileItIsLong) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("2");
    Choose("CENSUS");
    ClickCell(1, ec::Place);
    Type("Springfield, Sangamon County");  // 28 characters
    Button(2);
    const int event = Chain().at(0);
    const int place = StoredEvent(event).LongPlaceRecord;
    ASSERT_NE(place, 0);
    // This read puts the long place into the store, where the next three checks find it. The
    // StoredEvent call after them replaces it, so the order matters.
    EXPECT_EQ(StoredType(place), kLongPlaceType);
    EXPECT_EQ(Store().CurrentLongPlace.OwnerKind, kOwnerEvent);
    EXPECT_EQ(Store().CurrentLongPlace.OwnerId, event);
    EXPECT_EQ(RTrim(Store().CurrentLongPlace.PlaceText), "Springfield, Sangamon County");
    // The event keeps the first 22 characters, which end in the blank after "Sangamon"; the full
    // text is in the long place record alone.
    EXPECT_EQ(StoredEvent(event).Place, "Springfield, Sangamon ");
    EXPECT_EQ(V().Editor.Rows[1].Info.LongPlace, place);
    ExpectChainFollowsGrid();

    // Shortened to 22 characters or less, the long place is freed, and the next one reuses it.
    Button(0);  // Change
    ClickCell(1, ec::Place);
    // Typing at the start of the cell replaces its old text, so the place is now 11 characters
    // long and fits into the event itself.
    Type("Springfield");
    Button(2);
    EXPECT_EQ(StoredEvent(event).LongPlaceRecord, 0);
    EXPECT_EQ(FreeRecords().count(place), 1u);
    ExpectChainFollowsGrid();
    Button(0);  // Change: long again
    ClickCell(1, ec::Place);
    Type("Decatur, Macon County, Illinois");
    Button(2);
    // The same number again: the record freed by the shorter place is taken from the free chain.
    EXPECT_EQ(StoredEvent(event).LongPlaceRecord, place);
    ExpectChainFollowsGrid();
}

TEST_F(frmJQVWEvntTest, WithoutLongPlaceNamesAPlaceKeepsItsFirst22Characters) {
    StartWith(testing::EventEditorFamily(false));
    OpenEvents("2");
    ClickCell(1, ec::Place);
    Type("Springfield, Sangamon County");
    Button(2);
    const EventRecord event = StoredEvent(Chain().at(0));
    // The cut is the same as with long places, after 22 characters, but the rest of the text is
    // not kept anywhere.
    EXPECT_EQ(event.Place, "Springfield, Sangamon ");
    EXPECT_EQ(event.LongPlaceRecord, 0);
    EXPECT_EQ(Cell(1, ec::Place), "Springfield, Sangamon") << "the cell shows what was stored";
    EnsureOpen();
    // Goes through each record up to the highest number, because a long place that no event points
    // to would not show in the event's own fields.
    for (int n = 1; n <= DecodeRecordNumber(Store().MiscHeader.HighestRecord); ++n)
        EXPECT_NE(StoredType(n), kLongPlaceType) << n;
    ExpectChainFollowsGrid();
}

// Keys typed into the first row after "Change": the column that is current afterwards, the
// cell's text and whether the row counts as edited.
struct KeyCase {
    // Becomes the end of the test's name, so it must be unique and made of characters that a test
    // name may have.
    const char* name;
    int startColumn;
    // Sent before the typed text, so that the text goes into the column these keys lead to.
    std::vector<Qt::Key> keys;
    const char* typed;
    int column;
    const char* cell;  // the cell of that column
    // Compared with the row's EditedFlag, which is -1 for an edited row and 0 otherwise.
    bool edited;
};

// Adds the parameter to the events fixture, so each case starts with its own family file and
// windows.
class EventKeysTest : public frmJQVWEvntTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EventKeysTest, KeysFollowTheirColumn) {
    const KeyCase& c = GetParam();
    StartWith(testing::EventEditorFamily());
    OpenEvents("1");
    ClickCell(1, c.startColumn);
    Button(0);  // Change
    // The expected column depends on where the keys start, so a wrong start ends the case here.
    ASSERT_EQ(V().Editor.CurrentColumn, c.startColumn);
    for (Qt::Key key : c.keys)
        Key(key);
    Type(c.typed);
    EXPECT_EQ(V().Editor.CurrentColumn, c.column);
    EXPECT_EQ(V().Editor.CurrentRow, 1) << "Up and Down never change the row";
    EXPECT_EQ(Cell(1, c.column), c.cell);
    EXPECT_EQ(V().Editor.Rows[1].Info.EditedFlag, c.edited ? -1 : 0);
}

// The edited flag follows a change of the value, not the key press: "x" empties the importance 5
// and counts, "5" typed over 5 does not, and "q" leaves a status blank that was blank before. In
// the date, "0713" replaces month and day and leaves the year, so 04-12-1900 becomes 07-13-1900.
// The second Right finds no further column to enter after the place.
INSTANTIATE_TEST_SUITE_P(
    Columns, EventKeysTest,
    ::testing::Values(
        KeyCase{"LetterBlanksImportance", ec::Importance, {}, "x", ec::Importance, "", true},
        KeyCase{"DigitIsTheImportance", ec::Importance, {}, "7", ec::Importance, "7", true},
        KeyCase{"SameImportanceIsNoEdit", ec::Importance, {}, "5", ec::Importance, "5", false},
        KeyCase{"LetterBlanksStatus", ec::Status, {}, "q", ec::Status, "", false},
        KeyCase{"StatusMark", ec::Status, {}, "!", ec::Status, "!", true},
        KeyCase{
            "TabSkipsComments", ec::Importance, {Qt::Key_Tab}, "", ec::Date, "04-12-1900", false},
        KeyCase{"LeftGoesBack",
                ec::Importance,
                {Qt::Key_Tab, Qt::Key_Left},
                "",
                ec::Importance,
                "5",
                false},
        KeyCase{"RightStopsAtPlace",
                ec::Status,
                {Qt::Key_Right, Qt::Key_Right},
                "",
                ec::Place,
                "Boston",
                false},
        KeyCase{"UpAndDownStay",
                ec::Date,
                {Qt::Key_Down, Qt::Key_Up},
                "",
                ec::Date,
                "04-12-1900",
                false},
        KeyCase{"DateTypedOverItsMask", ec::Date, {}, "0713", ec::Date, "07-13-1900", true},
        KeyCase{"PlaceReplacedFromItsStart", ec::Place, {}, "Salem", ec::Place, "Salem", true},
        KeyCase{"LetterBlanksTheCode", ec::Code, {}, "b", ec::Code, "", true}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(frmJQVWEvntTest, ACodeFromTheListLeavesTheEditedFlagAndBackspaceBlanksTyping) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("1");
    ClickCell(1, ec::Code);
    Button(0);  // Change
    EXPECT_TRUE(V().EventLIST->isVisible());
    EXPECT_EQ(V().EventLIST->currentText(), "BIRTH") << "preselected";
    Choose("CHRISTEN");
    EXPECT_EQ(Cell(1, ec::Description), "Christening");
    // The list fills in code and description without marking the row as edited, unlike a letter
    // typed into the code column, which does mark it.
    EXPECT_EQ(V().Editor.Rows[1].Info.EditedFlag, 0);

    // The screenshot shows the code list open over column 1.
    V().EventLIST->showPopup();
    // The open list is a window of its own, so a picture of the editor does not contain it. It is
    // painted in at the place it has on the screen.
    QWidget* popup = V().EventLIST->view()->window();
    QPixmap shot = V().grab();
    QPainter painter(&shot);
    painter.drawPixmap(V().mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    painter.end();
    V().EventLIST->hidePopup();
    // The picture was put together in a pixmap, and a label turns it into a widget that the
    // screenshot helper can take.
    QLabel picture;
    picture.setPixmap(shot);
    picture.resize(shot.size());
    testing::SaveScreenshot(picture, "frmJQVWEvnt");

    ClickCell(1, ec::Place);
    Type("Lynn");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Cell(1, ec::Place), "Lyn");
    EXPECT_EQ(V().Editor.Rows[1].Info.EditedFlag, -1);
    // Brings back the code and its description as well as the place, although choosing the code
    // had not set the edited flag.
    Key(Qt::Key_Escape);  // Cancel: the row as it was
    EXPECT_EQ(RowCells(1), (std::vector<std::string>{" 1", "BIRTH", "5", "N", "04-12-1900", "",
                                                     "Boston", "Birth"}));
    EXPECT_EQ(Captions()[0], "Change");
}

TEST_F(frmJQVWEvntTest, AfterTheNotesEditorTheCommentsColumnShowsTheEventsComments) {
    StartWith(testing::EventEditorFamily());
    // A stand-in notes editor: it records what it is asked and gives the event one note line.
    WindowRequest asked;
    // Registered under the notes editor's name before the events editor opens, so that Comments
    // sends its request here and the test can look at it.
    RegisterWindow("frmJQVWNote", {.Show = nullptr,
                                   .Unload = [] { return true; },
                                   .Flag = forms::Note,
                                   .Open = [&asked](const WindowRequest& r) { asked = r; }});
    OpenEvents("1");
    ClickCell(1, ec::Code);
    ASSERT_TRUE(V().cmdButton->CMDButton(4)->isEnabled());
    Button(4);  // Comments
    EXPECT_EQ(asked.OwnerKind, kOwnerEvent);
    EXPECT_EQ(asked.OwnerId, GridRecords()[0]);
    // The birth has no comments yet, so the request carries a head of 0 along with the event as
    // owner.
    EXPECT_EQ(asked.Head, 0);

    EnsureOpen();
    const RecordNumber note = StoredEvent(GridRecords()[1]).CommentsHead;
    // Read after the baptism, so that the birth is the store's current record when it is written
    // back; WriteMiscRecord takes no record number.
    EventRecord birth = StoredEvent(GridRecords()[0]);
    birth.CommentsHead = note;  // (shared with the baptism only for this check)
    Store().CurrentEvent = birth;
    WriteMiscRecord();
    QEvent activate(QEvent::WindowActivate);
    // Stands for the return from the notes window. On activation the editor reads the event's
    // comments head from the file again, updates the cell and the row, and sets CommentsPending to
    // 0.
    QApplication::sendEvent(&V(), &activate);
    EXPECT_EQ(Cell(1, ec::Comments), "Y");
    EXPECT_EQ(V().Editor.Rows[1].Info.CommentsHead, note);
    EXPECT_EQ(V().Editor.CommentsPending, 0);

    // Asks for the comments once more, so that the next activation looks at the event again, this
    // time with its head cleared.
    Button(4);
    birth.CommentsHead = 0;
    EnsureOpen();
    // Makes the birth the current record again before the changed copy is put in its place and
    // written.
    ASSERT_TRUE(ReadMiscRecord(GridRecords()[0]));
    Store().CurrentEvent = birth;
    WriteMiscRecord();
    QApplication::sendEvent(&V(), &activate);
    EXPECT_EQ(Cell(1, ec::Comments), "N");
}

TEST_F(frmJQVWEvntTest, EveryCodeOfTheListShowsWholeInTheEventColumn) {
    testing::TestFamilyFile family = testing::EventEditorFamily();
    // Index 1 is the person with the id 2, who has no events in the family as built. The long
    // codes must be in place before StartWith writes the file.
    family.Persons[1].Events = {{.Code = "GRADUATE", .Year = 1925},
                                {.Code = "MARRCONT", .Year = 1928},
                                {.Code = "BARMITZV", .Year = 1918}};
    StartWith(family);
    frmJQVWEvnt& v = OpenEvents("2");
    EventGrid& grid = Grid();
    // The room a cell gives its text: the column less the grid line and the style's margins.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    // The width available to the text: one pixel goes to the grid line and a margin to each side.
    const int room = grid.columnWidth(ec::Code) - 1 - 2 * margin;
    const QFontMetrics metrics(grid.font());
    ASSERT_GT(v.EventLIST->count(), 0);
    for (int i = 0; i < v.EventLIST->count(); ++i) {
        // Measures the listed codes in the grid's own font, not just the three codes that this
        // person has.
        const QString code = v.EventLIST->itemText(i);
        EXPECT_LE(metrics.horizontalAdvance(code), room) << code.toStdString();
    }
    EXPECT_EQ(Cell(1, ec::Code), "GRADUATE");
    // The description column gives up what the event column took: the columns still fit the
    // grid beside its scroll bar.
    int columns = 0;
    for (int column = 0; column < ec::Count; ++column)
        columns += grid.columnWidth(column);
    EXPECT_LE(columns, grid.viewport()->width());
    // What the event column gained over its 1000 twips must be what the description column lost
    // from its 3060, so the sum of the two stays the same.
    const int widened = grid.columnWidth(ec::Code) - TwipsToPixels(1000);
    EXPECT_GT(widened, 0);
    EXPECT_EQ(grid.columnWidth(ec::Description), TwipsToPixels(3060) - widened);
    EXPECT_EQ(grid.columnWidth(ec::Date), TwipsToPixels(1100)) << "the others keep their widths";
    EXPECT_EQ(grid.columnWidth(ec::Place), TwipsToPixels(4400));
    testing::SaveScreenshot(v, "frmJQVWEvnt-long-codes");

    // The code list over the column shows its longest code whole too.
    ClickCell(1, ec::Code);
    Button(0);  // Change
    // The list is measured only once it is shown, as its place and width are of use only while it
    // lies over the column.
    ASSERT_TRUE(v.EventLIST->isVisible());
    EXPECT_GE(v.EventLIST->width(), v.EventLIST->sizeHint().width());
    // It covers the event column only: the IMP column beside it stays in view.
    EXPECT_LE(v.EventLIST->geometry().right(), grid.ColumnLeft(ec::Importance));
    EXPECT_EQ(v.EventLIST->currentText(), "GRADUATE");
    testing::SaveScreenshot(v, "frmJQVWEvnt-long-codes-edit");
    Key(Qt::Key_Escape);
}

TEST_F(frmJQVWEvntTest, ClosingTheMainWindowUnloadsTheEventsEditorFirst) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("1");
    ClickCell(2, ec::Code);
    // The row is left in editing, so the main window has to close over an unfinished change.
    Button(0);  // Change, left open
    main_->close();
    EXPECT_EQ(frmJQVWEvnt::Loaded(), nullptr);
    EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
    EXPECT_FALSE(FormIsOpen(forms::Evnt));
    // The family file is closed by now, so the links can be checked directly, without the helper
    // that closes it first.
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST"));
}

TEST_F(frmJQVWEvntTest, ABirthEventCompletesAMissingBirthDateForDisplayOnly) {
    StartWith(testing::EventEditorFamily());
    OpenEvents("3");
    // The blanks give each text its full width, 11 characters for the date and 22 for the place,
    // and FormatVitalEvents writes into the strings it is given.
    std::string birthDate(11, ' ');
    std::string birthPlace(22, ' ');
    std::string none;
    // Called for its read: the person it leaves in the store is the one whose events are formatted
    // next.
    StoredPerson(3);
    FormatVitalEvents(birthDate, birthPlace, none, none, none);
    EXPECT_EQ(birthDate.substr(0, 10), "03-10-1926");
    EXPECT_EQ(RTrim(birthPlace), "Quincy");
    Button(0);  // Change and save: the person record is written for its events head
    Button(2);
    const PersonRecord ann = StoredPerson(3);
    // The date from the birth event was filled in for display, and writing the person record must
    // not carry it into the stored birth fields.
    EXPECT_EQ(ann.BirthYear, 0) << "the record keeps its own dates";
    EXPECT_EQ(ann.BirthMonthDay, 0);
    ExpectChainFollowsGrid();
}

}  // namespace
}  // namespace jqv
