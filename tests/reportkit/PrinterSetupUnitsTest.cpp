// The numbers of the printer setup window: sizes in the three units and symbol codes in hex.

#include <gtest/gtest.h>

#include "reportkit/PrinterSetupUnits.h"

namespace jqv {
namespace {

TEST(PrinterSetupUnitsTest, SizesShowInTheUnitAndComeBackCappedAt327Inches) {
    // One size in hundredths of an inch with the text it shows in a unit.
    struct Case {
        std::int16_t hundredths;
        SizeUnit unit;
        const char* shown;
    };
    // 75 hundredths are 1.905 cm and show as 1.9; 850 are 8.5 times 25.4, or 215.9 mm.
    for (const Case& c :
         {Case{75, SizeUnit::Centimetres, "1.9"}, Case{75, SizeUnit::Inches, "0.75"},
          Case{850, SizeUnit::Inches, "8.5"}, Case{1100, SizeUnit::Inches, "11"},
          Case{850, SizeUnit::Millimetres, "215.9"}, Case{0, SizeUnit::Millimetres, "0"}}) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(FormatSizeNumber(HundredthsToUnit(c.hundredths, c.unit)), c.shown);
    }
    // The way back drops the fraction: 1.91 cm is 75.2 hundredths and gives 75, but 1.9 cm is 74.8
    // and gives 74.
    EXPECT_EQ(UnitToHundredths(1.91, SizeUnit::Centimetres), 75);
    EXPECT_EQ(UnitToHundredths(1.9, SizeUnit::Centimetres), 74);
    // In binary 0.29 times 100 falls just under 29, so cutting the plain product would give 28.
    EXPECT_EQ(UnitToHundredths(0.29, SizeUnit::Inches), 29);
    // 400 inches would be 40,000, too large for 16 bits; the cap of 32,700 fits.
    EXPECT_EQ(UnitToHundredths(400, SizeUnit::Inches), 32700);
    EXPECT_EQ(UnitToHundredths(9999, SizeUnit::Millimetres), 32700);
}

TEST(PrinterSetupUnitsTest, ABoxTextThatIsNoNumberOrIsNegativeGivesNothing) {
    EXPECT_EQ(SizeTextToHundredths("1.91", SizeUnit::Centimetres), 75);
    EXPECT_EQ(SizeTextToHundredths(" .75", SizeUnit::Inches), 75);
    EXPECT_EQ(SizeTextToHundredths("0", SizeUnit::Inches), 0);
    // The whole text has to be a number: "2in" and "1.2.3" begin with one and are still refused.
    for (const char* bad : {"", "  ", "abc", "1,9", "-1", "1.2.3", "2in"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SizeTextToHundredths(bad, SizeUnit::Inches).has_value());
    }
}

TEST(PrinterSetupUnitsTest, HexPairsRoundTripAndOtherTextsCountZero) {
    EXPECT_EQ(CodeToHexPair(218), "DA");
    EXPECT_EQ(CodeToHexPair(0), "00");
    EXPECT_EQ(CodeToHexPair(15), "0F");
    for (int code = 0; code < 256; ++code)
        ASSERT_EQ(HexPairToCode(CodeToHexPair(code)), code);
    EXPECT_EQ(HexPairToCode("D"), 0);
    EXPECT_EQ(HexPairToCode("DAB"), 0);
    // Each digit is read by itself: Z counts 0 and A counts 10. Lower-case letters count 0 as
    // well, and a text that is not two characters long gives 0 as a whole.
    EXPECT_EQ(HexPairToCode("ZA"), 10);
    EXPECT_EQ(HexPairToCode("da"), 0);
}

}  // namespace
}  // namespace jqv
