// The configuration file: its 69-byte record and counted lines byte for byte, and what start-up
// makes of a missing, foreign, damaged or valid file.

#include "core/ConfigurationFile.h"

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

// Writes configuration files byte for byte and checks what is read back. EncodeConfigRecord and
// EncodeAddressLines make the bytes, and BuildConfigurationFile joins them under the fixed tag and
// version. LoadConfigurationFile reads a file by name into the shared state, while
// ReadConfigurationFile returns a copy. ConfigTag carries the outcome: the name asked for, padded
// to eight characters, for a valid file, NOTFOUND for a missing or cut one or a refused name,
// INVALID for a foreign tag or version. Without a valid file the defaults apply and the address
// lines are empty.
ConfigRecord SampleRecord() {
    ConfigRecord c;
    c.ConfigTag = "JQVCONFG";
    c.ConfigVersion = 1;
    c.ConfigFlag = "N";
    c.DateFormatDigit = "2";
    c.FdfName = "SMITHS  ";
    c.PdfName = "LASER   ";
    c.TablePrefix = "DEU";
    c.MessagePrefix = "FRA";
    c.ThirdPrefix = "ITA";
    c.ReportPrefix = "ESP";
    // The lengths here and at ConfigFlags are given because the bytes include zeros; without one
    // this string would end before its third byte.
    c.ColourAttributes = std::string("\x1f\x70\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 12);
    c.ConfigWord1 = 12;
    c.ConfigWord2 = -2;
    c.EditorName = "NOTEPAD ";
    c.ConfigFlags = std::string("\x01\x00YN\xff", 5);
    return c;
}

AddressLines SampleLines() {
    // Element 0 is not stored in the file; the lines are 1 to 5. The last literal is split because
    // c is a hex digit and would otherwise join the \xc9 escape.
    return {"",
            "Ann Smith",
            "12 Mill Lane",
            "",
            "Velmora",
            "\xc9"
            "cosse"};
}

// ConfigTag is left to the caller, since it differs between a missing and a foreign file.
void ExpectDefaults(const ConfigRecord& c) {
    const ConfigRecord d;
    EXPECT_EQ(c.FdfName, d.FdfName);
    EXPECT_EQ(c.PdfName, "JQVPRINT");
    EXPECT_EQ(c.ConfigFlag, "Y");
    EXPECT_EQ(c.DateFormatDigit, "0");
    for (const std::string& prefix :
         {c.TablePrefix, c.MessagePrefix, c.ThirdPrefix, c.ReportPrefix})
        EXPECT_EQ(prefix, "JQV");
    EXPECT_EQ(RTrim(c.EditorName), "EDIT");
    EXPECT_EQ(c.ConfigWord1, 63);
    EXPECT_EQ(c.ConfigWord2, 1);
    EXPECT_EQ(c.ColourAttributes, std::string(12, '\0'));
}

void ExpectNoLines() {
    for (const std::string& line : state().UserAddressLines)
        EXPECT_EQ(line, "");
}

TEST(ConfigRecordLayoutTest, FieldsStandAtTheirOffsets) {
    const std::string bytes = EncodeConfigRecord(SampleRecord());
    ASSERT_EQ(bytes.size(), kConfigRecordSize);
    EXPECT_EQ(bytes.substr(0, 8), "JQVCONFG");
    EXPECT_EQ(bytes.substr(8, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(bytes.substr(10, 2), "N2");
    EXPECT_EQ(bytes.substr(12, 16), "SMITHS  LASER   ");
    EXPECT_EQ(bytes.substr(28, 12), "DEUFRAITAESP");
    EXPECT_EQ(bytes[40], '\x1f');
    // The words are stored low byte first in two's complement: 12 is 0C 00 and -2 is FE FF.
    EXPECT_EQ(bytes.substr(52, 4), std::string("\x0c\x00\xfe\xff", 4));
    EXPECT_EQ(bytes.substr(56, 8), "NOTEPAD ");
    EXPECT_EQ(bytes.substr(64, 5), std::string("\x01\x00YN\xff", 5));
}

TEST(ConfigRecordLayoutTest, RecordAndLinesRoundTrip) {
    const std::string file = BuildConfigurationFile(SampleRecord(), SampleLines());
    const ConfigRecord back = DecodeConfigRecord(file);
    EXPECT_EQ(EncodeConfigRecord(back), file.substr(0, kConfigRecordSize));
    EXPECT_EQ(DecodeAddressLines(file, kConfigRecordSize), SampleLines());
    // An empty line is a single zero length byte.
    EXPECT_EQ(file.size(), kConfigRecordSize + 5 + 9 + 12 + 0 + 7 + 6);
}

// After a failed load the record is tagged NOTFOUND or INVALID. The builder writes the fixed tag
// and version 1 whatever the record holds, so that a saved file can be loaded again.
TEST(ConfigRecordLayoutTest, TheWrittenFileCarriesTheFileTagAndVersion) {
    ConfigRecord c = SampleRecord();
    c.ConfigTag = "NOTFOUND";
    c.ConfigVersion = 7;
    const ConfigRecord back = DecodeConfigRecord(BuildConfigurationFile(c, {}));
    EXPECT_EQ(back.ConfigTag, "JQVCONFG");
    EXPECT_EQ(back.ConfigVersion, 1);
}

TEST(ConfigRecordLayoutTest, ALineLongerThanItsLengthByteIsCut) {
    AddressLines lines{};
    // 255 is the largest count one length byte can hold, so the other 45 characters are dropped.
    lines[1] = std::string(300, 'x');
    EXPECT_EQ(DecodeAddressLines(EncodeAddressLines(lines), 0)[1], std::string(255, 'x'));
}

class ConfigurationFileTest : public testing::TestEnvironment {
protected:
    // Encodes without BuildConfigurationFile, which would write the right tag and version over the
    // foreign ones some tests need.
    void WriteConfig(const std::string& name, const ConfigRecord& record,
                     const AddressLines& lines) {
        WriteFile(name + ".CFG", EncodeConfigRecord(record) + EncodeAddressLines(lines));
    }
    const ConfigRecord& Config() const { return state().Configuration; }
};

TEST_F(ConfigurationFileTest, AValidFileIsReadUnderItsName) {
    WriteConfig("FAMILY", SampleRecord(), SampleLines());
    LoadConfigurationFile("FAMILY");
    EXPECT_EQ(Config().ConfigTag, "FAMILY  ");
    EXPECT_EQ(Config().FdfName, "SMITHS  ");
    EXPECT_EQ(Config().MessagePrefix, "FRA");
    EXPECT_EQ(Config().DateFormatDigit, "2");
    EXPECT_EQ(Config().ColourAttributes, SampleRecord().ColourAttributes);
    EXPECT_EQ(Config().ConfigWord1, 12);
    EXPECT_EQ(Config().EditorName, "NOTEPAD ");
    EXPECT_EQ(state().UserAddressLines, SampleLines());
    EXPECT_FALSE(ChannelOpen(1));
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(ConfigurationFileTest, AMissingFileIsNotFoundWithTheDefaults) {
    // Planted so that ExpectNoLines proves the load clears old lines.
    state().UserAddressLines[2] = "left over";
    LoadConfigurationFile("JQVCONFG");
    EXPECT_EQ(Config().ConfigTag, "NOTFOUND");
    ExpectDefaults(Config());
    ExpectNoLines();
    EXPECT_TRUE(Ui().Shown().empty());
}

struct ForeignCase {
    const char* what;
    const char* tag;
    std::int16_t version;
};

class ForeignConfigurationTest : public ConfigurationFileTest,
                                 public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(ForeignConfigurationTest, IsInvalidWithTheDefaultsAndNoLines) {
    ConfigRecord c = SampleRecord();
    c.ConfigTag = GetParam().tag;
    c.ConfigVersion = GetParam().version;
    WriteConfig("OTHER", c, SampleLines());
    LoadConfigurationFile("OTHER");
    EXPECT_EQ(Config().ConfigTag, "INVALID");
    ExpectDefaults(Config());
    ExpectNoLines();
    // The fields the defaults do not cover keep what was read.
    EXPECT_EQ(Config().ConfigVersion, GetParam().version);
    EXPECT_EQ(Config().ConfigFlags, c.ConfigFlags);
}

// The first member becomes part of the test name, so it keeps to letters and digits. The lowercase
// case shows that the tag is compared with regard to case.
INSTANTIATE_TEST_SUITE_P(Cases, ForeignConfigurationTest,
                         ::testing::Values(ForeignCase{"version2", "JQVCONFG", 2},
                                           ForeignCase{"version0", "JQVCONFG", 0},
                                           ForeignCase{"lowercase", "jqvconfg", 1},
                                           ForeignCase{"othertag", "MYCONFIG", 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConfigurationFileTest, AnEditorNameStartingWithAZeroByteBecomesEdit) {
    ConfigRecord c = SampleRecord();
    // The length 8 keeps the leading zero byte, which would otherwise end the string at once. The
    // letters after it do not save the name.
    c.EditorName = std::string("\0VI     ", 8);
    WriteConfig("JQVCONFG", c, SampleLines());
    LoadConfigurationFile("JQVCONFG");
    EXPECT_EQ(Config().EditorName, "EDIT");
    EXPECT_EQ(state().UserAddressLines, SampleLines());
}

TEST_F(ConfigurationFileTest, ABlankEditorNameStaysBlank) {
    ConfigRecord c = SampleRecord();
    c.EditorName = std::string(8, ' ');
    WriteConfig("JQVCONFG", c, {});
    LoadConfigurationFile("JQVCONFG");
    // A leading zero byte brings in EDIT, but eight spaces are kept as read.
    EXPECT_EQ(Config().EditorName, std::string(8, ' '));
}

TEST_F(ConfigurationFileTest, AZeroLengthLineIsEmptyAndTheNextFollowsDirectly) {
    // The split literals stop the A of Ann from joining the \x03 escape. A length byte stands
    // before each line: 4 + 1 + 3 + 1 + 2 = 11 bytes for the five lines.
    const std::string lines = std::string(
        "\x03"
        "Ann"
        "\x00"
        "\x02"
        "No"
        "\x00"
        "\x01"
        "Z",
        11);
    WriteFile("JQVCONFG.CFG", EncodeConfigRecord(SampleRecord()) + lines);
    LoadConfigurationFile("JQVCONFG");
    EXPECT_EQ(state().UserAddressLines, (AddressLines{"", "Ann", "", "No", "", "Z"}));
}

TEST_F(ConfigurationFileTest, AZeroConfigWord1ReadsAs63) {
    ConfigRecord c = SampleRecord();
    c.ConfigWord1 = 0;
    WriteConfig("JQVCONFG", c, {});
    LoadConfigurationFile("JQVCONFG");
    EXPECT_EQ(Config().ConfigTag, "JQVCONFG");
    // The 0 is replaced by 63, the default, while the file still counts as valid.
    EXPECT_EQ(Config().ConfigWord1, 63);
}

struct DamageCase {
    const char* what;
    std::size_t keep;  // bytes of the sample file kept
};

class DamagedConfigurationTest : public ConfigurationFileTest,
                                 public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedConfigurationTest, IsNotFoundWithTheDefaultsAndNoLines) {
    const std::string file = BuildConfigurationFile(SampleRecord(), SampleLines());
    WriteFile("JQVCONFG.CFG", file.substr(0, GetParam().keep));
    LoadConfigurationFile("JQVCONFG");
    EXPECT_EQ(Config().ConfigTag, "NOTFOUND");
    ExpectDefaults(Config());
    ExpectNoLines();
    EXPECT_FALSE(ChannelOpen(1));
}

// The whole file is 108 bytes. 68 is one short of the record, 69 + 5 ends after the first length
// byte and four of its nine characters, and 69 + 10 + 13 + 1 + 8 = 101 holds four whole lines and
// lacks the fifth.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedConfigurationTest,
                         ::testing::Values(DamageCase{"empty", 0}, DamageCase{"shortrecord", 68},
                                           DamageCase{"nolines", 69}, DamageCase{"linecut", 69 + 5},
                                           DamageCase{"lastlinemissing", 69 + 10 + 13 + 1 + 8}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ConfigurationFileTest, ANameThatIsNotPlainIsNotLookedFor) {
    std::filesystem::create_directory(Folder() / "SUB");
    // A valid file stands in the subfolder, so NOTFOUND comes from the name being refused.
    WriteFile("SUB/JQVCONFG.CFG", BuildConfigurationFile(SampleRecord(), SampleLines()));
    LoadConfigurationFile("SUB\\JQVCONFG");
    EXPECT_EQ(Config().ConfigTag, "NOTFOUND");
}

TEST_F(ConfigurationFileTest, TheFileIsFoundWithoutRegardToCase) {
    WriteFile("family.cfg", BuildConfigurationFile(SampleRecord(), SampleLines()));
    LoadConfigurationFile("Family");
    // The tag keeps the letters as asked for, not as the folder spells them.
    EXPECT_EQ(Config().ConfigTag, "Family  ");
}

// The window's reader, while the family file holds the first channel.
TEST_F(ConfigurationFileTest, TheWindowsReaderLeavesOpenChannelsAlone) {
    WriteFile("FAMILY.NAM", "names");
    // Takes channel 1 beforehand; the reader must neither close it nor leave another channel open.
    OpenChannel(1, "FAMILY.NAM", OpenMode::BinaryRead);
    WriteConfig("OTHER", SampleRecord(), SampleLines());
    const ConfigurationCopy copy = ReadConfigurationFile("OTHER");
    EXPECT_EQ(copy.Record.ConfigTag, "OTHER   ");
    EXPECT_EQ(copy.Record.ConfigWord2, 1);  // reserved 2 always reads as 1
    EXPECT_EQ(copy.Lines, SampleLines());
    EXPECT_TRUE(ChannelOpen(1));
    for (int channel = 2; channel <= kLastChannel; ++channel)
        EXPECT_FALSE(ChannelOpen(channel)) << channel;
    CloseChannel(1);
}

TEST_F(ConfigurationFileTest, TheWindowsReaderTakesNoPathAndNoCutLines) {
    std::filesystem::create_directory(Folder() / "SUB");
    WriteFile("SUB/JQVCONFG.CFG", BuildConfigurationFile(SampleRecord(), SampleLines()));
    EXPECT_EQ(ReadConfigurationFile("SUB\\JQVCONFG").Record.ConfigTag, "NOTFOUND");
    const std::string file = BuildConfigurationFile(SampleRecord(), SampleLines());
    WriteFile("CUT.CFG", file.substr(0, 69 + 5));
    const ConfigurationCopy cut = ReadConfigurationFile("CUT");
    EXPECT_EQ(cut.Record.ConfigTag, "NOTFOUND");
    ExpectDefaults(cut.Record);
}

TEST(ConfigurationSaveNameTest, OnlyAPlainNameIsKept) {
    // The tag doubles as the name to save under. Trailing spaces are trimmed; the two failure
    // tags, a path, a name with a space inside and a blank one fall back to JQVCONFG.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"FAMILY  ", "FAMILY"},   {"NOTFOUND", "JQVCONFG"}, {"INVALID ", "JQVCONFG"},
        {"../X    ", "JQVCONFG"}, {"A B     ", "JQVCONFG"}, {"        ", "JQVCONFG"}};
    for (const auto& [tag, name] : cases) {
        ConfigRecord c;
        c.ConfigTag = tag;
        EXPECT_EQ(ConfigurationSaveName(c), name) << tag;
    }
}

}  // namespace
}  // namespace jqv
