#include "relations/LineageNumberText.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace jqv {
namespace {

struct LineageCase {
    double number;
    const char* text;
};

// Past 2^53 a real holds only even whole numbers, and from 2^63 up no 64-bit integer holds them:
// the text is still the real's own whole value.
TEST(LineageNumberTextTest, PrintsTheWholeNumberTheRealHolds) {
    const LineageCase cases[] = {
        {1, "1"},
        {19, "19"},
        {std::ldexp(1.0, 31) - 1, "2147483647"},
        {std::ldexp(1.0, 31), "2147483648"},
        {std::ldexp(1.0, 31) + 1, "2147483649"},
        {std::ldexp(1.0, 53) - 1, "9007199254740991"},
        {std::ldexp(1.0, 53), "9007199254740992"},
        {9233015213391872.0, "9233015213391872"},
        {std::ldexp(1.0, 62), "4611686018427387904"},
        {std::ldexp(1.0, 62) + std::ldexp(1.0, 10), "4611686018427388928"},
        {std::ldexp(1.0, 63), "9223372036854775808"},
        {std::ldexp(1.0, 70), "1180591620717411303424"},
        {std::ldexp(1.0, 71) - std::ldexp(1.0, 18), "2361183241434822344704"},
        {0, "0"},
        {-0.0, "0"},
        {-6, "-6"},
        {2.4, "2"},
        {HUGE_VAL, "0"},
        {std::nan(""), "0"},
    };
    for (const LineageCase& c : cases)
        EXPECT_EQ(LineageNumberText(c.number), c.text) << c.text;
}

}  // namespace
}  // namespace jqv
