#pragma once
// The system date and time. Tests may fix the clock.

#include <optional>

namespace jqv {

struct ClockReading {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

ClockReading Now();
// Fixes the reading returned by Now(); std::nullopt returns to the real clock.
void FixClock(std::optional<ClockReading> reading);

}  // namespace jqv
