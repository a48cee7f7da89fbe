// The family definition file's layout byte for byte: header, file entries, setups of both
// versions, and the bounds every count read from it is held to.

#include "core/FamilyDefinitionFile.h"

#include <gtest/gtest.h>

#include "core/FamilyDefinitionFixtures.h"
#include "platform/RunTimeError.h"

namespace jqv {
namespace {

using testing::SampleSetup;
using testing::SetupFile;

// Turns the outcome of a parse into a number the tests can compare: 0 when the bytes parse,
// otherwise the number of the RunTimeError thrown. Another type of exception is not caught here
// and fails the test that called it.
int ErrorOf(std::string_view bytes) {
    try {
        ParseFamilyDefinitionFile(bytes);
    } catch (const RunTimeError& e) {
        return e.Number();
    }
    return 0;
}

// The header is 14 bytes: a 3-byte tag, a version byte, then five 16-bit words with the low byte
// first, so 704 (0x02C0) is stored as C0 02. The expected string needs its explicit length because
// it contains zero bytes.
TEST(FamilyDefinitionFileTest, HeaderFieldsStandAtTheirOffsets) {
    const FdfHeader h{"FDF", 1, 4, 10, 2, 1, 704};
    const std::string bytes = EncodeFdfHeader(h);
    EXPECT_EQ(bytes, std::string("FDF\x01\x04\x00\x0a\x00\x02\x00\x01\x00\xc0\x02", 14));
    const FdfHeader back = DecodeFdfHeader(bytes);
    EXPECT_EQ(back.Tag, "FDF");
    EXPECT_EQ(back.OtherFileEntries, 10);
    EXPECT_EQ(back.FileSize, 704);
}

// The offsets follow from the widths: name 8, description 30, then four folders of 26 bytes (drive
// 1, path 25) at 38, 64, 90 and 116, the dataset drives at 142 and two 16-bit words at 146, which
// makes 150 bytes.
TEST(FamilyDefinitionFileTest, SetupFieldsStandAtTheirOffsets) {
    FamilySetup s = SampleSetup("SMITH", "Smith family", 'D', "\\DATA");
    s.Folders[kReportFolder] = {'E', "REPORTS"};
    s.DatasetDrives = "CD E";
    s.BasePersonId = 258;
    s.RelativeCount = -1;
    const std::string bytes = EncodeFamilySetup(s, 1);
    ASSERT_EQ(bytes.size(), kFamilySetupSize);
    EXPECT_EQ(bytes.substr(0, 8), "SMITH   ");
    EXPECT_EQ(bytes.substr(8, 30), "Smith family" + std::string(18, ' '));
    EXPECT_EQ(bytes[38], 'D');
    EXPECT_EQ(bytes.substr(39, 25), "\\DATA" + std::string(20, ' '));
    EXPECT_EQ(bytes[64], ' ');
    EXPECT_EQ(bytes[116], 'E');
    EXPECT_EQ(bytes.substr(117, 7), "REPORTS");
    EXPECT_EQ(bytes.substr(142, 4), "CD E");
    // Base person 258 is 0x0102, stored low byte first as 02 01; a relative count of -1 is stored
    // as FF FF.
    EXPECT_EQ(bytes.substr(146, 4), std::string("\x02\x01\xff\xff", 4));

    // A version 0 setup is the same record cut off before the last two words. Decoding it has to
    // give 0 for both, not the 258 and -1 that were set above.
    const std::string v0 = EncodeFamilySetup(s, 0);
    EXPECT_EQ(v0, bytes.substr(0, kFamilySetupSizeV0));
    const FamilySetup back = DecodeFamilySetup(v0, 0);
    EXPECT_EQ(back.BasePersonId, 0);
    EXPECT_EQ(back.RelativeCount, 0);
    EXPECT_EQ(back.Folders[kFamilyFolder].Path, s.Folders[kFamilyFolder].Path);
}

// The fixed part is 14 header bytes plus 14 file entries of 21 bytes (key 8, kind 1, name 12), 308
// in total. Each setup adds its 150-byte record and four 12-byte names, 198 in total. SetupFile
// leaves the setup count and file size at 0, so the values read back are the builder's own.
TEST(FamilyDefinitionFileTest, AWrittenFileHasTheLengthOfItsParts) {
    const FamilyDefinitionContents c = SetupFile(
        {SampleSetup("ONE", "First"), SampleSetup("TWO", "Second"), SampleSetup("THREE", "")});
    const std::string bytes = BuildFamilyDefinitionFile(c);
    EXPECT_EQ(bytes.size(), 308u + 198u * 3);
    const FdfHeader h = DecodeFdfHeader(bytes);
    EXPECT_EQ(h.SetupCount, 3);
    EXPECT_EQ(h.FileSize, 308 + 198 * 3);
    EXPECT_EQ(FdfContentLength(h), static_cast<std::int64_t>(bytes.size()));
}

TEST(FamilyDefinitionFileTest, ParseAndBuildRoundTrip) {
    FamilyDefinitionContents c = SetupFile(
        {SampleSetup("ONE", "First", 'C', "FAM"), SampleSetup("TWO", "Second", '\0', "\\X\\Y")});
    c.Header.DefaultSetup = 2;
    c.Setups[1].BasePersonId = 17;
    c.SetupFileNames[1][2] = "OTHER.OTH   ";
    const std::string bytes = BuildFamilyDefinitionFile(c);
    const FamilyDefinitionContents back = ParseFamilyDefinitionFile(bytes);
    EXPECT_EQ(back.Header.DefaultSetup, 2);
    ASSERT_EQ(back.Setups.size(), 2u);
    EXPECT_EQ(back.Setups[1].BasePersonId, 17);
    EXPECT_EQ(back.SetupFileNames[1][2], "OTHER.OTH   ");
    EXPECT_EQ(back.FileEntries[10].Key, c.FileEntries[10].Key);
    // Building again from the parsed contents compares every byte, including fields that have no
    // check of their own above.
    EXPECT_EQ(BuildFamilyDefinitionFile(back), bytes);
}

// A version 0 record takes 146 bytes and its four names 48, so the second setup starts at 308 +
// 194 = 502. This also fixes the order: each setup is followed directly by its own file names.
TEST(FamilyDefinitionFileTest, AVersion0FileHasItsSecondSetupAt502) {
    FamilyDefinitionContents c =
        SetupFile({SampleSetup("ONE", "First"), SampleSetup("TWO", "Second")});
    c.Header.Version = 0;
    const std::string bytes = BuildFamilyDefinitionFile(c);
    EXPECT_EQ(bytes.substr(502, 8), "TWO     ");
    const FamilyDefinitionContents back = ParseFamilyDefinitionFile(bytes);
    EXPECT_EQ(back.Setups[1].Name, "TWO     ");
    EXPECT_EQ(back.Setups[1].RelativeCount, 0);
}

TEST(FamilyDefinitionFileTest, TheFileSizeFieldIsCappedAt32767) {
    // 170 setups need 308 + 170 * 198 = 33968 bytes, more than the 16-bit size field can hold. The
    // field then stays at 32767, and parsing must go by the counts to get all 170 setups back.
    std::vector<FamilySetup> many(170, SampleSetup("MANY", ""));
    const std::string bytes = BuildFamilyDefinitionFile(SetupFile(many));
    EXPECT_EQ(DecodeFdfHeader(bytes).FileSize, 32767);
    EXPECT_EQ(ParseFamilyDefinitionFile(bytes).Setups.size(), 170u);
}

struct HeaderLie {
    const char* what;
    std::int16_t filesPerSetup;
    std::int16_t otherEntries;
    std::int16_t setups;
    int error;
};

class LyingHeaderTest : public ::testing::TestWithParam<HeaderLie> {};

// Replaces the counts in the header of a sound one-setup file of 506 bytes and leaves the body
// alone, so the parser has to notice the mismatch from the counts and the real length.
TEST_P(LyingHeaderTest, IsRefusedWithARunTimeError) {
    std::string bytes = BuildFamilyDefinitionFile(SetupFile({SampleSetup("ONE", "")}));
    FdfHeader h = DecodeFdfHeader(bytes);
    h.FilesPerSetup = GetParam().filesPerSetup;
    h.OtherFileEntries = GetParam().otherEntries;
    h.SetupCount = GetParam().setups;
    bytes.replace(0, kFdfHeaderSize, EncodeFdfHeader(h));
    EXPECT_EQ(ErrorOf(bytes), GetParam().error);
}

// Counts that need more bytes than the 506 present give 62: two setups need 704, eleven other
// entries 527. Negative counts give 9, and so do 15 files per setup, although they would also need
// too many bytes; that bound therefore comes before the length check. The last case needs 14 + 294
// + 150 + 36 = 494 bytes, and the 12 left over are accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, LyingHeaderTest,
    ::testing::Values(
        HeaderLie{"sound", 4, 10, 1, 0}, HeaderLie{"moresetups", 4, 10, 2, 62},
        HeaderLie{"hugecount", 4, 10, 32767, 62}, HeaderLie{"moreentries", 4, 11, 1, 62},
        HeaderLie{"negativesetups", 4, 10, -1, 9}, HeaderLie{"negativeentries", 4, -3, 1, 9},
        HeaderLie{"negativefiles", -1, 10, 1, 9}, HeaderLie{"toomanyfiles", 15, 0, 1, 9},
        // Fewer names per setup: the same bytes hold more, so it reads.
        HeaderLie{"fewerfiles", 3, 11, 1, 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FamilyDefinitionFileTest, CutFilesAreRefused) {
    const std::string bytes = BuildFamilyDefinitionFile(SetupFile({SampleSetup("ONE", "")}));
    // The cuts fall on both sides of the header's end: no bytes, one byte short of the header, the
    // header alone, and a body short of its last byte.
    for (std::size_t keep : {std::size_t{0}, std::size_t{13}, std::size_t{14}, bytes.size() - 1})
        EXPECT_EQ(ErrorOf(bytes.substr(0, keep)), 62) << keep;
}

// The header promises 4 names per setup and 4 + 10 file entries. Each half breaks one of these,
// and the contents are rebuilt in between so that the first fault cannot cause the second throw.
TEST(FamilyDefinitionFileTest, TheBuilderRefusesContentsThatDisagreeWithTheHeader) {
    FamilyDefinitionContents c = SetupFile({SampleSetup("ONE", "")});
    c.SetupFileNames[0].pop_back();
    EXPECT_THROW(BuildFamilyDefinitionFile(c), RunTimeError);
    c = SetupFile({SampleSetup("ONE", "")});
    c.FileEntries.pop_back();
    EXPECT_THROW(BuildFamilyDefinitionFile(c), RunTimeError);
}

}  // namespace
}  // namespace jqv
