// The base letters of the characters the code page lacks, as Unicode's canonical decompositions
// give them through Qt; a character with none, or whose base the code page lacks too, has none.

#include <gtest/gtest.h>

#include <string>

#include "platform/UnicodeLetters.h"
#include "platform/qt/QtUnicodeLetters.h"

namespace jqv {
namespace {

struct BaseLetterCase {
    const char* name;
    char32_t character;
    char base;  // 0: none
};

class BaseLetterTest : public ::testing::TestWithParam<BaseLetterCase> {
protected:
    void SetUp() override { InstallQtUnicodeLetters(); }
    void TearDown() override { InstallUnicodeLetters(nullptr); }
};

TEST_P(BaseLetterTest, FollowsTheDecompositionToTheCodePage) {
    EXPECT_EQ(Cp1252BaseLetterOf(GetParam().character), GetParam().base);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseLetterTest,
    ::testing::Values(BaseLetterCase{"NWithAcute", U'\u0144', 'n'},
                      BaseLetterCase{"CapitalCWithCaron", U'\u010C', 'C'},
                      BaseLetterCase{"AWithOgonek", U'\u0104', 'A'},
                      // U with umlaut and macron: the code page holds the u with umlaut.
                      BaseLetterCase{"UWithUmlautAndMacron", U'\u01D6', '\xFC'},
                      BaseLetterCase{"AngstromSignIsARing", U'\u212B', '\xC5'},
                      BaseLetterCase{"LWithStrokeHasNone", U'\u0141', '\0'},
                      BaseLetterCase{"GreekAlphaWithToneHasNoLatinBase", U'\u03AC', '\0'},
                      BaseLetterCase{"CyrillicShortIHasNoLatinBase", U'\u0439', '\0'},
                      BaseLetterCase{"LigatureHasOnlyACompatibilityForm", U'\uFB01', '\0'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnicodeLettersTest, ComposesABaseWithItsMarks) {
    InstallQtUnicodeLetters();
    EXPECT_EQ(unicodeLetters().Composed(U"n\u0301e\u0308"), U"\u0144\u00EB");
    EXPECT_TRUE(unicodeLetters().IsMark(U'\u0301'));
    EXPECT_FALSE(unicodeLetters().IsMark(U'n'));
    InstallUnicodeLetters(nullptr);
}

TEST(UnicodeLettersTest, WithoutAnImplementationNoLetterHasABase) {
    InstallUnicodeLetters(nullptr);
    EXPECT_EQ(Cp1252BaseLetterOf(U'\u0144'), '\0');
    EXPECT_EQ(unicodeLetters().Composed(U"n\u0301"), U"n\u0301");
}

}  // namespace
}  // namespace jqv
