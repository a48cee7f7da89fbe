#include "core/RelationshipNames.h"

#include <string>
#include <vector>

#include "core/SharedState.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

// A relationship word list: characters 1-2 the entry number, 3-5 the short word, 6-17 the long
// word. The female qualifiers (19, 21, 23) differ from the male ones so that the tests see which
// was chosen.
const std::vector<std::string> kWords = {
    "",
    "01---Not Related",
    "02SLFSelf",
    "03FA Father",
    "04MO Mother",
    "05PA Parent",
    "06SO Son",
    "07DA Daughter",
    "08CH Child",
    "09BR Brother",
    "10SI Sister",
    "11SB Sibling",
    "12UN Uncle",
    "13AU Aunt",
    "14AU Aunt/Uncle",
    "15NE Nephew",
    "16NI Niece",
    "17NN Niece/Nephew",
    "18C  Cousin",
    "19c  Cousine",
    "20G  Grand",
    "21g  Grande",
    "22G  Great",
    "23t  Grosse",
    "24R  Removed",
    "25GF Grandfather",
    "26GM Grandmother",
    "27GP Grandparent",
    "28GS Grandson",
    "29GD Gr-Daughter",
    "30GC Grandchild",
    "31PA Parent",
    "32GP Grandparent",
    "33CH Child",
    "34GC Grandchild",
};

constexpr std::int16_t kCommon = 0;
constexpr std::int16_t kCivil = 1;
constexpr std::int16_t kLatin = 2;

struct NameCase {
    std::int16_t rule;
    const char* style;  // "S" short, "L" long, " " long main word after short qualifiers
    const char* sex;
    std::int16_t a;
    std::int16_t b;
    const char* name;
};

class RelationshipNamesTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        state().Tables.GenderCodes = {"", "M", "F", "U"};
    }
};

// The cases of the naming by rule and style, for a male second person unless the sex says
// otherwise: no relationship (b below a), the same person, ancestors (a = b), descendants
// (a = 0), siblings' children (a = -1, b > 0), siblings (a = -1, b = 0), cousins (a < -1,
// b - a > 1) and parents' siblings (a < -1, b = a + 1), at the depths where the prefixes change.
const std::vector<NameCase> kNameCases = {
    // No relationship found; the calculator asks for it with a = 0, b = -1.
    {kCommon, "S", "M", 0, -1, "--- "},
    {kCommon, "L", "M", 0, -1, "Not Related "},
    {kCommon, " ", "M", 0, -1, "Not Related "},
    {kCivil, "S", "M", -2, -3, "--- "},
    {kCivil, "L", "M", -2, -3, "Not Related "},
    {kCivil, " ", "M", -2, -3, "Not Related "},
    {kLatin, "S", "M", 0, -1, "--- "},
    {kLatin, "L", "M", 0, -1, "Not Related "},
    {kLatin, " ", "M", 0, -1, "Not Related "},
    // The same person.
    {kCommon, "S", "M", 0, 0, "SLF "},
    {kCommon, "L", "M", 0, 0, "Self "},
    {kCommon, " ", "M", 0, 0, "Self "},
    {kCivil, "S", "M", 0, 0, "SLF "},
    {kCivil, "L", "M", 0, 0, "Self "},
    {kCivil, " ", "M", 0, 0, "Self "},
    {kLatin, "S", "M", 0, 0, "SLF "},
    {kLatin, "L", "M", 0, 0, "Self "},
    {kLatin, " ", "M", 0, 0, "Self "},
    // Ancestors: parent, grandparent, great-grandparent, great-great-grandparent.
    {kCommon, "S", "M", -1, -1, "FA "},
    {kCommon, "S", "M", -2, -2, "GFA "},
    {kCommon, "S", "M", -3, -3, "GGFA "},
    {kCommon, "S", "M", -4, -4, "G2GFA "},
    {kCommon, "L", "M", -1, -1, "Father "},
    {kCommon, "L", "M", -2, -2, "Grand Father "},
    {kCommon, "L", "M", -3, -3, "Great Grand Father "},
    {kCommon, "L", "M", -4, -4, "2 Great Grand Father "},
    {kCommon, " ", "M", -1, -1, "Father "},
    {kCommon, " ", "M", -2, -2, "GFather "},
    {kCommon, " ", "M", -3, -3, "GGFather "},
    {kCommon, " ", "M", -4, -4, "G2GFather "},
    {kCivil, "S", "M", -1, -1, "FA "},
    {kCivil, "S", "M", -2, -2, "GFA "},
    {kCivil, "S", "M", -3, -3, "GGFA "},
    {kCivil, "S", "M", -4, -4, "G2GFA "},
    {kCivil, "L", "M", -1, -1, "Father "},
    {kCivil, "L", "M", -2, -2, "Grand Father "},
    {kCivil, "L", "M", -3, -3, "Great Grand Father "},
    {kCivil, "L", "M", -4, -4, "2 Great Grand Father "},
    {kCivil, " ", "M", -1, -1, "Father "},
    {kCivil, " ", "M", -2, -2, "GFather "},
    {kCivil, " ", "M", -3, -3, "GGFather "},
    {kCivil, " ", "M", -4, -4, "G2GFather "},
    {kLatin, "S", "M", -1, -1, "FA "},
    {kLatin, "S", "M", -2, -2, "GF "},
    {kLatin, "S", "M", -3, -3, "2GF "},
    {kLatin, "S", "M", -4, -4, "3GF "},
    {kLatin, "L", "M", -1, -1, " Father "},
    {kLatin, "L", "M", -2, -2, " Grandfather "},
    {kLatin, "L", "M", -3, -3, "2 Grandfather "},
    {kLatin, "L", "M", -4, -4, "3 Grandfather "},
    {kLatin, " ", "M", -1, -1, "Father "},
    {kLatin, " ", "M", -2, -2, "Grandfather "},
    {kLatin, " ", "M", -3, -3, "2Grandfather "},
    {kLatin, " ", "M", -4, -4, "3Grandfather "},
    // Descendants: child, grandchild.
    {kCommon, "S", "M", 0, 1, "SO "},
    {kCommon, "S", "M", 0, 2, "GSO "},
    {kCommon, "L", "M", 0, 1, "Son "},
    {kCommon, "L", "M", 0, 2, "Grand Son "},
    {kCommon, " ", "M", 0, 1, "Son "},
    {kCommon, " ", "M", 0, 2, "GSon "},
    {kCivil, "S", "M", 0, 1, "SO "},
    {kCivil, "S", "M", 0, 2, "GSO "},
    {kCivil, "L", "M", 0, 1, "Son "},
    {kCivil, "L", "M", 0, 2, "Grand Son "},
    {kCivil, " ", "M", 0, 1, "Son "},
    {kCivil, " ", "M", 0, 2, "GSon "},
    {kLatin, "S", "M", 0, 1, "SO "},
    {kLatin, "S", "M", 0, 2, "GS "},
    {kLatin, "L", "M", 0, 1, " Son "},
    {kLatin, "L", "M", 0, 2, " Grandson "},
    {kLatin, " ", "M", 0, 1, "Son "},
    {kLatin, " ", "M", 0, 2, "Grandson "},
    // Siblings' children: nephew, grand-nephew; the Latin rule adds its descendant word.
    {kCommon, "S", "M", -1, 1, "NE "},
    {kCommon, "S", "M", -1, 2, "GNE "},
    {kCommon, "L", "M", -1, 1, "Nephew "},
    {kCommon, "L", "M", -1, 2, "Grand Nephew "},
    {kCommon, " ", "M", -1, 1, "Nephew "},
    {kCommon, " ", "M", -1, 2, "GNephew "},
    {kCivil, "S", "M", -1, 1, "NE "},
    {kCivil, "S", "M", -1, 2, "GNE "},
    {kCivil, "L", "M", -1, 1, "Nephew "},
    {kCivil, "L", "M", -1, 2, "Grand Nephew "},
    {kCivil, " ", "M", -1, 1, "Nephew "},
    {kCivil, " ", "M", -1, 2, "GNephew "},
    {kLatin, "S", "M", -1, 1, "NE "},
    {kLatin, "S", "M", -1, 2, "NEGS "},
    {kLatin, "L", "M", -1, 1, " Nephew "},
    {kLatin, "L", "M", -1, 2, " Nephew Grandson "},
    {kLatin, " ", "M", -1, 1, "Nephew "},
    {kLatin, " ", "M", -1, 2, "NephewGrandson "},
    // Siblings.
    {kCommon, "S", "M", -1, 0, "BR "},
    {kCommon, "L", "M", -1, 0, "Brother "},
    {kCommon, " ", "M", -1, 0, "Brother "},
    {kCivil, "S", "M", -1, 0, "BR "},
    {kCivil, "L", "M", -1, 0, "Brother "},
    {kCivil, " ", "M", -1, 0, "Brother "},
    {kLatin, "S", "M", -1, 0, "BR "},
    {kLatin, "L", "M", -1, 0, " Brother "},
    {kLatin, " ", "M", -1, 0, "Brother "},
    // Cousins: first cousins, first cousins once removed (down and up), second cousins.
    {kCommon, "S", "M", -2, 0, "1C "},
    {kCommon, "S", "M", -2, 1, "1C1R "},
    {kCommon, "S", "M", -3, -1, "1C1R "},
    {kCommon, "S", "M", -3, 0, "2C "},
    {kCommon, "L", "M", -2, 0, "1 Cousin "},
    {kCommon, "L", "M", -2, 1, "1 Cousin 1 Removed "},
    {kCommon, "L", "M", -3, -1, "1 Cousin 1 Removed "},
    {kCommon, "L", "M", -3, 0, "2 Cousin "},
    {kCommon, " ", "M", -2, 0, "1Cousin "},
    {kCommon, " ", "M", -2, 1, "1C1R "},
    {kCommon, " ", "M", -3, -1, "1C1R "},
    {kCommon, " ", "M", -3, 0, "2Cousin "},
    {kCivil, "S", "M", -2, 0, "1C "},
    {kCivil, "S", "M", -2, 1, "2C "},
    {kCivil, "S", "M", -3, -1, "2C "},
    {kCivil, "S", "M", -3, 0, "3C "},
    {kCivil, "L", "M", -2, 0, "1 Cousin "},
    {kCivil, "L", "M", -2, 1, "2 Cousin "},
    {kCivil, "L", "M", -3, -1, "2 Cousin "},
    {kCivil, "L", "M", -3, 0, "3 Cousin "},
    {kCivil, " ", "M", -2, 0, "1Cousin "},
    {kCivil, " ", "M", -2, 1, "2Cousin "},
    {kCivil, " ", "M", -3, -1, "2Cousin "},
    {kCivil, " ", "M", -3, 0, "3Cousin "},
    {kLatin, "S", "M", -2, 0, "1C "},
    {kLatin, "S", "M", -2, 1, "2C "},
    {kLatin, "S", "M", -3, -1, "2C "},
    {kLatin, "S", "M", -3, 0, "3C "},
    {kLatin, "L", "M", -2, 0, "1 Cousin "},
    {kLatin, "L", "M", -2, 1, "2 Cousin "},
    {kLatin, "L", "M", -3, -1, "2 Cousin "},
    {kLatin, "L", "M", -3, 0, "3 Cousin "},
    {kLatin, " ", "M", -2, 0, "1Cousin "},
    {kLatin, " ", "M", -2, 1, "2Cousin "},
    {kLatin, " ", "M", -3, -1, "2Cousin "},
    {kLatin, " ", "M", -3, 0, "3Cousin "},
    // Parents' siblings: uncle, great-grand-uncle; the Latin rule adds its ancestor word.
    {kCommon, "S", "M", -2, -1, "UN "},
    {kCommon, "S", "M", -4, -3, "GGUN "},
    {kCommon, "L", "M", -2, -1, "Uncle "},
    {kCommon, "L", "M", -4, -3, "Great Grand Uncle "},
    {kCommon, " ", "M", -2, -1, "Uncle "},
    {kCommon, " ", "M", -4, -3, "GGUncle "},
    {kCivil, "S", "M", -2, -1, "UN "},
    {kCivil, "S", "M", -4, -3, "GGUN "},
    {kCivil, "L", "M", -2, -1, "Uncle "},
    {kCivil, "L", "M", -4, -3, "Great Grand Uncle "},
    {kCivil, " ", "M", -2, -1, "Uncle "},
    {kCivil, " ", "M", -4, -3, "GGUncle "},
    {kLatin, "S", "M", -2, -1, "UN "},
    {kLatin, "S", "M", -4, -3, "2UNGF "},
    {kLatin, "L", "M", -2, -1, " Uncle "},
    {kLatin, "L", "M", -4, -3, "2 Uncle Grandfather "},
    {kLatin, " ", "M", -2, -1, "Uncle "},
    {kLatin, " ", "M", -4, -3, "2UncleGrandfather "},
    // The sex chooses the word (male, female, other) and the qualifiers (female, else male).
    {kCommon, "S", "F", -1, -1, "MO "},
    {kCommon, "L", "F", -3, -3, "Grosse Grande Mother "},
    {kCommon, "S", "F", -2, 1, "1c1R "},
    {kCivil, "L", "F", -3, 0, "3 Cousine "},
    {kLatin, "L", "F", 0, 2, " Gr-Daughter "},
    {kCommon, "L", "U", -2, -2, "Grand Parent "},
    {kCommon, "L", "U", -1, 1, "Niece/Nephew "},
    {kCommon, "S", "U", -2, 0, "1C "},
    // Sex "X" asks for the sex-neutral parent and child words, in style "L" only.
    {kCommon, "L", "X", -1, -1, "Parent "},
    {kLatin, "L", "X", -2, -2, " Grandparent "},
    {kCommon, "L", "X", 0, 1, "Child "},
    {kLatin, "L", "X", 0, 3, "2 Grandchild "},
    {kCommon, "S", "X", -1, -1, "PA "},
    {kCommon, " ", "X", -1, -1, "Parent "},
    // Deep generations, and the largest distances without overflow.
    {kCommon, "L", "M", -200, -200, "198 Great Grand Father "},
    {kCivil, "L", "M", -32768, 32767, "98300 Cousin "},
    // Distances that no pair of persons gives.
    {kCommon, "L", "M", 1, 2, "Not Related "},
};

TEST_F(RelationshipNamesTest, NamesFollowCaseRuleStyleAndSex) {
    for (const NameCase& c : kNameCases) {
        state().ProgramContext.RelationshipSetting = c.rule;
        EXPECT_EQ(FormatRelationshipName(c.style, c.sex, c.a, c.b, kWords), c.name)
            << "rule " << c.rule << " style '" << c.style << "' sex " << c.sex << " A " << c.a
            << " B " << c.b;
    }
}

TEST_F(RelationshipNamesTest, OnlyTheRuleBitsOfTheSettingCount) {
    // Bits 2-3 belong to the relationship calculator.
    state().ProgramContext.RelationshipSetting = 0x0C | kCivil;
    EXPECT_EQ(FormatRelationshipName("L", "M", -3, 0, kWords), "3 Cousin ");
    state().ProgramContext.RelationshipSetting = 0x0C | kCommon;
    EXPECT_EQ(FormatRelationshipName("L", "M", -3, 0, kWords), "2 Cousin ");
}

TEST_F(RelationshipNamesTest, MissingWordsLeaveGaps) {
    // A short word list names nothing beyond its end, and never reads past it.
    const std::vector<std::string> words = {"", "01---Not Related", "02SLFSelf"};
    EXPECT_EQ(FormatRelationshipName("L", "M", -1, -1, words), " ");
    EXPECT_EQ(FormatRelationshipName("L", "M", -2, 1, words), "1 ");
    EXPECT_EQ(FormatRelationshipName("L", "M", 0, 0, words), "Self ");
}

TEST_F(RelationshipNamesTest, NamesStayWithinFiftyCharacters) {
    const std::vector<std::string> wide = {
        "",
        "01---Not Related",
        "02SLFSelf",
        "03FA FatherFatherX",
        "04",
        "05",
        "06",
        "07",
        "08",
        "09",
        "10",
        "11",
        "12",
        "13",
        "14",
        "15",
        "16",
        "17",
        "18C  CousinCousinX",
        "19",
        "20G  GrandGrandGrX",
        "21",
        "22G  GreatGreatGrX",
    };
    state().ProgramContext.RelationshipSetting = kCommon;
    for (std::int16_t depth : {-5, -50, -32768}) {
        EXPECT_LE(FormatRelationshipName("L", "M", depth, depth, wide).size(), 50u) << depth;
    }
    EXPECT_LE(FormatRelationshipName("L", "M", -32768, 32767, wide).size(), 50u);
}

}  // namespace
}  // namespace jqv
