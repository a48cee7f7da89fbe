#include "charts/ChartNumbers.h"

#include <cmath>

#include <gtest/gtest.h>

namespace jqv::testing {
namespace {

TEST(ChartNumbers, TextParityAndPositionOfAhnentafelNumbers) {
    const double p50 = std::ldexp(1.0, 50);
    const struct {
        double Number;
        const char* Text;
        std::int16_t Parity;
    } cases[] = {
        {1, " 1", 1},
        {2, " 2", 0},
        {3, " 3", 1},
        {19, " 19", 1},
        {562949953421312.0, " 562949953421312", 0},
        {999999999999999.0, " 999999999999999", 1},
        // From 10^15 on too, the number is written whole in plain digits.
        {1e15, " 1000000000000000", 0},
        {p50, " 1125899906842624", 0},
        {p50 + 2, " 1125899906842626", 0},
        {p50 + 1, " 1125899906842625", 1},
        {std::ldexp(1.0, 53) - 1, " 9007199254740991", 1},
        // Past 2^53 the double holds even whole numbers only: the mother of 2^62 is 2^63 + 1,
        // held as 2^63.
        {std::ldexp(1.0, 63) + 1, " 9223372036854775808", 0},
        {std::ldexp(1.0, 70), " 1180591620717411303424", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AhnentafelNumberText(c.Number), c.Text) << c.Text;
        EXPECT_EQ(AhnentafelParity(c.Number), c.Parity) << c.Text;
    }
}

TEST(ChartNumbers, GenerationPositionCountsFromTheAllFatherLine) {
    const struct {
        std::int16_t Generation;
        double Number;
        const char* Text;
    } cases[] = {{0, 1, "0-1"},
                 {4, 16, "4-1"},
                 {4, 19, "4-4"},
                 {4, 31, "4-16"},
                 {8, 511, "8-256"},
                 {50, std::ldexp(1.0, 51) - 1, "50-1125899906842624"},
                 {70, std::ldexp(1.0, 71) - 1, "70-1180591620717411303424"}};
    for (const auto& c : cases)
        EXPECT_EQ(GenerationPositionText(c.Generation, c.Number), c.Text) << c.Text;
}

}  // namespace
}  // namespace jqv::testing
