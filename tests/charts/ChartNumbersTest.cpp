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
        {1e15, " 1E+15", 0},
        {p50, " 1.12589990684262E+15", 0},
        // Even, though its text ends in the digit 3 before the exponent.
        {p50 + 2, " 1.12589990684263E+15", 0},
        {p50 + 1, " 1.12589990684262E+15", 1},
        {std::ldexp(1.0, 53) - 1, " 9.00719925474099E+15", 1},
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
    } cases[] = {{0, 1, "0-1"},     {4, 16, "4-1"},
                 {4, 19, "4-4"},    {4, 31, "4-16"},
                 {8, 511, "8-256"}, {50, std::ldexp(1.0, 51) - 1, "50-1.12589990684262E+15"}};
    for (const auto& c : cases)
        EXPECT_EQ(GenerationPositionText(c.Generation, c.Number), c.Text) << c.Text;
}

}  // namespace
}  // namespace jqv::testing
