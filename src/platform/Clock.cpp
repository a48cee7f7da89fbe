#include "platform/Clock.h"

#include <ctime>

namespace jqv {

namespace {

std::optional<ClockReading>& FixedReading() {
    static std::optional<ClockReading> reading;
    return reading;
}

// The local time of the second last converted. Reports read the clock for every person whose
// age is counted to today, and the conversion to local time costs far more than the reading;
// within one second it gives the same local time. Each thread keeps its own.
struct LastConversion {
    std::time_t second = -1;
    ClockReading reading;
};

LastConversion& LastConverted() {
    thread_local LastConversion last;
    return last;
}

}  // namespace

ClockReading Now() {
    if (FixedReading()) return *FixedReading();
    const std::time_t now = std::time(nullptr);
    LastConversion& last = LastConverted();
    if (now == last.second) return last.reading;
    std::tm local{};
    localtime_r(&now, &local);
    ClockReading reading;
    reading.year = local.tm_year + 1900;
    reading.month = local.tm_mon + 1;
    reading.day = local.tm_mday;
    reading.hour = local.tm_hour;
    reading.minute = local.tm_min;
    reading.second = local.tm_sec;
    last = {now, reading};
    return reading;
}

void FixClock(std::optional<ClockReading> reading) {
    FixedReading() = reading;
}

}  // namespace jqv
