// Reading, appending and writing persons, with the change tracking of the status byte and the
// name header's counters.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

// Two persons, open for writing. The change bits and counters are set to 0 on disk before the file
// is opened, so that the tests can state exact values after each write. A person record takes 100
// bytes, and the header fills the place of record 0.
class PersonStoreTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build({.Persons = {{.Surname = "SMITH", .GivenNames = "John"}, {.Surname = "BROWN"}}});
        // Start from persons whose change bits are clear and counters at 0.
        for (std::size_t id : {1, 2})
            Patch("NAM", id * 100 + 34, std::string(1, '\0'));
        PatchInt16("NAM", 19, 0);
        PatchInt16("NAM", 21, 0);
        Open(Quietly(FamilyFileMode::Write));
    }
    const NameDatasetHeader& Header() const { return Store().NameHeader; }
};

TEST_F(PersonStoreTest, ReadFillsTheCurrentPerson) {
    ASSERT_TRUE(ReadPersonRecord(1));
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Store().CurrentPerson.Surname, "SMITH               ");
    EXPECT_EQ(Store().CurrentPerson.OwnId, 1);
}

TEST_F(PersonStoreTest, ReadOutOfRangeShowsTheIdAndKeepsTheBuffer) {
    ASSERT_TRUE(ReadPersonRecord(2));
    // With two persons, 0 lies below the range and 3 just above it; -1 stands for record 65534,
    // which is how the message shows it. Each failed read needs a key to dismiss its message.
    for (RecordNumber id : {0, 3, -1}) {
        Ui().Answer(13);
        EXPECT_FALSE(ReadPersonRecord(id));
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_EQ(Ui().Shown().back().code, "XXXXM050");
        EXPECT_EQ(state().MessageVars.MVAR, id == -1 ? "65534" : std::to_string(id));
        EXPECT_EQ(Store().CurrentPerson.OwnId, 2);
    }
}

TEST_F(PersonStoreTest, ReadsInPlaceLeaveTheLastPersonReadInTheBuffer) {
    ASSERT_TRUE(ReadPersonRecord(1));
    {
        // Reads through this object don't touch the current person; when it goes out of scope, the
        // last person read is put there.
        PersonReadsInPlace reads;
        PersonScratch room;
        // Reading into a room of its own keeps this view valid through the later reads.
        const std::optional<PersonRecordView> first = reads.Read(2, room);
        ASSERT_TRUE(first.has_value());
        ASSERT_EQ(reads.Read(1).value().OwnId(), 1);
        Ui().Answer(13);
        EXPECT_FALSE(reads.Read(3).has_value());
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_EQ(Ui().Shown().back().code, "XXXXM050");
        // The kept room still shows its person; the buffer is left alone until the reads end.
        EXPECT_EQ(first->OwnId(), 2);
        EXPECT_EQ(first->Surname(), "BROWN               ");
        EXPECT_EQ(Store().CurrentPerson.OwnId, 1);
        // The last read before the scope ends, so person 2 must replace person 1 in the buffer.
        ASSERT_TRUE(reads.Read(2).has_value());
    }
    EXPECT_EQ(Store().CurrentPerson.OwnId, 2);
    EXPECT_EQ(Store().CurrentPerson.Surname, "BROWN               ");
}

// A closed file gives the same failure status as a bad id, but no message to answer.
TEST_F(PersonStoreTest, ReadWhileClosedFailsSilently) {
    CloseFamilyFile();
    EXPECT_FALSE(ReadPersonRecord(1));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());
}

// Bit 0x40 marks a change to the person's own data and 0x20 one to linked data. A counter rises
// when a person first gets the bit it counts: in the fourth step person 2 goes from 0x20 to 0x60,
// so the own count rises to 2, while the other stays at 2 because that person is already in it.
TEST_F(PersonStoreTest, ChangeTrackingOfOwnAndLinkedWrites) {
    struct Step {
        RecordNumber id;
        bool linksPending;
        std::uint8_t status;  // the person's status byte afterwards
        std::int16_t own;     // the header's counters afterwards
        std::int16_t any;
    } steps[] = {
        {1, false, 0x40, 1, 1},  // first own write raises both counters
        {1, false, 0x40, 1, 1},  // a second raises neither
        {2, true, 0x20, 1, 2},   // a first write with linked changes pending: any only
        {2, false, 0x60, 2, 2},  // a later own write adds 0x40 and the own count
        {2, true, 0x60, 2, 2},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(ReadPersonRecord(step.id));
        Store().PersonLinksChanged = step.linksPending ? -1 : 0;
        WritePersonRecord();
        ASSERT_EQ(state().LastStatus, -1);
        EXPECT_EQ(Store().PersonLinksChanged, 0);
        // Read again, so that the status byte checked is the stored one.
        ASSERT_TRUE(ReadPersonRecord(step.id));
        EXPECT_EQ(Store().CurrentPerson.StatusBits, step.status);
        EXPECT_EQ(Header().OwnChangesCount, step.own);
        EXPECT_EQ(Header().AnyChangesCount, step.any);
    }
}

// Writing a misc record only raises a flag; the next person written takes the linked mark,
// whichever person that is, and the flag is used up.
TEST_F(PersonStoreTest, MiscWriteLeavesLinkedChangeForTheNextPersonWrite) {
    Store().CurrentMiscPrefix.RecordType = kNoteLineType;
    ASSERT_TRUE(ReadMiscRecord(0));
    WriteMiscRecord();
    EXPECT_EQ(Store().PersonLinksChanged, -1);
    ASSERT_TRUE(ReadPersonRecord(2));
    WritePersonRecord();
    ASSERT_TRUE(ReadPersonRecord(2));
    EXPECT_EQ(Store().CurrentPerson.StatusBits, kLinkedDataChanged);
}

TEST_F(PersonStoreTest, NewPersonIsBlankAndOnDiskAtOnce) {
    AddPersonRecord();
    ASSERT_EQ(state().LastStatus, -1);
    const PersonRecord& p = Store().CurrentPerson;
    EXPECT_EQ(p.OwnId, 3);
    EXPECT_EQ(p.RecordType, 1);
    EXPECT_EQ(p.Sex, ' ');
    EXPECT_EQ(p.Surname, std::string(20, ' '));
    EXPECT_EQ(Header().PersonCount, 3);
    const std::string file = Dataset("NAM");
    // The header and three records of 100 bytes each; the new record 3 starts at 300.
    ASSERT_EQ(file.size(), 400u);
    EXPECT_EQ(file.substr(300, 100), EncodePersonRecord(p));
    EXPECT_EQ(Int16At("NAM", 3), 3);
    // The caller writes the new person, or takes it back and notes the change itself.
    EXPECT_EQ(Store().FamilyFileChanged, 0);
}

TEST_F(PersonStoreTest, ThePersonCountStopsAt32767) {
    // Raised in memory only, to reach the limit without adding thousands of persons.
    Store().NameHeader.PersonCount = 32766;
    AddPersonRecord();
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Store().CurrentPerson.OwnId, 32767);
    EXPECT_TRUE(ReadPersonRecord(32767));
    EXPECT_EQ(state().LastStatus, -1);
    AddPersonRecord();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Header().PersonCount, 32767);
    // The place of the header plus 32767 records, so the refused addition did not lengthen the
    // file.
    EXPECT_EQ(Dataset("NAM").size(), 32768u * 100);
}

TEST_F(PersonStoreTest, WriteWithABadOwnIdWritesNothing) {
    const std::string before = Dataset("NAM");
    for (RecordNumber id : {0, 3, -5}) {
        // Read afresh each time, so that the id is the only thing wrong with the record.
        ASSERT_TRUE(ReadPersonRecord(1));
        Store().CurrentPerson.OwnId = id;
        WritePersonRecord();
        EXPECT_EQ(state().LastStatus, 0);
    }
    EXPECT_EQ(Dataset("NAM"), before);
}

// Ids of 0 and below pass, so a caller that needs a real person must test the lower bound itself.
// In 16 bits 40000 would wrap to -25536 and pass, so the check has to see the full number.
TEST_F(PersonStoreTest, IdRangeCheckTestsOnlyTheUpperBound) {
    for (auto [id, status] : {std::pair{2, -1}, {0, -1}, {-7, -1}, {3, 0}, {40000, 0}}) {
        CheckPersonIdInRange(id);
        EXPECT_EQ(state().LastStatus, status) << id;
    }
}

TEST_F(PersonStoreTest, ATruncatedDatasetIsReportedNotReadPastItsEnd) {
    CloseFamilyFile();
    // Cuts the file in the middle of person 2, whose record covers bytes 200 to 299. The header
    // still counts two persons, so the id is in range and the failure is reported under a
    // different code from that of a bad id.
    WriteFile("TEST.NAM", Dataset("NAM").substr(0, 250));
    Open(Quietly(FamilyFileMode::Read));
    EXPECT_TRUE(ReadPersonRecord(1));
    EXPECT_EQ(state().LastStatus, -1);
    Ui().Answer(13);
    EXPECT_FALSE(ReadPersonRecord(2));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM055"});
}

}  // namespace
}  // namespace jqv
