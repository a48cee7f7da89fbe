// The header checks of the three datasets, and the warning about a family file that was not
// closed properly.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using Codes = std::vector<std::string>;

// Gives each test a family file with a single person, whose headers the test then patches on disk
// before opening it.
class HeaderChecksTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build({.Persons = {{.Surname = "A"}}});
        // Drops whatever building the file has shown, so that ShownCodes later holds only the
        // messages of the open under test.
        Ui().Clear();
    }
};

// One patched header field, the way the file is opened, and the dialogue and status expected from
// it.
struct HeaderCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    const char* extension;  // the dataset patched
    std::size_t offset;
    std::int16_t value;  // the 16-bit value written there (the tag: its low byte)
    bool tag;            // patch one byte only
    ModeWord<FamilyFileMode> mode;
    // One key for each character, in the order of the questions; 'E' stands for the Escape key,
    // code 27. "YE" accepts the first question and leaves the second message with Escape.
    const char* answers;
    // The codes of all messages in the order shown; empty means the open must stay silent.
    Codes asked;
    // -1 when the file is opened, 0 when the open fails.
    std::int16_t status;
};

class HeaderCheckMatrix : public HeaderChecksTest,
                          public ::testing::WithParamInterface<HeaderCase> {};

// The answers are queued before the open because the questions come up while it runs. Comparing
// the complete list of codes also catches a question too many, not just a missing one.
TEST_P(HeaderCheckMatrix, AsksWhatTheDatasetAndModeCallFor) {
    const HeaderCase& c = GetParam();
    // The tag is the single byte at offset 0 and the version word starts right behind it at offset
    // 1. A 16-bit write at the tag would overwrite the version's low byte and raise a second
    // question.
    if (c.tag) {
        Patch(c.extension, c.offset, std::string(1, static_cast<char>(c.value)));
    } else {
        PatchInt16(c.extension, c.offset, c.value);
    }
    for (const char* key = c.answers; *key != '\0'; ++key)
        Ui().Answer(*key == 'E' ? 27 : *key);
    OpenFamilyFile(c.mode);
    EXPECT_EQ(state().LastStatus, c.status);
    EXPECT_EQ(Ui().ShownCodes(), c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, HeaderCheckMatrix,
    ::testing::Values(
        // The name dataset's wrong tag fails whatever the answer; quiet opens do not show it.
        HeaderCase{"NameTag", "NAM", 0, 'X', true, FamilyFileMode::Read, "Y", {"XXXXM033"}, 0},
        HeaderCase{"NameTagQuiet", "NAM", 0, 'X', true, Quietly(FamilyFileMode::Read), "", {}, 0},
        // Bits 1-7 of its version word are asked about even in quiet opens.
        HeaderCase{"NameVersionAccepted",
                   "NAM",
                   1,
                   3,
                   false,
                   Quietly(FamilyFileMode::Read),
                   "Y",
                   {"XXXXM036"},
                   -1},
        HeaderCase{"NameVersionRefused",
                   "NAM",
                   1,
                   3,
                   false,
                   Quietly(FamilyFileMode::Read),
                   "N",
                   {"XXXXM036"},
                   0},
        // The address dataset asks every header question, quiet or not.
        HeaderCase{"AddressTagQuiet",
                   "ADR",
                   0,
                   'Z',
                   true,
                   Quietly(FamilyFileMode::Read),
                   "Y",
                   {"XXXXM035"},
                   -1},
        HeaderCase{
            "AddressTagRefused", "ADR", 0, 'Z', true, FamilyFileMode::Read, "N", {"XXXXM035"}, 0},
        HeaderCase{"AddressFormat",
                   "ADR",
                   1,
                   2,
                   false,
                   Quietly(FamilyFileMode::Read),
                   "Y",
                   {"XXXXM036"},
                   -1},
        HeaderCase{"AddressStamp",
                   "ADR",
                   7,
                   101,
                   false,
                   Quietly(FamilyFileMode::Read),
                   "Y",
                   {"XXXXM058"},
                   -1},
        HeaderCase{"AddressStampRefused",
                   "ADR",
                   9,
                   1,
                   false,
                   Quietly(FamilyFileMode::Read),
                   "E",
                   {"XXXXM058"},
                   0},
        // The misc dataset asks only when not quiet; skipped questions count as "no".
        HeaderCase{"MiscTag", "OTH", 0, 'Q', true, FamilyFileMode::Read, "Y", {"XXXXM035"}, -1},
        HeaderCase{"MiscTagQuiet", "OTH", 0, 'Q', true, Quietly(FamilyFileMode::Read), "", {}, 0},
        HeaderCase{"MiscVersion", "OTH", 1, 5, false, FamilyFileMode::Read, "Y", {"XXXXM036"}, -1},
        HeaderCase{
            "MiscVersionQuiet", "OTH", 1, 5, false, Quietly(FamilyFileMode::Read), "", {}, 0},
        HeaderCase{"MiscStamp", "OTH", 5, 1999, false, FamilyFileMode::Read, "Y", {"XXXXM058"}, -1},
        HeaderCase{
            "MiscStampQuiet", "OTH", 5, 1999, false, Quietly(FamilyFileMode::Read), "", {}, 0},
        // Corrections accepted in WRITE mode mark the header, so the warning follows.
        HeaderCase{"MiscTagWrite",
                   "OTH",
                   0,
                   'Q',
                   true,
                   FamilyFileMode::Write,
                   "YE",
                   {"XXXXM035", "XXXXM073"},
                   -1},
        HeaderCase{"MiscTagValidate",
                   "OTH",
                   0,
                   'Q',
                   true,
                   FamilyFileMode::Validate,
                   "Y",
                   {"XXXXM035"},
                   -1},
        HeaderCase{"AddressStampWrite",
                   "ADR",
                   5,
                   1999,
                   false,
                   Quietly(FamilyFileMode::Write),
                   "YE",
                   {"XXXXM058", "XXXXM073"},
                   -1},
        // A header left marked is reported after the open, except when validating.
        HeaderCase{"NameMarked",
                   "NAM",
                   1,
                   0x101,
                   false,
                   Quietly(FamilyFileMode::Read),
                   "E",
                   {"XXXXM073"},
                   -1},
        HeaderCase{
            "AddressMarked", "ADR", 1, 0x100, false, FamilyFileMode::Write, "E", {"XXXXM073"}, -1},
        HeaderCase{"MiscMarkedValidate",
                   "OTH",
                   1,
                   0x100,
                   false,
                   Quietly(FamilyFileMode::Validate),
                   "",
                   {},
                   -1}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

// Version 3 has bits 0 and 1 set. Accepting it drops bit 1 and keeps bit 0, and the change mark
// 0x100 is added, which gives 0x101 in memory.
TEST_F(HeaderChecksTest, AcceptedNameVersionKeepsOnlyTheLongPlaceNamesBit) {
    PatchInt16("NAM", 1, 0x03);
    Ui().Answer('Y');
    Ui().Answer(13);  // the header is marked now, so the warning follows at once
    Open(FamilyFileMode::Write);
    EXPECT_EQ(Ui().ShownCodes(), (Codes{"XXXXM036", "XXXXM073"}));
    EXPECT_EQ(Store().NameHeader.Version, 0x101);
    EXPECT_EQ(Store().LongPlaceNames, -1);
    // The person is written back unchanged, so that the corrected header goes to disk along with
    // it. The close then removes the mark, 0x101 becomes 1, and the next open has nothing to ask.
    ASSERT_TRUE(ReadPersonRecord(1));
    WritePersonRecord();
    CloseFamilyFile();
    EXPECT_EQ(Int16At("NAM", 1), 1);
    Ui().Clear();
    Open(FamilyFileMode::Read);
    EXPECT_EQ(Ui().ShownCodes(), Codes{});
}

// Both versions carry the mark 0x100 and differ only in bit 0: 0x100 must give 0 and 0x101 must
// give -1, so the mark does not disturb the reading of that bit.
TEST_F(HeaderChecksTest, MarkedNameHeaderTakesLongPlaceNamesFromBitZero) {
    for (std::int16_t version : {0x100, 0x101}) {
        PatchInt16("NAM", 1, version);
        Ui().Answer(13);
        Open(FamilyFileMode::Read);
        EXPECT_EQ(Store().LongPlaceNames, version == 0x101 ? -1 : 0);
        // The file is closed before the next round patches its header again.
        CloseFamilyFile();
    }
}

// Format 2 is accepted as it is and not turned back to 0, so the long record size has to apply to
// all later access.
TEST_F(HeaderChecksTest, AddressFormatTwoIsReadAndWrittenLong) {
    PatchInt16("ADR", 1, 2);
    Ui().Answer('Y');
    Ui().Answer(13);
    Open(Quietly(FamilyFileMode::Write));
    EXPECT_EQ(Store().LongAddressFormat, 2);
    EXPECT_EQ(AddressRecordSize(), 152u);
    ASSERT_TRUE(ReadAddressRecord(0));
    // Format 2 together with the change mark 0x100, since the question was accepted in write mode.
    EXPECT_EQ(Store().AddressHeader.Version, 0x102);
    // Slot 0 for the header and slot 1 for one record, both in the long size: 304 bytes.
    EXPECT_EQ(Dataset("ADR").size(), 2 * 152u);
}

// Between open and close the test asks only for address record 0, and that is enough for the
// accepted header to reach the disk.
TEST_F(HeaderChecksTest, ForeignStampAcceptedInWriteReachesTheDiskWithAWrite) {
    PatchInt16("ADR", 5, 1999);
    Ui().Answer('Y');
    Ui().Answer(13);
    Open(FamilyFileMode::Write);
    ASSERT_TRUE(ReadAddressRecord(0));
    CloseFamilyFile();
    // The foreign value 1999 has been replaced by the current stamp, and the version is back at 0
    // without the change mark.
    EXPECT_EQ(Int16At("ADR", 5), 2026);
    EXPECT_EQ(Int16At("ADR", 1), 0);
}

// Two bytes are left of the name dataset, the tag and half of the version word. The open fails in
// both modes, but only the one that is not quiet says so.
TEST_F(HeaderChecksTest, DatasetShorterThanItsHeaderIsAFileError) {
    WriteFile("TEST.NAM", "N\x01");
    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), Codes{});
    // Queued only now, because the quiet open before it shows no message that would take a key.
    Ui().Answer(27);
    OpenFamilyFile(FamilyFileMode::Read);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM030"});
    EXPECT_EQ(state().MessageVars.NVAR[1], 62);
}

}  // namespace
}  // namespace jqv
