// The conversion of a short address dataset into a long one: the records byte for byte (free
// records too), the header-only and damaged files, and the command's questions, rename notice
// and file errors on a family file.

#include "utilities/AddressConversion.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

// Builds a short-format file: the header filled up to one record length, then the records in the
// order given. highest is written to the header without a check against the number of records, so
// a caller can make a file that contradicts its own header.
std::string ShortFile(const std::vector<std::pair<AddressRecordPrefix, ShortAddressBody>>& records,
                      std::int16_t highest) {
    DatasetHeader header = EmptyDatasetHeader('A');
    // The low byte of the version, at offset 1, is 0, and the high byte, at offset 2, is 1. The
    // conversion has to set the first and leave the second alone.
    header.Version = 0x100;
    header.HighestRecord = highest;
    header.FreeCount = 1;
    std::string bytes = EncodeDatasetHeader(header);
    // The filler is 'x' and not zero, so that copying it into the long header record would show up
    // against the zero bytes the test expects there.
    bytes.resize(kShortAddressRecordSize, 'x');
    for (const auto& [prefix, body] : records)
        bytes += EncodeAddressPrefix(prefix) + EncodeShortAddressBody(body);
    return bytes;
}

// The offsets below follow from the record sizes: 108 bytes in the short file and 152 in the long
// one, each starting with the same 18-byte prefix. Record n therefore begins at n * 108 in the
// input and n * 152 in the output, with the header as record 0.
TEST(AddressConversionTest, RecordsAreWidenedFieldByFieldAndFreeRecordsKeepTheirLinks) {
    AddressRecordPrefix person;
    person.OwnNumber = 1;
    person.OwnerKind = kOwnerPerson;
    person.OwnerId = 4;
    person.FromYear = 1950;
    ShortAddressBody body;
    body.PhoneAreaCode = 12;
    body.PhoneExchange = 345;
    body.PhoneLine = 6789;
    body.AddressLine1 = Fit("1 Main Street", 30);
    body.City = "Fifteen Letters";
    body.State = "MASS";
    body.Zip = "02134";
    AddressRecordPrefix free;
    free.RecordType = kFreeRecordType;
    free.OwnNumber = 2;
    free.Next = 0;
    ShortAddressBody empty;
    const std::string input = ShortFile({{person, body}, {free, empty}}, 2);

    const std::string output = ConvertShortAddressFile(input);
    // The header takes a whole record, so two addresses give three records, 456 bytes.
    ASSERT_EQ(output.size(), 3 * kLongAddressRecordSize);
    // The 19 header bytes are carried over except for the byte at offset 1, which becomes 1.
    EXPECT_EQ(output.substr(0, 19), [&] {
        std::string head = input.substr(0, 19);
        head[1] = 1;
        return head;
    }());
    EXPECT_EQ(static_cast<unsigned char>(output[2]), 1u);  // the change mark is kept
    // The rest of the header record, 19 + 133 = 152 bytes, is zero.
    EXPECT_EQ(output.substr(19, 133), std::string(133, '\0'));
    EXPECT_EQ(output.substr(152, 18), input.substr(108, 18));
    // The three phone numbers become one text, with the area code 12 padded to "012". The widths
    // are 14 for the phone, 30 for each of two address lines, 20 for the city, 12 each for state
    // and zip, and 16 blanks: 134 in total, which with the prefix makes 152.
    EXPECT_EQ(output.substr(152 + 18, 134),
              "012-345-6789  " + Fit("1 Main Street", 30) + std::string(30, ' ') +
                  "Fifteen Letters     " + "MASS        " + "02134       " + std::string(16, ' '));
    // The prefix of a free record holds its link to the next free one, so it must come through
    // unchanged.
    EXPECT_EQ(output.substr(304, 18), input.substr(216, 18));
    // The body of a free record is converted like any other, and phone numbers of zero are written
    // out as zeros.
    EXPECT_EQ(output.substr(304 + 18, 14), "000-000-0000  ");
}

TEST(AddressConversionTest, AHeaderOnlyFileGivesOneLongRecordAndAShortFileIsRefused) {
    EXPECT_EQ(ConvertShortAddressFile(ShortFile({}, 0)).size(), 152u);
    // The header promises two records but only one follows.
    EXPECT_THROW(ConvertShortAddressFile(ShortFile({{AddressRecordPrefix{}, {}}}, 2)),
                 RunTimeError);
    EXPECT_THROW(ConvertShortAddressFile("A\0\0"), RunTimeError);
}

// The dot in MY.DIR belongs to a folder. In the second path it is the only dot, and the extension
// has to be added at the end instead of replacing everything after it.
TEST(AddressConversionTest, OnlyTheFilesOwnExtensionIsReplaced) {
    EXPECT_EQ(WithFileExtension("C:\\MY.DIR\\FAMILY.ADR", ".OAF"), "C:\\MY.DIR\\FAMILY.OAF");
    EXPECT_EQ(WithFileExtension("C:\\MY.DIR\\FAMILY", ".OAF"), "C:\\MY.DIR\\FAMILY.OAF");
}

class AddressConversionRunTest : public testing::StoreTestEnvironment {
protected:
    // Builds a family with short addresses and keeps the bytes of its address dataset, against
    // which the tests compare what the command leaves behind.
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build({.LongAddresses = false,
               .Persons = {{.Surname = "ONE",
                            .Addresses = {{.Line1 = "1 Main",
                                           .City = "Boston",
                                           .PhoneArea = 12,
                                           .PhoneExchange = 345,
                                           .PhoneLine = 6789}}}}});
        original_ = Dataset("ADR");
    }
    bool Exists(const char* name) const { return std::filesystem::exists(Folder() / name); }
    std::string original_;
};

// The answers are queued before the call, because the command asks its questions while it runs;
// the order of the queue has to match the order of the questions.
TEST_F(AddressConversionRunTest, YesConvertsAndKeepsTheOldFile) {
    Ui().Answer('Y');
    Ui().AnswerEnter();  // the rename notice
    Ui().AnswerEnter();  // GDCMM054
    ConvertAddressFileToLongFormat();
    // These tests expect -1 after a conversion and 0 when the dataset was left as it was.
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(ReadFile("TEST.OAF"), original_);
    EXPECT_EQ(Dataset("ADR"), ConvertShortAddressFile(original_));
    // The new file is first written under this temporary name, which must be gone at the end.
    EXPECT_FALSE(Exists("TEST.AD$"));
    // Fails if the command asked fewer questions than were answered above.
    EXPECT_TRUE(Ui().AllAnswersUsed());

    Ui().AnswerEnter();  // GDCMM050: already long
    ConvertAddressFileToLongFormat();
    EXPECT_TRUE(Ui().WasShown("GDCMM050"));
}

TEST_F(AddressConversionRunTest, NoLeavesTheDatasetAndMakesNoOldFile) {
    Ui().Answer('N');
    ConvertAddressFileToLongFormat();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Dataset("ADR"), original_);
    EXPECT_FALSE(Exists("TEST.OAF"));
}

// Esc comes after the Y, so the conversion had already been agreed to; the dataset must still end
// up under its own name with its old bytes.
TEST_F(AddressConversionRunTest, EscAtTheRenameNoticeGivesTheNameBack) {
    Ui().Answer('Y');
    Ui().AnswerEsc();
    ConvertAddressFileToLongFormat();
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Dataset("ADR"), original_);
    EXPECT_FALSE(Exists("TEST.OAF"));
    EXPECT_FALSE(Exists("TEST.AD$"));
}

TEST_F(AddressConversionRunTest, AWriteFailureLeavesTheOriginalAndNoTemporaryFile) {
    // An old file from an earlier run, which a failed conversion must not lose.
    WriteFile("TEST.OAF", "older");
    Ui().Answer('Y');
    Ui().AnswerEnter();  // GDCMM052
    // Takes the place of the routine that writes the new file. It leaves the first 100 bytes on
    // disk and then throws, so the command has a partial file to clear away.
    ConvertAddressFileToLongFormat([](const std::string& path, const std::string& bytes) {
        std::filesystem::path host = std::filesystem::current_path() / "TEST.AD$";
        // Only the last eight characters are compared, because the folder part of the path need
        // not be written as the host writes it. ASSERT_EQ can be used here because the lambda
        // returns nothing.
        ASSERT_EQ(path.substr(path.size() - 8), "TEST.AD$");
        std::ofstream(host, std::ios::binary) << bytes.substr(0, 100);
        throw RunTimeError(61);
    });
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("GDCMM052"));
    EXPECT_EQ(Dataset("ADR"), original_);
    // The older file was neither replaced by the dataset nor removed.
    EXPECT_EQ(ReadFile("TEST.OAF"), "older");
    EXPECT_FALSE(Exists("TEST.AD$"));
}

}  // namespace
}  // namespace jqv
