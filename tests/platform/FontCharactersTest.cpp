#include "platform/FontCharacters.h"

#include <gtest/gtest.h>

#include <string>

namespace jqv {
namespace {

struct FontCase {
    std::string font;
    unsigned char byte;
    char32_t drawn;
};

TEST(FontCharactersTest, TheLineDrawingFontDrawsTheBoxCharactersOfItsCodes) {
    const FontCase cases[] = {
        {"MS LineDraw", 178, 0x00B2},  // below the box codes: code page 1252
        {"MS LineDraw", 179, 0x2502},  // the first box code
        {"MS LineDraw", 196, 0x2500},      {"MS LineDraw", 197, 0x253C},
        {"MS LineDraw", 201, 0x2554},      {"MS LineDraw", 218, 0x250C},  // the last box code
        {"MS LineDraw", 219, 0x00DB},  // above them: code page 1252 again
        {"ms linedraw ", 196, 0x2500},     {"MS LineDraw", 0x80, 0x20AC},
        {"MS LineDraw", 'A', U'A'},        {"Courier New", 196, 0x00C4},
        {"DejaVu Sans Mono", 179, 0x00B3},
    };
    for (const FontCase& c : cases) {
        EXPECT_EQ(FontCodePoint(c.byte, c.font), c.drawn) << c.font << " " << int{c.byte};
    }
}

TEST(FontCharactersTest, TextsConvertToUtf8AsTheFontDrawsThem) {
    EXPECT_EQ(FontTextUtf8("\xDA\xC4\xBF x", "MS LineDraw"), "\u250C\u2500\u2510 x");
    EXPECT_EQ(FontTextUtf8("\xDA\xC4\xBF x", "Courier New"), "\u00DA\u00C4\u00BF x");
    EXPECT_EQ(FontTextUtf8("\x80", "Courier New"), "\u20AC");
}

TEST(FontCharactersTest, TheWindowsFontsLinuxLacksStandInForTheMonospaceFamily) {
    EXPECT_EQ(StandInFontNames(), (std::vector<std::string>{"Courier New", "MS LineDraw"}));
    EXPECT_TRUE(IsStandInFont("courier new"));
    EXPECT_TRUE(IsStandInFont("MS LineDraw"));
    EXPECT_FALSE(IsStandInFont("DejaVu Sans Mono"));
    EXPECT_TRUE(IsLineDrawFont("MS LINEDRAW"));
    EXPECT_FALSE(IsLineDrawFont("Courier New"));
}

}  // namespace
}  // namespace jqv
