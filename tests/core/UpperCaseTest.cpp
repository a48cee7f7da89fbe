#include "core/UpperCase.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/DateFormats.h"
#include "core/InitDataFile.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

class UpperCaseTest : public testing::TestEnvironment {
protected:
    // Makes entry e of UCTRAN translate character c into text.
    static void Translate(int e, char c, const std::string& text) {
        SystemTablesState& t = state().Tables;
        if (t.UpperCaseTexts.size() <= static_cast<std::size_t>(e)) t.UpperCaseTexts.resize(e + 1);
        t.UpperCaseIndex[static_cast<unsigned char>(c) - 1] = static_cast<char>(e);
        t.UpperCaseTexts[e] = text;
    }
};

struct UpperCase {
    std::string text;
    std::string upper;
};

TEST_F(UpperCaseTest, CharactersWithoutAnEntryTakeTheirCodePageUpperCase) {
    const std::vector<UpperCase> cases = {
        {"van der Berg", "VAN DER BERG"},
        {"o'neil-smith 2nd", "O'NEIL-SMITH 2ND"},
        {"\xe9lise \xe7\xf8\xfe", "\xc9LISE \xc7\xd8\xde"},  // accented small letters
        {"\x9a\x9c\x9e\xff", "\x8a\x8c\x8e\x9f"},            // s/z caron, oe, y diaeresis
        {"\xdf\xb5\xf7", "\xdf\xb5\xf7"},                    // no upper case: kept
        {"  padded   ", "  PADDED"},                         // only trailing blanks go
        {std::string("a\0b", 3), "A B"},                     // code 0 counts as a blank
        {std::string("ab\0\0", 4), "AB"},
        {"", ""},
    };
    for (const UpperCase& c : cases)
        EXPECT_EQ(TranslateToUpper(c.text), c.upper) << c.text;
}

TEST_F(UpperCaseTest, EntriesReplaceCharactersByTheirTexts) {
    Translate(1, '\xdf', "SS");  // one character becomes two letters
    Translate(2, '\xe9', "E");   // instead of the code page's E-acute
    Translate(3, '~', "");       // dropped
    Translate(4, ' ', "_");      // even a blank can have an entry
    EXPECT_EQ(TranslateToUpper("stra\xdf"
                               "e"),
              "STRASSE");
    EXPECT_EQ(TranslateToUpper("\xe9t\xe9~"), "ETE");
    EXPECT_EQ(TranslateToUpper(std::string("a b\0c  ", 7)), "A_B_C");
}

TEST_F(UpperCaseTest, OutputStopsAtOneHundredCharacters) {
    Translate(1, '\xdf', "SSS");
    EXPECT_EQ(TranslateToUpper(std::string(150, 'x')), std::string(100, 'X'));
    EXPECT_EQ(TranslateToUpper(std::string(34, '\xdf')), std::string(100, 'S'));
    EXPECT_EQ(TranslateToUpper(std::string(98, 'a') + "\xdf"), std::string(98, 'A') + "SS");
    // Output that ends in blanks at the limit is still right-trimmed.
    EXPECT_EQ(TranslateToUpper(std::string(99, 'a') + " b"), std::string(99, 'A'));
}

// The initial of one character is the first character of its upper case, for every code, with
// entries that make a character longer, blank or nothing.
TEST_F(UpperCaseTest, InitialIsTheFirstCharacterOfTheUpperCase) {
    Translate(1, '\xdf', "SS");
    Translate(2, '~', "");
    Translate(3, ' ', "_");
    Translate(4, '\xe9', "  ");
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const std::string upper = TranslateToUpper(std::string(1, c));
        const std::optional<char> initial = UpperCaseInitial(c);
        if (upper.empty()) {
            EXPECT_FALSE(initial.has_value()) << code;
        } else {
            EXPECT_EQ(initial, upper[0]) << code;
        }
    }
}

TEST_F(UpperCaseTest, EntryNumbersBeyondTheTextsAreIgnored) {
    state().Tables.UpperCaseTexts.assign(2, "");
    state().Tables.UpperCaseIndex['q' - 1] = static_cast<char>(9);
    EXPECT_EQ(TranslateToUpper("q"), "Q");
}

TEST_F(UpperCaseTest, CompiledTablesUpperCaseNamesAndMonths) {
    for (const char* name : {"JQVWINIT.DAT", "JQVTABLE.TDF"})
        std::filesystem::copy_file(testing::RuntimeFolder() / name, Folder() / name);
    OpenInitSection("INIT");
    ASSERT_EQ(state().LastStatus, -1);
    state().ProgramContext.LoadedTablePrefix = "JQV";
    LoadStartupTables();
    ASSERT_EQ(state().LastStatus, -1);

    EXPECT_EQ(TranslateToUpper("M\xfcller-Stra\xdf"
                               "e"),
              "M\xdcLLER-STRASSE");
    InitDateFormats(0, 0);
    EXPECT_EQ(state().DateFormats.MonthAbbreviations[1], "JAN");
    EXPECT_EQ(state().DateFormats.MonthAbbreviations[12], "DEC");
    EXPECT_EQ(state().DateFormats.MonthAbbreviations[0], "");
}

}  // namespace
}  // namespace jqv
