// The record side of the events editor on damaged and unusual family files: given the file and
// the rows, the datasets hold this afterwards, and no damaged link frees or overwrites a record
// of another kind.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "entry/EventEditing.h"
#include "entry/EventEditorFamily.h"
#include "platform/Text.h"
#include "store/FamilyFileLinks.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

namespace ec = eventcolumn;
using Records = std::vector<RecordNumber>;

// Opens the events family for writing and keeps one editor state for the test. The helpers read
// through the store's shared buffers, so a call to Chain or StoredEvent replaces the current
// person or misc record.
class EventEditingTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build(testing::EventEditorFamily());
        Open(Quietly(FamilyFileMode::Write));
    }

    Records Chain(std::int16_t owner) {
        Records records;
        EXPECT_TRUE(ReadPersonRecord(owner));
        // The limit of 50 ends the walk on a chain that a test has bent into a loop.
        for (RecordNumber next = Store().CurrentPerson.EventsHead;
             next != 0 && records.size() < 50;) {
            records.push_back(next);
            EXPECT_TRUE(ReadMiscRecord(next));
            next = Store().CurrentEvent.Next;
        }
        return records;
    }
    // Hands back a copy, which stays valid when a later read refills the event buffer.
    EventRecord StoredEvent(RecordNumber record) {
        EXPECT_TRUE(ReadMiscRecord(record));
        return Store().CurrentEvent;
    }
    // Closes the file, patches a link of a misc record's body and opens it again.
    void PatchMiscLink(RecordNumber record, std::size_t bodyOffset, RecordNumber value) {
        // The bytes are changed with the file closed, so the reopened store reads the damage.
        // Record n starts at n times the record size, and the body offset counts from the end of
        // the record's prefix.
        CloseFamilyFile();
        PatchInt16(
            "OTH",
            static_cast<std::size_t>(record) * kMiscRecordSize + kMiscPrefixSize + bodyOffset,
            value);
        Open(Quietly(FamilyFileMode::Write));
    }
    // Takes the person and misc datasets together, so that a comparison notices a write to either
    // one.
    std::string Bytes() {
        CloseFamilyFile();
        std::string bytes = Dataset("NAM") + Dataset("OTH");
        Open(Quietly(FamilyFileMode::Write));
        return bytes;
    }
    void Reopen() {
        CloseFamilyFile();
        Open(Quietly(FamilyFileMode::Write));
    }

    EventsEditorState editor;
};

// Byte offsets inside an event's body, without the record prefix, which PatchMiscLink adds itself.
constexpr std::size_t kNextOffset = 3;
constexpr std::size_t kLongPlaceOffset = 9;

TEST_F(EventEditingTest, WithoutTheEventsTableEveryCodeIsNotInTheTable) {
    for (TableDirectoryEntry& table : state().Tables.SystemTableDirectory) {
        // The directory names are eight characters wide. Renaming the entry in memory hides the
        // table from the lookup without touching the family file.
        if (table.Name == "EVENTS  ") table.Name = "NOEVENTS";
    }
    // Rows are numbered from 1, so the loop below runs up to and including RowCount.
    ASSERT_TRUE(OpenEventRows(editor, Chain(1).front(), kOwnerPerson, 1));
    EXPECT_TRUE(EventListCodes(editor).empty());
    for (int row = 1; row <= editor.RowCount(); ++row)
        EXPECT_EQ(editor.Rows[row].Cells[ec::Description], "Event is Not in Table") << row;
}

TEST_F(EventEditingTest, ACodeNotInTheTableReadsExactlyNotInTable) {
    const Records chain = Chain(1);
    CloseFamilyFile();
    // The code stands 17 bytes into the body and is padded to its eight characters, so nothing of
    // CENSUS is left behind. The third event of the chain becomes row 3.
    Patch("OTH", static_cast<std::size_t>(chain[2]) * kMiscRecordSize + kMiscPrefixSize + 17,
          "NOSUCH  ");
    Open(Quietly(FamilyFileMode::Write));
    ASSERT_TRUE(OpenEventRows(editor, chain[0], kOwnerPerson, 1));
    EXPECT_EQ(editor.Rows[3].Cells[ec::Code], "NOSUCH") << "the event keeps its code";
    EXPECT_EQ(editor.Rows[3].Cells[ec::Description], "Event is Not in Table");
    EXPECT_EQ(RowTextOf(editor, 3).Slot(ec::Description), Fit("Event is Not in Table", 36));
}

TEST_F(EventEditingTest, AChainThatComesBackOrLeavesTheEventsEndsAfterAMessage) {
    const Records chain = Chain(1);
    // The fourth event now leads back to the second. The walk keeps the four events it has met and
    // stops with a message instead of listing the second again.
    PatchMiscLink(chain[3], kNextOffset, chain[1]);
    Ui().AnswerEnter();
    ASSERT_TRUE(OpenEventRows(editor, chain[0], kOwnerPerson, 1));
    EXPECT_EQ(editor.RowCount(), 4);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM098"}));
    EXPECT_NE(Ui().Shown().back().text.find("Bad Return Code"), std::string::npos);

    // The second event's next link names its comment line.
    PatchMiscLink(chain[1], kNextOffset, StoredEvent(chain[1]).CommentsHead);
    // Forgets the first message, so the comparison of codes below sees just the one from the
    // second damage.
    Ui().Clear();
    Ui().AnswerEnter();
    ASSERT_TRUE(OpenEventRows(editor, chain[0], kOwnerPerson, 1));
    // The walk ends at the second event, before it could reach the loop that is still stored
    // further on.
    EXPECT_EQ(editor.RowCount(), 2);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM098"}));
}

TEST_F(EventEditingTest, AMoveStopsBeforeWritingWhenARecordCannotBeRead) {
    const Records chain = Chain(1);
    ASSERT_TRUE(OpenEventRows(editor, chain[0], kOwnerPerson, 1));
    // The row below stands for a comment line (a damaged file under the open editor).
    editor.Rows[3].Info.Record = StoredEvent(chain[1]).CommentsHead;
    // Closing and reopening the file for the bytes leaves the editor's rows alone, so the bad
    // record number in row 3 survives.
    const std::string before = Bytes();
    // Down from 2 and 3, up from 3 and 4: each reads the damaged row.
    for (const auto& [row, up] :
         {std::pair{2, false}, std::pair{3, false}, std::pair{3, true}, std::pair{4, true}}) {
        editor.CurrentRow = static_cast<std::int16_t>(row);
        Ui().AnswerEnter();
        if (up) {
            MoveEventUP(editor);
        } else {
            MoveEventDOWN(editor);
        }
        EXPECT_EQ(Ui().ShownCodes().back(), "XXXXM098") << row;
        EXPECT_EQ(Bytes(), before) << row;
        // A refused move also leaves the selection where it was, so the screen and the file still
        // agree.
        EXPECT_EQ(editor.CurrentRow, row) << row;
    }
}

TEST_F(EventEditingTest, DeleteFreesOnlyALongPlaceThatIsOne) {
    const Records chain = Chain(1);
    const RecordNumber line = StoredEvent(chain[1]).CommentsHead;
    // The census's long place link names the baptism's first comment line.
    PatchMiscLink(chain[2], kLongPlaceOffset, line);
    ASSERT_TRUE(OpenEventRows(editor, chain[0], kOwnerPerson, 1));
    editor.CurrentRow = 3;
    // One yes confirms the delete of the census in row 3.
    Ui().Answer('Y');
    EXPECT_EQ(DeleteEventREC(editor), EventDelete::Deleted);
    ASSERT_TRUE(ReadMiscRecord(line));
    // The comment line belongs to the baptism. Freeing it by way of the census's wrong link would
    // leave the baptism pointing at a free record.
    EXPECT_EQ(Store().CurrentMiscPrefix.RecordType, kNoteLineType) << "not freed";
    EXPECT_EQ(Chain(1), (Records{chain[0], chain[1], chain[3]}));
    CloseFamilyFile();
    // The wrong link went away with the census, so the full check of the links passes again.
    EXPECT_TRUE(testing::FamilyFileLinksAgree(Folder(), "TEST"));
}

TEST_F(EventEditingTest, ImportanceIsItsNumberOrZero) {
    // Person 2 has no events, so the open returns false, but the state can still take a first row
    // by typing.
    ASSERT_FALSE(OpenEventRows(editor, 0, kOwnerPerson, 2));
    editor.KeyEntryArmed = -1;
    // The second pass types a blank over the 9 saved by the first, in the same row, and the stored
    // value has to fall back to 0.
    for (const auto& [typed, stored] : {std::pair{'9', 9}, std::pair{' ', 0}}) {
        editor.CurrentColumn = ec::Importance;
        EventKeyPress(editor, typed);
        ASSERT_TRUE(SaveEventREC(editor)) << typed;
        EXPECT_EQ(StoredEvent(Chain(2).at(0)).Importance, stored) << typed;
    }
    EXPECT_EQ(Chain(2).size(), 1u) << "the second save changed the saved row";
}

TEST_F(EventEditingTest, ASavedNewRowIsRestoredByACancelledChange) {
    ASSERT_TRUE(OpenEventRows(editor, Chain(1).front(), kOwnerPerson, 1));
    editor.CurrentRow = 2;
    // The new row takes position 2 and pushes the events below it down by one.
    NewEventRow(editor);
    editor.KeyEntryArmed = -1;
    ChooseEventCode(editor, "WILL");
    ASSERT_TRUE(SaveEventREC(editor));
    // With NewRow back at 0 the row counts as stored, so the later cancel restores its texts
    // instead of removing it, and the row count stays 5.
    EXPECT_EQ(editor.NewRow, 0);
    EXPECT_EQ(Chain(1).size(), 5u);
    ChangeEventRow(editor);
    editor.CurrentColumn = ec::Place;
    EventKeyPress(editor, 'X');
    EXPECT_TRUE(CancelEventRow(editor));
    EXPECT_EQ(editor.RowCount(), 5);
    EXPECT_EQ(editor.Rows[2].Cells[ec::Code], "WILL");
    // The X typed into the place is gone, back to the empty text that was saved.
    EXPECT_EQ(editor.Rows[2].Cells[ec::Place], "");
    EXPECT_EQ(editor.Rows[2].Info.EditedFlag, -1) << "the cancelled typing stays counted";
}

TEST_F(EventEditingTest, AFamilyFileThatIsClosedReportsItself) {
    CloseFamilyFile();
    // A status of 0 stands for a failed read and -1 for success; ShowReadError decides by it
    // whether there is anything to show.
    state().LastStatus = 0;
    Ui().AnswerEnter();
    ShowReadError();
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM098"}));
    EXPECT_NE(Ui().Shown().back().text.find("Family File not Open"), std::string::npos);
    state().LastStatus = -1;
    ShowReadError();
    EXPECT_EQ(Ui().ShownCodes().size(), 1u) << "nothing after a success";
}

}  // namespace
}  // namespace jqv
