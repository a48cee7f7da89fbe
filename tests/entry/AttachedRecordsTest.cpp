// The record side of the notes, address and misc records editors on damaged chains: every walk
// is bounded and stops at a record of another kind with the store's message, and a cascade frees
// only the kinds it expects. Also the turning of stored note texts into shown ones and back.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "entry/AddressEditing.h"
#include "entry/AttachedRecords.h"
#include "entry/AttachedRecordsFamily.h"
#include "entry/MiscEditing.h"
#include "entry/NoteEditing.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

class AttachedRecordsTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build(testing::AttachedRecordsFamily(false));
        Open(Quietly(FamilyFileMode::Write));
        EXPECT_TRUE(ReadPersonRecord(1));
        john = Store().CurrentPerson;
    }
    // Sets the next link of a note line, an address or a misc item as stored.
    void LinkNoteLine(RecordNumber line, RecordNumber next) {
        EXPECT_TRUE(ReadMiscRecord(line));
        Store().CurrentNoteLine.Next = next;
        WriteMiscRecord();
    }
    void LinkAddress(RecordNumber address, RecordNumber next) {
        EXPECT_TRUE(ReadAddressRecord(address));
        Store().CurrentAddressPrefix.Next = next;
        WriteAddressRecord();
    }
    PersonRecord john;
};

TEST(NoteTexts, BreaksBecomeLinesAndBack) {
    const struct {
        std::string stored;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"ABC\\D", "ABC\r\nD"},
        {"A\\\\B   ", "A\r\n\r\nB"},
        {"trailing   \\", "trailing   \r\n"},
        {"A" + std::string(40, ' ') + "B", "A" + std::string(40, ' ') + "B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShownNoteText(c.stored), c.shown) << c.stored;
        EXPECT_EQ(StoredNoteText(c.shown), RTrim(c.stored)) << c.stored;
    }
    EXPECT_EQ(NoteLinesOf(0), 0);
    EXPECT_EQ(NoteLinesOf(38), 1);
    EXPECT_EQ(NoteLinesOf(39), 2);
}

TEST_F(AttachedRecordsTest, ANoteWalkStopsAtALoop) {
    LoadedNote note;
    ASSERT_TRUE(LoadNote(john.NotesHead, note));
    EXPECT_EQ(note.Shown, "Born at home");
    LinkNoteLine(john.NotesHead, john.NotesHead);
    Ui().AnswerEnter();
    EXPECT_FALSE(LoadNote(john.NotesHead, note));
    EXPECT_EQ(Ui().ShownCodes().back(), "XXXXM057");
}

TEST_F(AttachedRecordsTest, ANoteWalkStopsAtAnotherKind) {
    // The line links to the education record: the load stops with the store's message, and
    // the free stops before the education record.
    LinkNoteLine(john.NotesHead, john.EducationHead);
    LoadedNote note;
    Ui().AnswerEnter();
    EXPECT_FALSE(LoadNote(john.NotesHead, note));
    EXPECT_EQ(Ui().ShownCodes().back(), "XXXXM057");
    Ui().AnswerEnter();
    EXPECT_FALSE(FreeNoteLines(john.NotesHead));
    ASSERT_TRUE(ReadMiscRecord(john.EducationHead));
    EXPECT_EQ(MiscRecordKind(Store().CurrentMiscPrefix.RecordType), kEducationType);
}

TEST_F(AttachedRecordsTest, AddressAndItemWalksAreBounded) {
    // The oldest address links back to the newest: the chain is read once round.
    AddressEditorState addresses;
    ASSERT_TRUE(OpenAddressChain(addresses, john.AddressHead, kOwnerPerson, 1));
    const std::vector<RecordNumber> chain = addresses.Chain.List;
    ASSERT_EQ(chain.size(), 3u);
    LinkAddress(chain.back(), chain.front());
    ASSERT_TRUE(OpenAddressChain(addresses, john.AddressHead, kOwnerPerson, 1));
    EXPECT_LE(addresses.Chain.Count(), DecodeRecordNumber(Store().AddressHeader.HighestRecord));

    // An education record that links to a family: the list holds what came before it.
    ASSERT_TRUE(ReadMiscRecord(john.EducationHead));
    const RecordNumber school = Store().CurrentMiscItem.Next;
    ASSERT_TRUE(ReadMiscRecord(school));
    Store().CurrentMiscItem.Next = john.FirstFamily;
    WriteMiscRecord();
    Ui().AnswerEnter();
    MiscEditorState items;
    ASSERT_TRUE(OpenMiscChain(items, john.EducationHead, 1, kEducationType));
    EXPECT_EQ(items.Chain.List, (std::vector<RecordNumber>{john.EducationHead, school}));
    EXPECT_EQ(Ui().ShownCodes().back(), "XXXXM057");
}

TEST_F(AttachedRecordsTest, AnAddressCascadeFreesOnlyAddressesAndNoteLines) {
    ASSERT_TRUE(ReadMiscRecord(john.EducationHead));
    const RecordNumber hall = Store().CurrentMiscItem.AddressHead;
    // The hall's notes head names the person's first family instead of a note line.
    ASSERT_TRUE(ReadAddressRecord(hall));
    Store().CurrentAddressPrefix.NotesHead = john.FirstFamily;
    WriteAddressRecord();
    const std::int16_t freeBefore = Store().MiscHeader.FreeCount;
    Ui().AnswerEnter();
    EXPECT_FALSE(FreeAddressChain(hall));
    EXPECT_EQ(Store().MiscHeader.FreeCount, freeBefore);
    ASSERT_TRUE(ReadAddressRecord(hall));
    EXPECT_EQ(Store().CurrentAddressPrefix.RecordType, kAddressRecordType) << "not freed";
}

}  // namespace
}  // namespace jqv
