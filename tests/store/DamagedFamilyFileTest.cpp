// Family files damaged by hand: loops and links past the end end the operation with a message,
// never a hang, a crash or a write through a bad link.

#include <gtest/gtest.h>

#include "core/ProgramRunScope.h"
#include "core/SharedState.h"
#include "store/AddressStore.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using Codes = std::vector<std::string>;

constexpr std::size_t kNextViaFather = 9;
constexpr std::size_t kFirstChild = 7;

class DamagedFamilyFileTest : public testing::StoreTestEnvironment {
protected:
    // Father 1, mother 2, children 3 (1900) and 4 (1901), child 5 (1950) not yet linked.
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build({.Persons = {{.Surname = "F"},
                           {.Surname = "M"},
                           {.Surname = "C", .BirthYear = 1900},
                           {.Surname = "C", .BirthYear = 1901},
                           {.Surname = "C", .BirthYear = 1950}},
               .Families = {{.FirstSpouse = 1, .SecondSpouse = 2, .Children = {3, 4}}}});
    }
    void AddChildToFather(RecordNumber child) {
        StoreState& store = Store();
        EXPECT_TRUE(ReadPersonRecord(child));
        store.CurrentPerson.Father = 1;
        store.PersonCopy = store.CurrentPerson;
        EditChildChain(ChainEdit::Add, 1);
    }
};

TEST_F(DamagedFamilyFileTest, ALoopInAChildChainEndsTheWalk) {
    PatchInt16("NAM", 4 * 100 + kNextViaFather, 3);  // 3 -> 4 -> 3 -> ...
    const std::string before = Dataset("NAM");
    Open(Quietly(FamilyFileMode::Write));
    Ui().Answer(13);
    AddChildToFather(5);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM057"});
    CloseFamilyFile();
    EXPECT_EQ(Dataset("NAM"), before);
}

TEST_F(DamagedFamilyFileTest, ALoopIsFoundWhenRemovingToo) {
    PatchInt16("NAM", 4 * 100 + kNextViaFather, 3);
    Open(Quietly(FamilyFileMode::Write));
    Ui().Answer(13);
    ASSERT_TRUE(ReadPersonRecord(5));
    Store().CurrentPerson.Father = 1;
    Store().PersonCopy = Store().CurrentPerson;
    EditChildChain(ChainEdit::Remove, 1);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM057"});
}

TEST_F(DamagedFamilyFileTest, AChildThatLinksToItselfIsNotLinkedAgain) {
    Open(Quietly(FamilyFileMode::Write));
    Ui().Answer(13);
    AddChildToFather(4);  // already in the chain
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM057"});
    ASSERT_TRUE(ReadPersonRecord(4));
    EXPECT_EQ(Store().CurrentPerson.NextSiblingViaFather, 0);
}

TEST_F(DamagedFamilyFileTest, ALinkPastTheEndIsReportedAndNotFollowed) {
    PatchInt16("NAM", 4 * 100 + kNextViaFather, 99);
    const std::string before = Dataset("NAM");
    Open(Quietly(FamilyFileMode::Write));
    Ui().Answer(13);
    AddChildToFather(5);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM050"});
    EXPECT_EQ(state().MessageVars.MVAR, "99");
    CloseFamilyFile();
    EXPECT_EQ(Dataset("NAM"), before);
}

TEST_F(DamagedFamilyFileTest, AFirstChildPastTheEndOfAShortFile) {
    // The header promises more persons than the file holds.
    PatchInt16("NAM", 3, 40);
    PatchInt16("NAM", 1 * 100 + kFirstChild, 30);
    Open(Quietly(FamilyFileMode::Write));
    Ui().Answer(13);
    AddChildToFather(5);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM055"});
    EXPECT_EQ(state().MessageVars.NVAR[1], 62);
}

TEST_F(DamagedFamilyFileTest, ALoopInAFamilyChainEndsTheWalk) {
    Open(Quietly(FamilyFileMode::Write));
    StoreState& store = Store();
    const RecordNumber first = testing::FamilyNumbers().at(0);
    // A second family of person 1 whose link leads back to the first, which leads to itself.
    store.CurrentMiscPrefix.RecordType = kFamilyType;
    ASSERT_TRUE(ReadMiscRecord(0));
    const RecordNumber second = store.CurrentMiscPrefix.OwnNumber;
    store.CurrentFamily.FirstSpouse = 1;
    store.CurrentFamily.MarriageYear = 1800;
    WriteMiscRecord();
    ASSERT_TRUE(ReadMiscRecord(first));
    store.CurrentFamily.MarriageYear = 1900;
    store.CurrentFamily.FirstSpouseNextFamily = first;
    WriteMiscRecord();
    Ui().Answer(13);
    EditFamilyChain(ChainEdit::Add, 1, second);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM057"});
    Ui().Answer(13);
    EditFamilyChain(ChainEdit::Remove, 1, second);
    EXPECT_EQ(Ui().ShownCodes(), (Codes{"XXXXM057", "XXXXM057"}));
}

TEST_F(DamagedFamilyFileTest, AFamilyLinkToARecordOfAnotherTypeIsReported) {
    Open(Quietly(FamilyFileMode::Write));
    StoreState& store = Store();
    store.CurrentMiscPrefix.RecordType = kNoteLineType;
    ASSERT_TRUE(ReadMiscRecord(0));
    const RecordNumber note = store.CurrentMiscPrefix.OwnNumber;
    ASSERT_TRUE(ReadPersonRecord(1));
    store.CurrentPerson.FirstFamily = note;
    WritePersonRecord();
    store.CurrentMiscPrefix.RecordType = kFamilyType;
    ASSERT_TRUE(ReadMiscRecord(0));
    const RecordNumber family = store.CurrentMiscPrefix.OwnNumber;
    Ui().Answer(13);
    EditFamilyChain(ChainEdit::Add, 1, family);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM057"});
}

TEST_F(DamagedFamilyFileTest, AFreeChainHeadOnALiveRecordIsNotReused) {
    Open(Quietly(FamilyFileMode::Write));
    StoreState& store = Store();
    const RecordNumber family = testing::FamilyNumbers().at(0);
    store.MiscHeader.FreeChainHead = family;
    store.MiscHeader.FreeCount = 1;
    const std::string before = Dataset("OTH");
    Ui().Answer(13);
    store.CurrentMiscPrefix.RecordType = kNoteLineType;
    EXPECT_FALSE(ReadMiscRecord(0));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM057"});
    EXPECT_EQ(Dataset("OTH"), before);

    store.AddressHeader.FreeChainHead = 77;
    store.AddressHeader.FreeCount = 1;
    Ui().Answer(13);
    EXPECT_FALSE(ReadAddressRecord(0));
    EXPECT_EQ(state().LastStatus, 0);
}

TEST_F(DamagedFamilyFileTest, RecordsPastTheEndOfTheMiscDatasetAreReported) {
    PatchInt16("OTH", 3, 500);  // highest record far beyond the file
    Open(Quietly(FamilyFileMode::Read));
    Ui().Answer(13);
    EXPECT_FALSE(ReadMiscRecord(400));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM055"});
}

// A program's run: every failed read and every linked number out of range counts, and the first
// shows its message, however often the run opens the file.
TEST_F(DamagedFamilyFileTest, ReadErrorsInARunShowOnceAndAreCounted) {
    PatchInt16("OTH", 3, 500);  // highest record far beyond the file
    const ProgramRunScope run;
    Ui().Answer(13);
    for (int open = 0; open < 2; ++open) {
        Open(Quietly(FamilyFileMode::Read));
        EXPECT_FALSE(ReadMiscRecord(400));
        EXPECT_FALSE(ReadMiscRecord(401));
        EXPECT_FALSE(ReadPersonRecord(9));  // past the person count
        EXPECT_EQ(state().LastStatus, 0);
        CloseFamilyFile();
    }
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM055"});
    EXPECT_EQ(state().RunResult.DamagedReads, 6);
}

TEST_F(DamagedFamilyFileTest, ALinkedNumberOutOfRangeInARunShowsOnce) {
    const ProgramRunScope run;
    Open(Quietly(FamilyFileMode::Read));
    Ui().Answer(13);
    for (const RecordNumber id : {9, 10, 11})
        EXPECT_FALSE(ReadPersonRecord(id));
    EXPECT_FALSE(ReadAddressRecord(300));
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM050"});
    EXPECT_EQ(state().RunResult.DamagedReads, 4);
}

// A number a user typed is the user's mistake: its message shows each time, and the file is
// not damaged by it.
TEST_F(DamagedFamilyFileTest, ATypedNumberOutOfRangeShowsEveryTimeAndCountsNothing) {
    const ProgramRunScope run;
    Open(Quietly(FamilyFileMode::Read));
    Ui().Answer(13);
    Ui().Answer(13);
    EXPECT_FALSE(ReadTypedPerson(9));
    EXPECT_FALSE(ReadTypedPerson(9));
    EXPECT_EQ(Ui().ShownCodes(), (Codes{"XXXXM050", "XXXXM050"}));
    EXPECT_EQ(state().RunResult.DamagedReads, 0);
}

// Outside a program's run (an editor at work) each read error shows, as the user asked for it.
TEST_F(DamagedFamilyFileTest, OutsideARunEveryReadErrorShows) {
    Open(Quietly(FamilyFileMode::Read));
    Ui().Answer(13);
    Ui().Answer(13);
    EXPECT_FALSE(ReadPersonRecord(9));
    EXPECT_FALSE(ReadMiscRecord(400));
    EXPECT_EQ(Ui().ShownCodes(), (Codes{"XXXXM050", "XXXXM054"}));
    EXPECT_EQ(state().RunResult.DamagedReads, 0);
}

}  // namespace
}  // namespace jqv
