// The layout of the printer definition file and the three named symbol sets.

#include <gtest/gtest.h>

#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PrinterDefinitionLayout.h"
#include "reportkit/PrinterSymbolSets.h"
#include "reportkit/ReportFixtures.h"

namespace jqv {
namespace {

using testing::SampleSetup;

// Turns text into code numbers, so that a mismatch prints as readable numbers and codes above 127
// compare with the plain integers in the tables.
std::vector<int> CodesOf(const std::string& text) {
    std::vector<int> codes;
    for (char c : text)
        codes.push_back(Asc(c));
    return codes;
}

TEST(PrinterDefinitionLayoutTest, SetupsReadBackWithTheirNamesAndTheFileLength) {
    // An entry without names is the smallest one a file can hold; it stands last so that its bytes
    // end the file.
    PrinterSetupEntry empty = SampleSetup("EMPTY");
    empty.DeviceName.clear();
    empty.FontName.clear();
    const std::vector<PrinterSetupEntry> setups = {SampleSetup("LASER"), empty};
    const std::string bytes = BuildPrinterDefinitionFile(setups, 2);
    ASSERT_EQ(EncodePrinterSetup(setups[0].Setup).size(), kPrinterSetupSize);
    // The second entry adds nothing to its minimum size because both its names are empty; just the
    // first entry's name lengths are added.
    EXPECT_EQ(bytes.size(), kPdfHeaderSize + 2 * kMinPrinterEntrySize +
                                setups[0].DeviceName.size() + setups[0].FontName.size());

    const PrinterDefinitionContents c = ParsePrinterDefinitionFile(bytes);
    EXPECT_EQ(c.Header.Tag, "PDF");
    EXPECT_EQ(c.Header.Version, 1);
    EXPECT_EQ(c.Header.SetupCount, 2);
    EXPECT_EQ(c.Header.DefaultSetup, 2);
    EXPECT_EQ(c.Header.FileLength, static_cast<std::int16_t>(bytes.size()));
    ASSERT_EQ(c.Setups.size(), 2u);
    EXPECT_EQ(c.Setups[0].Setup.SetupName, Fit("LASER", 15));
    EXPECT_EQ(c.Setups[0].DeviceName, "Printer LASER");
    EXPECT_EQ(c.Setups[0].Setup.InsideMargin, 75);
    // Empty names are single zero bytes and read back empty.
    EXPECT_EQ(c.Setups[1].DeviceName, "");
    EXPECT_EQ(c.Setups[1].FontName, "");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string(2, '\0'));
    // Building again from what was read gives the same bytes, so nothing is lost on the way in or
    // out.
    EXPECT_EQ(BuildPrinterDefinitionFile(c.Setups, 2), bytes);
}

TEST(PrinterDefinitionLayoutTest, EveryShortenedFileIsRefused) {
    const std::string bytes = BuildPrinterDefinitionFile({SampleSetup("A"), SampleSetup("B")}, 1);
    // Starts with the empty file and stops one byte short of the whole, which is the one length
    // that must be accepted.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(ParsePrinterDefinitionFile(bytes.substr(0, n)), RunTimeError) << n;
}

TEST(PrinterDefinitionLayoutTest, AFileCannotPass32767Bytes) {
    // A hundred font names of 255 characters are 25,500 bytes, and the setups' fixed parts carry
    // the total past the limit. The file with a single setup is read back first, to show that a
    // long name is cut and not refused.
    std::vector<PrinterSetupEntry> setups(100, SampleSetup("S"));
    for (PrinterSetupEntry& e : setups)
        e.FontName = std::string(400, 'f');  // cut to 255
    EXPECT_EQ(ParsePrinterDefinitionFile(BuildPrinterDefinitionFile({setups[0]}, 1))
                  .Setups[0]
                  .FontName.size(),
              255u);
    EXPECT_THROW(BuildPrinterDefinitionFile(setups, 1), RunTimeError);
}

// One named set with the codes expected in each of its three strings.
struct SymbolCase {
    const char* set;
    std::vector<int> line;
    std::vector<int> regular;
    std::vector<int> hilited;
};

TEST(PrinterDefinitionLayoutTest, TheNamedSymbolSetsFillTheirStrings) {
    const std::vector<int> typewriter = {43, 43, 43, 33, 43, 43, 45, 43, 43, 43};
    const std::vector<int> single = {218, 193, 191, 179, 180, 195, 196, 192, 194, 217};
    const std::vector<int> hilited437 = {201, 207, 187, 186, 182, 199, 205, 200, 209, 188};
    // The line string is the ten box codes, then the crossing, then a blank: twelve codes. The box
    // is taken by value, so the list passed in stays as it was for the other cases.
    auto line = [](std::vector<int> box, int cross) {
        box.push_back(cross);
        box.push_back(' ');
        return box;
    };
    // Two names come padded to eight characters and one does not, so the lookup must take both
    // forms. CP437 and CP850 differ just in the highlighted box.
    const SymbolCase cases[] = {
        {"TYPEWRIT", line(typewriter, 43), typewriter, typewriter},
        {"CP437   ", line(single, 197), single, hilited437},
        {"CP850", line(single, 197), single, single},
    };
    for (const SymbolCase& c : cases) {
        SCOPED_TRACE(c.set);
        SymbolStrings s;
        ASSERT_TRUE(NamedSymbolSet(c.set, s));
        EXPECT_EQ(CodesOf(s.Line), c.line);
        EXPECT_EQ(CodesOf(s.RegularBox), c.regular);
        EXPECT_EQ(CodesOf(s.HilitedBox), c.hilited);
    }
    PrinterSetup custom = SampleSetup("C").Setup;
    // A name that is none of the known sets leaves the setup's own symbols alone.
    custom.SymbolSet = "MINE    ";
    custom.LineSymbols = std::string(12, '*');
    ApplySymbolSet(custom);
    EXPECT_EQ(custom.LineSymbols, std::string(12, '*'));
}

}  // namespace
}  // namespace jqv
