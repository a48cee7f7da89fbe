// Address records: blank records of both formats, the free chain, and the header's dates.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

class AddressStoreTest : public testing::StoreTestEnvironment {
protected:
    void OpenNew(bool longAddresses) {
        FixClock(ClockReading{2001, 2, 3, 4, 5, 0});
        Build({.LongAddresses = longAddresses, .Persons = {{.Surname = "A"}}});
        FixClock(kToday);
        Open(Quietly(FamilyFileMode::Write));
    }
    RecordNumber Allocate() {
        EXPECT_TRUE(ReadAddressRecord(0));
        EXPECT_EQ(state().LastStatus, -1);
        return Store().CurrentAddressPrefix.OwnNumber;
    }
    const DatasetHeader& Header() const { return Store().AddressHeader; }
};

TEST_F(AddressStoreTest, BlankShortAddressHasZeroTelephonesAndBlankTexts) {
    OpenNew(false);
    const RecordNumber n = Allocate();
    EXPECT_EQ(n, 1);
    const StoreState& store = Store();
    AddressRecordPrefix blank;
    blank.OwnNumber = 1;
    EXPECT_EQ(store.CurrentAddressPrefix, blank);
    EXPECT_EQ(store.CurrentShortAddress, ShortAddressBody{});
    const std::string record = Dataset("ADR").substr(108, 108);
    EXPECT_EQ(record.substr(0, 3), std::string("\x02\x01\x00", 3));
    EXPECT_EQ(record.substr(3, 21), std::string(21, '\0'));
    EXPECT_EQ(record.substr(24), std::string(84, ' '));
}

TEST_F(AddressStoreTest, BlankLongAddressHasAllBodyBytesBlank) {
    OpenNew(true);
    Allocate();
    const std::string record = Dataset("ADR").substr(152, 152);
    EXPECT_EQ(record.substr(3, 15), std::string(15, '\0'));
    EXPECT_EQ(record.substr(18), std::string(134, ' '));
    EXPECT_EQ(Store().CurrentLongAddress, LongAddressBody{});
}

TEST_F(AddressStoreTest, AllocationDatesTheHeaderAtOnce) {
    OpenNew(false);
    EXPECT_EQ(Header().LastUpdateYear, 2001);
    Allocate();
    EXPECT_EQ(Header().LastUpdateYear, 2026);
    EXPECT_EQ(Header().LastUpdateMonthDay, 615);
    EXPECT_EQ(Int16At("ADR", 11), 2026);
    EXPECT_EQ(Int16At("ADR", 1), 0x100);
    EXPECT_EQ(Int16At("ADR", 3), 1);
}

TEST_F(AddressStoreTest, WrittenAddressReadsBack) {
    OpenNew(false);
    const RecordNumber n = Allocate();
    StoreState& store = Store();
    store.CurrentAddressPrefix.OwnerKind = kOwnerPerson;
    store.CurrentAddressPrefix.OwnerId = 1;
    store.CurrentAddressPrefix.FromYear = 1950;
    store.CurrentShortAddress.PhoneAreaCode = 617;
    store.CurrentShortAddress.City = Fit("Boston", 15);
    WriteAddressRecord();
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(store.PersonLinksChanged, -1);
    store.CurrentShortAddress = ShortAddressBody{};
    ASSERT_TRUE(ReadAddressRecord(n));
    EXPECT_EQ(store.CurrentShortAddress.PhoneAreaCode, 617);
    EXPECT_EQ(store.CurrentShortAddress.City, "Boston         ");
    EXPECT_EQ(store.CurrentAddressPrefix.FromYear, 1950);
}

TEST_F(AddressStoreTest, FreedRecordsAreReusedLastFreedFirst) {
    OpenNew(false);
    for (int i = 0; i < 3; ++i)
        Allocate();
    FreeAddressRecord(1);
    FreeAddressRecord(3);
    EXPECT_EQ(Header().FreeChainHead, 3);
    EXPECT_EQ(Header().FreeCount, 2);
    // Freeing a free record changes nothing.
    state().LastStatus = 7;
    FreeAddressRecord(3);
    EXPECT_EQ(state().LastStatus, 7);
    EXPECT_EQ(Header().FreeCount, 2);

    EXPECT_EQ(Allocate(), 3);
    EXPECT_EQ(Allocate(), 1);
    EXPECT_EQ(Header().FreeChainHead, 0);
    EXPECT_EQ(Header().FreeCount, 0);
    EXPECT_EQ(Allocate(), 4);
}

TEST_F(AddressStoreTest, FreeCountWithoutAHeadAppends) {
    OpenNew(false);
    Allocate();
    Store().AddressHeader.FreeCount = 3;
    EXPECT_EQ(Allocate(), 2);
    EXPECT_EQ(Header().FreeCount, 3);
}

TEST_F(AddressStoreTest, BadNumbersAreRefused) {
    OpenNew(false);
    Allocate();
    Ui().Answer(13);
    EXPECT_FALSE(ReadAddressRecord(5));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM052"});
    EXPECT_EQ(state().MessageVars.MVAR, "5");

    const std::string before = Dataset("ADR");
    Store().CurrentAddressPrefix.OwnNumber = 2;
    WriteAddressRecord();
    EXPECT_EQ(state().LastStatus, 0);
    FreeAddressRecord(9);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Dataset("ADR"), before);
}

TEST_F(AddressStoreTest, RecordNumbersAbove32767WorkLikeAnyOther) {
    OpenNew(false);
    Store().AddressHeader.HighestRecord = 32767;
    const RecordNumber high = Allocate();
    EXPECT_EQ(high, -32767);
    EXPECT_EQ(DecodeRecordNumber(Store().CurrentAddressPrefix.OwnNumber), 32768);
    Store().CurrentShortAddress.Zip = "02134";
    WriteAddressRecord();
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Dataset("ADR").size(), 32769u * 108);
    FreeAddressRecord(high);
    EXPECT_EQ(Header().FreeChainHead, -32767);
    EXPECT_EQ(Allocate(), -32767);

    // The largest record number is 65534; there is no 65535th.
    Store().AddressHeader.HighestRecord = EncodeRecordNumber(65533, 1);
    EXPECT_EQ(Allocate(), -1);
    EXPECT_EQ(DecodeRecordNumber(Header().HighestRecord), 65534);
    EXPECT_FALSE(ReadAddressRecord(0));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Header().HighestRecord, -1);
}

TEST_F(AddressStoreTest, ReadWhileClosedFailsSilently) {
    OpenNew(false);
    CloseFamilyFile();
    EXPECT_FALSE(ReadAddressRecord(0));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());
}

}  // namespace
}  // namespace jqv
