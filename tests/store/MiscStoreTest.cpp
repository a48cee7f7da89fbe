// Misc records: blank bodies by type, the buffers and place texts that reads fill, the free
// chain and the writer's checks.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

// Each test starts with one person and no misc records, the file open for writing, so the first
// allocation gets number 1. The tests work through the store's shared buffers: the prefix names
// the type and number, and the buffer of that type holds the body that is written or read.
class MiscStoreTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build({.Persons = {{.Surname = "A"}}});
        Open(Quietly(FamilyFileMode::Write));
    }
    // Number 0 asks the store for a new record of the type in the prefix; the number it was given
    // comes back in that same prefix.
    RecordNumber Allocate(std::uint8_t type) {
        Store().CurrentMiscPrefix.RecordType = type;
        ReadMiscRecordOrKeep(0);  // an unknown type is allocated, then fails to read
        return Store().CurrentMiscPrefix.OwnNumber;
    }
    // Reads the file rather than the store's buffers. Decoding turns a stored number into a byte
    // offset: 2 gives 100, and the negative -32767 stands for record 32768.
    std::string Record(RecordNumber n) const {
        return Dataset("OTH").substr(static_cast<std::size_t>(DecodeRecordNumber(n, 50)), 50);
    }
    const DatasetHeader& Header() const { return Store().MiscHeader; }
};

// A blank record of 50 bytes is the type, the number in two bytes, a run of zeros, then spaces for
// the texts. Type 'F' has 9 zeros and so 47 - 9 = 38 spaces, the width of a note text.
TEST_F(MiscStoreTest, NewRecordsGetTheBlankBodyOfTheirType) {
    struct Case {
        std::uint8_t type;
        std::size_t zeros;
    } cases[] = {{3, 23}, {4, 3},  {5, 9},   {6, 16}, {11, 16}, {7, 17},
                 {8, 17}, {9, 17}, {10, 17}, {12, 6}, {'F', 9}};
    for (const Case& c : cases) {
        const RecordNumber n = Allocate(c.type);
        EXPECT_EQ(state().LastStatus, -1) << int{c.type};
        const std::string record = Record(n);
        EXPECT_EQ(static_cast<unsigned char>(record[0]), c.type);
        // The high byte can be written as 0 because the few records made here have numbers far
        // below 256.
        EXPECT_EQ(record.substr(1, 2), std::string(1, static_cast<char>(n)) + '\0');
        EXPECT_EQ(record.substr(3, c.zeros), std::string(c.zeros, '\0')) << int{c.type};
        EXPECT_EQ(record.substr(3 + c.zeros), std::string(47 - c.zeros, ' ')) << int{c.type};
    }
}

TEST_F(MiscStoreTest, AnUnknownTypeIsAllocatedButReadsAsAFailure) {
    const RecordNumber n = Allocate(20);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(state().MessageVars.MVAR, "20");
    // Bytes 3 to 19 are the item header, which is blank even for a type the store doesn't know.
    EXPECT_EQ(Record(n).substr(3, 17), std::string(17, '\0'));
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(MiscStoreTest, PlacePairFillsThePlaceTextsOfItsOwner) {
    StoreState& store = Store();
    for (std::uint8_t owner : {kOwnerPerson, kOwnerFamily}) {
        const RecordNumber n = Allocate(kPlacePairType);
        store.CurrentPlacePair.OwnerKind = owner;
        store.CurrentPlacePair.FirstPlace = Fit("Here", 22);
        store.CurrentPlacePair.SecondPlace = Fit("There", 22);
        WriteMiscRecord();
        // Cleared after the write, so that a text found below must come from the read. The pair
        // stores 22 characters for each place, while the place texts are padded to 41.
        store.BirthPlaceText = store.DeathPlaceText = store.MarriagePlaceText = store.EndPlaceText =
            "";
        ASSERT_TRUE(ReadMiscRecord(n));
        ASSERT_EQ(state().LastStatus, -1);
        const bool person = owner == kOwnerPerson;
        EXPECT_EQ(store.BirthPlaceText, person ? Fit("Here", 41) : "");
        EXPECT_EQ(store.DeathPlaceText, person ? Fit("There", 41) : "");
        EXPECT_EQ(store.MarriagePlaceText, person ? "" : Fit("Here", 41));
        EXPECT_EQ(store.EndPlaceText, person ? "" : Fit("There", 41));
    }
}

// A long place record holds a single text, and its place code decides which of the place texts the
// read fills.
TEST_F(MiscStoreTest, LongPlaceFillsTheTextOfItsCode) {
    StoreState& store = Store();
    const RecordNumber n = Allocate(kLongPlaceType);
    store.CurrentLongPlace.PlaceCode = kEndPlaceCode;
    store.CurrentLongPlace.PlaceText = Fit("Far away", 41);
    WriteMiscRecord();
    store.EndPlaceText.clear();
    ASSERT_TRUE(ReadMiscRecord(n));
    EXPECT_EQ(store.EndPlaceText, Fit("Far away", 41));
}

TEST_F(MiscStoreTest, OlderTypeCharacterReadsButIsNotWritten) {
    StoreState& store = Store();
    const RecordNumber n = Allocate(kNoteLineType);
    store.CurrentNoteLine.Text = Fit("an old note", 38);
    WriteMiscRecord();
    // Overwrites the type byte, the first of the record, with the older character; the file is
    // then reopened before reading.
    Patch("OTH", static_cast<std::size_t>(n) * 50, "F");
    CloseFamilyFile();
    Open(Quietly(FamilyFileMode::Write));
    store.CurrentNoteLine = NoteLineRecord{};
    ASSERT_TRUE(ReadMiscRecord(n));
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(store.CurrentNoteLine.Text, Fit("an old note", 38));
    // The read leaves the older character in the prefix, so this write is refused until the
    // current type is put there.
    WriteMiscRecord();
    EXPECT_EQ(state().LastStatus, 0);
    store.CurrentMiscPrefix.RecordType = kNoteLineType;
    WriteMiscRecord();
    EXPECT_EQ(state().LastStatus, -1);
}

TEST_F(MiscStoreTest, ItemsReadIntoTheirDataBuffers) {
    StoreState& store = Store();
    const RecordNumber n = Allocate(kMilitaryType);
    store.CurrentMiscItem.Date1Year = 1944;
    store.CurrentMilitary.Service = Fit("Navy", 22);
    WriteMiscRecord();
    // An item is spread over two buffers, the common header and the data of its type; both are
    // emptied to show that the read fills both.
    store.CurrentMiscItem = MiscItemHeader{};
    store.CurrentMilitary = MilitaryData{};
    ASSERT_TRUE(ReadMiscRecord(n));
    EXPECT_EQ(store.CurrentMiscItem.Date1Year, 1944);
    EXPECT_EQ(store.CurrentMilitary.Service, Fit("Navy", 22));
}

TEST_F(MiscStoreTest, FreedRecordsAreReusedLastFreedFirst) {
    const RecordNumber a = Allocate(kEventType);
    const RecordNumber b = Allocate(kEventType);
    const RecordNumber c = Allocate(kEventType);
    FreeMiscRecord(a);
    FreeMiscRecord(c);
    EXPECT_EQ(Header().FreeChainHead, c);
    EXPECT_EQ(Header().FreeCount, 2);
    EXPECT_EQ(static_cast<unsigned char>(Record(c)[0]), 255);
    EXPECT_EQ(Record(c).substr(6, 2), std::string(1, static_cast<char>(a)) + '\0');
    // An arbitrary status, to show that freeing a record already free returns without touching it.
    // Linking c in again would make it lead to itself.
    state().LastStatus = 7;
    FreeMiscRecord(c);
    EXPECT_EQ(state().LastStatus, 7);
    EXPECT_EQ(Allocate(kFamilyType), c);
    EXPECT_EQ(Allocate(kFamilyType), a);
    // With a, b and c as 1, 2 and 3, the free chain gives back 3 and then 1; once it is empty the
    // next record is appended as 4.
    EXPECT_EQ(Allocate(kFamilyType), b + 2);
    EXPECT_EQ(Header().FreeCount, 0);
}

TEST_F(MiscStoreTest, EachAllocationLeavesTheHeaderOnDiskAsItStandsInMemory) {
    for (const std::uint8_t type : {kEventType, kPlacePairType, kLongPlaceType}) {
        Allocate(type);
        EXPECT_EQ(Dataset("OTH").substr(0, kDatasetHeaderSize), EncodeDatasetHeader(Header()));
    }
    // The three allocations above were appended; this one takes record 2 from the free chain, the
    // other way the header changes.
    FreeMiscRecord(2);
    Allocate(kFamilyType);
    EXPECT_EQ(Dataset("OTH").substr(0, kDatasetHeaderSize), EncodeDatasetHeader(Header()));
}

TEST_F(MiscStoreTest, AFreeRecordWritesItsPrefixAndItemHeaderOnly) {
    StoreState& store = Store();
    const RecordNumber n = Allocate(kNoteLineType);
    store.CurrentNoteLine.Text = Fit("kept", kNoteTextWidth);
    WriteMiscRecord();
    const std::string before = Record(n);
    store.CurrentMiscPrefix.RecordType = kFreeRecordType;
    store.CurrentMiscItem = MiscItemHeader{.Next = 7};
    WriteMiscRecord();
    const std::string after = Record(n);
    EXPECT_EQ(static_cast<unsigned char>(after[0]), 255);
    // The length is given because the text contains a zero byte, which would otherwise end it.
    EXPECT_EQ(after.substr(6, 2), std::string("\x07\0", 2));
    EXPECT_EQ(after.substr(20), before.substr(20));
}

TEST_F(MiscStoreTest, FreeCountWithoutAHeadAppends) {
    // The same rule as the address dataset's: a damaged count blocks no allocation.
    Allocate(kEventType);
    // Nothing was freed, so the chain head is still 0 and contradicts this count.
    Store().MiscHeader.FreeCount = 1;
    EXPECT_EQ(Allocate(kEventType), 2);
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Header().HighestRecord, 2);
    EXPECT_EQ(Header().FreeCount, 1);
}

TEST_F(MiscStoreTest, WriterRefusesBadNumbersAndTypes) {
    StoreState& store = Store();
    Allocate(kEventType);
    const std::string before = Dataset("OTH");
    // The pairs are number then type: 2 is above the highest record and 0 is no record, while the
    // last three have a valid number with a type that can't be written.
    for (auto [number, type] :
         {std::pair<RecordNumber, std::uint8_t>{2, 6}, {0, 6}, {1, 2}, {1, 13}, {1, '3'}}) {
        store.CurrentMiscPrefix = MiscRecordPrefix{type, number};
        WriteMiscRecord();
        EXPECT_EQ(state().LastStatus, 0);
    }
    EXPECT_EQ(Dataset("OTH"), before);
    Ui().Answer(13);
    EXPECT_FALSE(ReadMiscRecord(2));
    // One code in all: the refused writes show no message, unlike the read past the highest
    // record.
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM054"});
}

TEST_F(MiscStoreTest, RecordNumbersAbove32767WorkLikeAnyOther) {
    StoreState& store = Store();
    store.MiscHeader.HighestRecord = 32767;
    const RecordNumber n = Allocate(kEventType);
    // Numbers above 32767 are stored less 65535, so record 32768 becomes -32767 and not -32768.
    EXPECT_EQ(n, -32767);
    store.CurrentEvent.Year = 1888;
    WriteMiscRecord();
    store.CurrentEvent = EventRecord{};
    ASSERT_TRUE(ReadMiscRecord(n));
    EXPECT_EQ(store.CurrentEvent.Year, 1888);
    FreeMiscRecord(n);
    EXPECT_EQ(Header().FreeChainHead, -32767);
    EXPECT_EQ(Allocate(kNoteLineType), -32767);

    // Record 65533 is stored as -2. The next, 65534, is -1 and the last one possible, as 65535
    // would become 0, the number that asks for a new record.
    store.MiscHeader.HighestRecord = EncodeRecordNumber(65533, 1);
    EXPECT_EQ(Allocate(kNoteLineType), -1);
    EXPECT_TRUE(ReadMiscRecord(-1));
    EXPECT_EQ(state().LastStatus, -1);
    Allocate(kNoteLineType);
    EXPECT_EQ(state().LastStatus, 0);
}

}  // namespace
}  // namespace jqv
