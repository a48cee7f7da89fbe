// The pointer work files: both record layouts byte by byte, the files' bytes after a run, and a
// second run that starts from empty files.

#include <gtest/gtest.h>

#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomPointerFiles.h"
#include "exchange/GedcomTestEnvironment.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"

namespace jqv {
namespace {

// Checks the two work files that hold person and family pointer records during an exchange, from
// the encoding of a single record to the files left on disk. The control function opens both files
// empty and later deletes them, the read and write functions reach records by number, and the save
// function brings the bytes to disk. Tests therefore save before they compare a file's bytes. Two
// sample records and their expected bytes are shared by the tests.
class PointerFilesTest : public testing::GedcomTestEnvironment {
protected:
    void SetUp() override {
        GedcomTestEnvironment::SetUp();
        // The base SetUp has to run first, and the folder must exist before an open, as a missing
        // one leads to the error that the last test provokes.
        std::filesystem::create_directories(Folder() / "WORK");
        state().Setups.WorkFilePath = "WORK\\";
    }
    std::string File(const char* name) const { return ReadFile(std::string("WORK/") + name); }
};

const PersonPointerRecord kPerson{0x0102, -2, 3, 4, 5, 6, 7, 8, 9, 'F', 0x96};
// Nine 16-bit fields and two single bytes make 20. The low byte comes first, so 0x0102 is 02 01
// and -2 is FE FF. The literal is split before F because a hex escape would take that letter as a
// further digit.
const std::string kPersonBytes(
    "\x02\x01\xFE\xFF\x03\x00\x04\x00\x05\x00\x06\x00\x07\x00\x08\x00\x09\x00"
    "F\x96",
    20);
const FamilyPointerRecord kFamily{0x7FFF, 1, 2, 3, 4, -32768, 2};
// Seven 16-bit fields, with both ends of the signed range: 7FFF is stored as FF 7F and -32768 as
// 00 80. The length is given because the bytes contain zeros.
const std::string kFamilyBytes("\xFF\x7F\x01\x00\x02\x00\x03\x00\x04\x00\x00\x80\x02\x00", 14);

TEST_F(PointerFilesTest, EachRecordLayoutIsWrittenFieldByFieldLittleEndian) {
    EXPECT_EQ(EncodePersonPointerRecord(kPerson), kPersonBytes);
    EXPECT_EQ(DecodePersonPointerRecord(kPersonBytes), kPerson);
    EXPECT_EQ(EncodeFamilyPointerRecord(kFamily), kFamilyBytes);
    EXPECT_EQ(DecodeFamilyPointerRecord(kFamilyBytes), kFamily);
    // A record one byte short is refused, not filled up with zeros.
    EXPECT_THROW(DecodePersonPointerRecord(kPersonBytes.substr(0, 19)), RunTimeError);
    EXPECT_THROW(DecodeFamilyPointerRecord(kFamilyBytes.substr(0, 13)), RunTimeError);
}

TEST_F(PointerFilesTest, TheFilesHoldEveryRecordAtItsNumber) {
    ControlGedcomPointerFiles(PointerFilesControl::Open);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(ChannelOpen(6));
    EXPECT_TRUE(ChannelOpen(7));
    EXPECT_EQ(File("JQ$PTR1"), "");
    // Record 3 is written first, so records 1 and 2 are a gap in the file.
    WritePersonPointerRecord(3, kPerson);
    WriteFamilyPointerRecord(2, kFamily);
    EXPECT_EQ(ReadPersonPointerRecord(3), kPerson);
    EXPECT_EQ(ReadPersonPointerRecord(1), PersonPointerRecord{}) << "a gap reads as zeros";
    EXPECT_EQ(ReadPersonPointerRecord(9), PersonPointerRecord{})
        << "so does a record never written";
    // Record numbers start at 1, and 65536 is already too high.
    EXPECT_THROW(ReadPersonPointerRecord(0), RunTimeError);
    EXPECT_THROW(WriteFamilyPointerRecord(65536, kFamily), RunTimeError);

    SaveGedcomPointerFiles();
    CloseAllChannels();
    // Record 3 starts after two records of 20 bytes, at offset 40, and the gap before it is zeros.
    // In the family file record 2 starts at offset 14.
    EXPECT_EQ(File("JQ$PTR1"), std::string(40, '\0') + kPersonBytes);
    EXPECT_EQ(File("JQ$PTR2"), std::string(14, '\0') + kFamilyBytes);
}

TEST_F(PointerFilesTest, ASecondRunStartsFromEmptyFiles) {
    ControlGedcomPointerFiles(PointerFilesControl::Open);
    WritePersonPointerRecord(1, kPerson);
    WriteFamilyPointerRecord(1, kFamily);
    SaveGedcomPointerFiles();
    CloseAllChannels();  // the first run ends without deleting them

    ControlGedcomPointerFiles(PointerFilesControl::Open);
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(File("JQ$PTR1"), "");
    EXPECT_EQ(File("JQ$PTR2"), "");
    // Nothing of the first run may come back, neither from the disk nor from records held in
    // memory.
    EXPECT_EQ(ReadPersonPointerRecord(1), PersonPointerRecord{});
    WriteFamilyPointerRecord(1, kFamily);
    SaveGedcomPointerFiles();
    // The person file stays empty, as this run wrote a family record and merely read a person.
    EXPECT_EQ(File("JQ$PTR1"), "");
    EXPECT_EQ(File("JQ$PTR2"), kFamilyBytes);

    // The channels are closed before the files are deleted.
    CloseAllChannels();
    ControlGedcomPointerFiles(PointerFilesControl::Delete);
    EXPECT_FALSE(std::filesystem::exists(Folder() / "WORK" / "JQ$PTR1"));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "WORK" / "JQ$PTR2"));
    ControlGedcomPointerFiles(PointerFilesControl::Delete);           // missing files are no error
    ControlGedcomPointerFiles(static_cast<PointerFilesControl>(-1));  // a value that is no mode
}

TEST_F(PointerFilesTest, AnOpenErrorIsTriedAgainUntilEsc) {
    state().Setups.WorkFilePath = "MISSING\\";
    // Enter tries the open again, which fails the same way and shows the message a second time;
    // Esc then gives up with status 0.
    Ui().AnswerEnter();
    Ui().AnswerEsc();
    ControlGedcomPointerFiles(PointerFilesControl::Open);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM030", "XXXXM030"}));
    EXPECT_EQ(state().MessageVars.MVAR, "MISSING\\JQ$PTR1");
}

}  // namespace
}  // namespace jqv
