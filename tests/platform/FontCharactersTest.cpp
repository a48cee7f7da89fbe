#include "platform/FontCharacters.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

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

// The symbols of the code page 437 set: lines, regular and hilited boxes.
constexpr std::string_view kSymbols =
    "\xDA\xC1\xBF\xB3\xB4\xC3\xC4\xC0\xC2\xD9\xC5 "
    "\xDA\xC1\xBF\xB3\xB4\xC3\xC4\xC0\xC2\xD9"
    "\xC9\xCF\xBB\xBA\xB6\xC7\xCD\xC8\xD1\xBC";

TEST(FontCharactersTest, TextsConvertToUtf8AsTheFontDrawsThem) {
    EXPECT_EQ(FontTextUtf8("\xDA\xC4\xBF x", "MS LineDraw", kSymbols), "\u250C\u2500\u2510 x");
    EXPECT_EQ(FontTextUtf8("\xDA\xC4\xBF x", "Courier New", kSymbols), "\u00DA\u00C4\u00BF x");
    EXPECT_EQ(FontTextUtf8("\x80", "Courier New", kSymbols), "\u20AC");
}

struct LineCase {
    const char* bytes;  // code page 1252
    const char* drawn;  // UTF-8
};

TEST(FontCharactersTest, TheLineDrawingFontDrawsLinesOnlyWhereTheSymbolsDrawLines) {
    const LineCase cases[] = {
        // Accented capitals of names are letters: not a symbol, or joining a letter, or alone.
        {"HL\xD6\xD0VIR", "HL\u00D6\u00D0VIR"},
        {"\xC1SD\xCDS", "\u00C1SD\u00CDS"},
        {"\xC1sd\xEDs", "\u00C1sd\u00EDs"},
        {"\xC4\xC4RIL\xC4", "\u00C4\u00C4RIL\u00C4"},
        {"JOS\xC9 ", "JOS\u00C9 "},
        {"FRAN\xC7OIS JO\xC3O", "FRAN\u00C7OIS JO\u00C3O"},
        {"\xC9. DUPONT", "\u00C9. DUPONT"},
        // The lines of a chart, names beside them included.
        {"\xDA\xC4\xC4\xC1\xC4\xBF", "\u250C\u2500\u2500\u2534\u2500\u2510"},
        {"\xC4\xC4\xB4"
         "Adam",
         "\u2500\u2500\u2524Adam"},
        {"\xB3"
         "FIELD\xC3\xC4",
         "\u2502FIELD\u251C\u2500"},
        {"\xC0\xC4\xD9 \xB3", "\u2514\u2500\u2518 \u2502"},
        {"\xC4\xC4\xC1SD\xCDS", "\u2500\u2500\u00C1SD\u00CDS"},
        {"\xC9\xCD\xBB", "\u2554\u2550\u2557"},
        // A corner alone among blanks: its line goes on above or below it.
        {"   \xDA", "   \u250C"},
        {" \xC0 ", " \u2514 "},
        // A box code the setup draws nothing with is its letter.
        {"\xD6\xD6\xD6", "\u00D6\u00D6\u00D6"},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(FontTextUtf8(c.bytes, "MS LineDraw", kSymbols), c.drawn) << c.bytes;
    }
    // A setup that draws with plain characters leaves every letter a letter.
    EXPECT_EQ(FontTextUtf8("\xDA\xC4\xBF", "MS LineDraw", "+-!"), "\u00DA\u00C4\u00BF");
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
