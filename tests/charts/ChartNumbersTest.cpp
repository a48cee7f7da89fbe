#include "charts/ChartNumbers.h"

#include <cmath>

#include <gtest/gtest.h>

namespace jqv::testing {
namespace {

AhnentafelNumber Exact(AhnentafelBits n) {
    return AhnentafelNumber::Exact(n);
}

TEST(ChartNumbers, TextParityAndPositionOfAhnentafelNumbers) {
    const AhnentafelBits p50 = PowerOfTwoBits(50);
    const AhnentafelBits p53 = PowerOfTwoBits(53);
    const struct {
        AhnentafelNumber Number;
        const char* Text;
        std::int16_t Parity;
    } cases[] = {
        {Exact(1), " 1", 1},
        {Exact(2), " 2", 0},
        {Exact(3), " 3", 1},
        {Exact(19), " 19", 1},
        {Exact(562949953421312), " 562949953421312", 0},
        {Exact(999999999999999), " 999999999999999", 1},
        // From 10^15 on too, an exact number is written whole in plain digits.
        {Exact(1000000000000000), " 1000000000000000", 0},
        {Exact(p50 + 2), " 1125899906842626", 0},
        {Exact(p50 + 1), " 1125899906842625", 1},
        {Exact(p53 + 1), " 9007199254740993", 1},
        {Exact(PowerOfTwoBits(70) + 1), " 1180591620717411303425", 1},
        // A stored real is exact below 2^53; from there it may be a mother's number rounded
        // onto her husband's, and says so.
        {AhnentafelNumber::Stored(std::ldexp(1.0, 53) - 1), " 9007199254740991", 1},
        {AhnentafelNumber::Stored(std::ldexp(1.0, 53)), " 9.00719925474099E+15", 0},
        {AhnentafelNumber::Stored(std::ldexp(1.0, 63) + 1), " 9.22337203685478E+18", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AhnentafelNumberText(c.Number), c.Text) << c.Text;
        EXPECT_EQ(AhnentafelParity(c.Number), c.Parity) << c.Text;
    }
}

TEST(ChartNumbers, GenerationPositionCountsFromTheAllFatherLine) {
    const struct {
        std::int16_t Generation;
        AhnentafelNumber Number;
        const char* Text;
    } cases[] = {
        {0, Exact(1), "0-1"},
        {4, Exact(16), "4-1"},
        {4, Exact(19), "4-4"},
        {4, Exact(31), "4-16"},
        {8, Exact(511), "8-256"},
        {50, Exact(PowerOfTwoBits(51) - 1), "50-1125899906842624"},
        // Two wives of generation 56 whose reals are one: each chart its own name.
        {56, Exact(PowerOfTwoBits(56) + 32790694641058183 - 1), "56-32790694641058183"},
        {56, Exact(PowerOfTwoBits(56) + 32790694641058184 - 1), "56-32790694641058184"},
        {70, Exact(PowerOfTwoBits(71) - 1), "70-1180591620717411303424"},
        {56, AhnentafelNumber::Stored(std::ldexp(1.0, 57) - 2), "56-7.20575940379279E+16"}};
    for (const auto& c : cases)
        EXPECT_EQ(GenerationPositionText(c.Generation, c.Number), c.Text) << c.Text;
}

}  // namespace
}  // namespace jqv::testing
