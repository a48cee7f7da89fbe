#include "core/CutNumbers.h"

#include <string>

#include <gtest/gtest.h>

namespace jqv::testing {
namespace {

// Cut to a field: a cut that splits a number, a chart id or a long form marks its last place;
// one that falls between words, after a whole number or in blanks does not.
TEST(CutNumbers, ACutThatSplitsANumberIsMarked) {
    const struct {
        const char* Text;
        std::size_t Width;
        const char* Shown;
    } cases[] = {
        {"Town129", 10, "Town129"},
        {"Town129", 5, "Town~"},
        {"born 325", 6, "born ~"},
        {"born 325", 7, "born 3~"},
        {" 1237997924135 John", 8, " 123799~"},
        {" 1237997924135 John", 16, " 1237997924135 J"},
        // Whole up to the cut, which falls on the blank after it.
        {" 1237997924135 John", 14, " 1237997924135"},
        {"> 44-426829185266(1441521218374)", 12, "> 44-426829~"},
        {"> 44-426829185266(1441521218374)", 20, "> 44-426829185266(1~"},
        {"chart 44-4268", 9, "chart 44~"},
        {"(Same as No. 12 on chart 116-7)", 26, "(Same as No. 12 on chart ~"},
        {"(Same as No. 12 on chart 116-7)", 22, "(Same as No. 12 on cha"},
        {"9.00719925474099E+15 KNOX", 18, "9.00719925474099E~"},
        {"9.00719925474099E+15 KNOX", 19, "9.00719925474099E+~"},
        {"12. Anne-Marie", 9, "12. Anne-"},
        {"JONES", 4, "JONE"},
        {"Ben   ", 3, "Ben"},
        {"Ben   ", 5, "Ben  "},
        {"42", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        SCOPED_TRACE(c.Width);
        EXPECT_EQ(CutToWidth(c.Text, c.Width), c.Shown);
        // Appended after a text, the cut marks its own last place only.
        std::string appended = "No. 7";
        AppendCutToWidth(appended, c.Text, c.Width);
        EXPECT_EQ(appended, std::string("No. 7") + c.Shown);
    }
}

TEST(CutNumbers, ANumberAloneKeepsItsExponentWhenCut) {
    const struct {
        const char* Number;
        std::size_t Width;
        const char* Shown;
    } cases[] = {
        {"1180591620717411303424", 22, "1180591620717411303424"},
        {"1180591620717411303424", 15, "11805916207174~"},
        {"9.00719925474099E+15", 20, "9.00719925474099E+15"},
        {"9.00719925474099E+15", 14, "9.0071992~E+15"},
        {"9.00719925474099E+15", 6, "9~E+15"},
        {"9.00719925474099E+15", 5, "9.00~"},
        {"123", 1, "~"},
        {"123", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        SCOPED_TRACE(c.Width);
        EXPECT_EQ(FitNumber(c.Number, c.Width), c.Shown);
    }
}

}  // namespace
}  // namespace jqv::testing
