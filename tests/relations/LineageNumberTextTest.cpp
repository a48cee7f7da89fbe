#include "relations/LineageNumberText.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "relations/AhnentafelNumber.h"

namespace jqv {
namespace {

struct LineageCase {
    double number;
    const char* text;
};

// A stored real below 2^53 is exact and prints in plain digits. From 2^53 up it may be a
// mother's number rounded onto her husband's, so it prints in 15 significant digits with an
// exponent and never as exact-looking digits.
TEST(LineageNumberTextTest, PrintsAStoredRealAsExactOnlyBelowTwoToTheFiftyThird) {
    const LineageCase cases[] = {
        {1, "1"},
        {19, "19"},
        {std::ldexp(1.0, 31) - 1, "2147483647"},
        {std::ldexp(1.0, 31), "2147483648"},
        {std::ldexp(1.0, 31) + 1, "2147483649"},
        {1e15, "1000000000000000"},
        {std::ldexp(1.0, 53) - 1, "9007199254740991"},
        {std::ldexp(1.0, 53), "9.00719925474099E+15"},
        {9233015213391872.0, "9.23301521339187E+15"},
        {std::ldexp(1.0, 63), "9.22337203685478E+18"},
        {std::ldexp(1.0, 70), "1.18059162071741E+21"},
        {1e20, "1E+20"},
        {std::ldexp(1.0, 400), "2.58224987808691E+120"},
        {0, "0"},
        {-0.0, "0"},
        {-6, "-6"},
        {-std::ldexp(1.0, 60), "-1.15292150460685E+18"},
        {2.4, "2"},
        {HUGE_VAL, "0"},
        {std::nan(""), "0"},
    };
    for (const LineageCase& c : cases)
        EXPECT_EQ(LineageNumberText(c.number), c.text) << c.text;
}

// A number worked out from the tree prints whole to the 127th generation.
TEST(LineageNumberTextTest, PrintsAnExactNumberInPlainDigitsHoweverDeep) {
    const AhnentafelBits p53 = PowerOfTwoBits(53);
    const AhnentafelBits p127 = PowerOfTwoBits(127);
    const struct {
        AhnentafelBits Number;
        const char* Text;
    } cases[] = {
        {1, "1"},
        {p53 + 1, "9007199254740993"},
        {PowerOfTwoBits(70) + 1, "1180591620717411303425"},
        {p127 + 1, "170141183460469231731687303715884105729"},
        {p127 + (p127 - 1), "340282366920938463463374607431768211455"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LineageNumberText(AhnentafelNumber::Exact(c.Number)), c.Text) << c.Text;
}

TEST(LineageNumberTextTest, TheWidthOfTheLongestNumberOfTheGenerations) {
    EXPECT_EQ(LineageNumberWidth(0), 1u);    // 1
    EXPECT_EQ(LineageNumberWidth(3), 2u);    // 15
    EXPECT_EQ(LineageNumberWidth(51), 16u);  // 4503599627370495
    EXPECT_EQ(LineageNumberWidth(52), 16u);  // 9007199254740991
    EXPECT_EQ(LineageNumberWidth(53), 20u);  // the real of 2^54 - 1 rounds to 2^54
    EXPECT_EQ(LineageNumberWidth(70), 20u);
    EXPECT_EQ(LineageNumberWidth(400), 21u);
}

// A parent's number is exact while it fits in 128 bits; past that, and from a stored real past
// 2^53, it is near.
TEST(AhnentafelNumberTest, ParentsAreExactWhileTheyFit) {
    AhnentafelNumber n = AhnentafelNumber::Exact(1);
    for (int g = 1; g <= 127; ++g)
        n = n.Parent(g % 2 == 0);
    EXPECT_TRUE(n.IsExact());
    EXPECT_EQ(n.Value() >> 126, 2u);
    EXPECT_EQ(n.Parity(), 0);
    EXPECT_EQ(n.Child().Parity(), 1);
    const AhnentafelNumber past = n.Parent(true);
    EXPECT_FALSE(past.IsExact());
    EXPECT_EQ(LineageNumberText(past), "4.53709822561251E+38");
    EXPECT_TRUE(AhnentafelNumber::Stored(std::ldexp(1.0, 53) - 1).IsExact());
    EXPECT_FALSE(AhnentafelNumber::Stored(std::ldexp(1.0, 53)).IsExact());
    EXPECT_FALSE(AhnentafelNumber::Stored(std::ldexp(1.0, 53)).Parent(true).IsExact());
    EXPECT_TRUE(AhnentafelNumber::Stored(std::ldexp(1.0, 52)).Parent(true).IsExact());
    EXPECT_TRUE(AhnentafelNumber::Exact(PowerOfTwoBits(53)).Parent(true).IsExact());
}

TEST(AhnentafelNumberTest, PositionsWithinAGenerationAndFromARoot) {
    const AhnentafelBits p60 = PowerOfTwoBits(60);
    const AhnentafelNumber n = AhnentafelNumber::Exact(p60 + 5);
    EXPECT_EQ(n.PositionIn(60), AhnentafelNumber::Exact(6));
    EXPECT_EQ(AhnentafelNumber::Exact(19).PositionIn(4), AhnentafelNumber::Exact(4));
    // Four generations above the root p56 + 0: the first occurrence's number on the root's chart.
    const AhnentafelNumber root = AhnentafelNumber::Exact(PowerOfTwoBits(56));
    EXPECT_EQ(n.FromRoot(root, 4), AhnentafelNumber::Exact(21));
    EXPECT_EQ(AhnentafelNumber::Exact(37).FromRoot(AhnentafelNumber::Exact(2), 4),
              AhnentafelNumber::Exact(21));
}

}  // namespace
}  // namespace jqv
