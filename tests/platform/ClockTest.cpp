#include "platform/Clock.h"

#include <gtest/gtest.h>

namespace jqv {
namespace {

TEST(ClockTest, AFixedReadingStandsUntilTheClockIsFreed) {
    const ClockReading fixed{1999, 12, 31, 23, 59, 58};
    FixClock(fixed);
    const ClockReading now = Now();
    EXPECT_EQ(now.year, 1999);
    EXPECT_EQ(now.day, 31);
    EXPECT_EQ(now.second, 58);
    FixClock(std::nullopt);
    const ClockReading real = Now();
    EXPECT_GE(real.year, 2024);
    EXPECT_GE(real.month, 1);
    EXPECT_LE(real.month, 12);
}

}  // namespace
}  // namespace jqv
