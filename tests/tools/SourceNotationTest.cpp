// How rows and messages stand in the readable sources, both ways.

#include <gtest/gtest.h>

#include <string>

#include "defc/DefcError.h"
#include "defc/MessageNotation.h"
#include "defc/RowNotation.h"

namespace jqv::defc {
namespace {

using namespace std::string_literals;

// Line has to be the exact form the dump writes, since the test compares it in both directions.
struct RowCase {
    std::string Line;  // the source line as the dump writes it
    std::string Row;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.Line;
}

class RowNotationTest : public ::testing::TestWithParam<RowCase> {};

// Bars enclose a row that is empty, starts with white space, '#', '@' or '|', or ends in white
// space. Only the outer two are removed, so "||x|" gives "|x", while a bar inside a row needs no
// quoting. In the last case bytes above 127 pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowNotationTest,
    ::testing::Values(RowCase{"01Y", "01Y"}, RowCase{"a | inside", "a | inside"}, RowCase{"||", ""},
                      RowCase{"|  leading|", "  leading"}, RowCase{"|trailing  |", "trailing  "},
                      RowCase{"|\ttab|", "\ttab"}, RowCase{"|# not a comment|", "# not a comment"},
                      RowCase{"|@width 3|", "@width 3"}, RowCase{"||x|", "|x"},
                      RowCase{"|x\r|", "x\r"}, RowCase{"\xe9t\xe9", "\xe9t\xe9"}));

TEST_P(RowNotationTest, ReadsAndWritesTheSameRow) {
    EXPECT_EQ(RowFromSource(GetParam().Line), GetParam().Row);
    EXPECT_EQ(RowToSource(GetParam().Row), GetParam().Line);
}

// Reading only: these lines are accepted, but the dump would write them without the trailing white
// space.
TEST(RowNotationTest, TrailingWhiteSpaceOfAPlainLineIsDropped) {
    EXPECT_EQ(RowFromSource("ABC  \t"), "ABC");
    EXPECT_EQ(RowFromSource("|  x  |   "), "  x  ");
}

// A lone bar cannot both open and close a row. A row with a line break has no form on a single
// line, so writing refuses it.
TEST(RowNotationTest, UnclosedBarIsAProblem) {
    EXPECT_THROW(RowFromSource("|open"), SourceProblem);
    EXPECT_THROW(RowFromSource("|"), SourceProblem);
    EXPECT_THROW(RowToSource("two\nlines"), SourceProblem);
}

// Stored is a four-character key, two single-character flags, one digit, then the text.
struct MessageCase {
    std::string Line;
    std::string Stored;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.Line;
}

class MessageNotationTest : public ::testing::TestWithParam<MessageCase> {};

// A dash stands for a blank flag and CR for a carriage return. The text is whatever follows the
// fourth bar, so the bars in O005 and the leading blanks in M001 belong to it.
INSTANTIATE_TEST_SUITE_P(
    Messages, MessageNotationTest,
    ::testing::Values(MessageCase{"M021|-|-|0|Not enough room", "M021  0Not enough room"},
                      MessageCase{"M002|Q|N|1|Replace [FILENAME]?", "M002QN1Replace [FILENAME]?"},
                      MessageCase{"M030|Q|CR|2|Error [NVAR1]", "M030Q\r2Error [NVAR1]"},
                      MessageCase{"O005|-|-|0|Name | Born | Died", "O005  0Name | Born | Died"},
                      MessageCase{"M000|-|-|0|", "M000  0"},
                      MessageCase{"M001|Q|-|9|  indented", "M001Q 9  indented"}));

TEST_P(MessageNotationTest, ReadsAndWritesTheSameMessage) {
    EXPECT_EQ(MessageFromSource(GetParam().Line), GetParam().Stored);
    EXPECT_EQ(MessageToSource(GetParam().Stored), GetParam().Line);
}

TEST(MessageNotationTest, MalformedLinesAreProblems) {
    // In order: too few fields, keys of three and five characters, a key with a blank, an empty
    // flag, flags of more than one character, and a last field that is not exactly one digit.
    for (const char* line :
         {"M021|-|-|0", "M21|-|-|0|text", "M0211|-|-|0|text", "M 21|-|-|0|text", "M021||-|0|text",
          "M021|QQ|-|0|text", "M021|-|YES|0|text", "M021|-|-|x|text", "M021|-|-|10|text"}) {
        SCOPED_TRACE(line);
        EXPECT_THROW(MessageFromSource(line), SourceProblem);
    }
    // Seven characters stand before the text, so 248 give the longest stored message, 255, and 249
    // would give 256.
    EXPECT_THROW(MessageFromSource("M021|-|-|0|" + std::string(249, 'x')), SourceProblem);
    EXPECT_EQ(MessageFromSource("M021|-|-|0|" + std::string(248, 'x')).size(), 255u);
}

TEST(MessageNotationTest, StoredMessagesTheNotationCannotHoldAreProblems) {
    // A stored dash would read back as a blank and a stored bar as a separator. The others have no
    // digit in the seventh place, a trailing blank, a blank in the key, or fewer than seven
    // characters.
    for (const std::string& stored :
         {"M001-  0dash flag"s, "M001 -0dash default"s, "M001  x0"s, "M001  0trailing "s,
          "M0 1  0blank key"s, "M001 |0bar default"s, "M01"s}) {
        SCOPED_TRACE(stored);
        EXPECT_THROW(MessageToSource(stored), SourceProblem);
    }
}

}  // namespace
}  // namespace jqv::defc
