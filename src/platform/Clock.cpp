#include "platform/Clock.h"

#include <ctime>

namespace jqv {

namespace {

std::optional<ClockReading>& FixedReading() {
    static std::optional<ClockReading> reading;
    return reading;
}

}  // namespace

ClockReading Now() {
    if (FixedReading()) return *FixedReading();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    ClockReading reading;
    reading.year = local.tm_year + 1900;
    reading.month = local.tm_mon + 1;
    reading.day = local.tm_mday;
    reading.hour = local.tm_hour;
    reading.minute = local.tm_min;
    reading.second = local.tm_sec;
    return reading;
}

void FixClock(std::optional<ClockReading> reading) {
    FixedReading() = reading;
}

}  // namespace jqv
