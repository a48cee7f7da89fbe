/*
 * Measures where a sort spends its time by charging the seconds since the last clock reading to
 * the current step. Steps nest: EnterSortStep charges the outer step and returns it, and the
 * caller hands that value to LeaveSortStep, which charges the inner step before going back. Times,
 * counters and the clock start share the array Index().SortStatistics, and the display reads them
 * from there.
 */
#include "relations/SortStatistics.h"

#include <chrono>
#include <cstdio>

#include "core/SharedState.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "relations/IndexState.h"

namespace jqv {

namespace {

constexpr double kSecondsPerDay = 86400.0;

std::function<void()>& Sink() {
    static std::function<void()> sink;
    return sink;
}

std::function<double()>& Timer() {
    static std::function<double()> timer;
    return timer;
}

// Only differences between readings are used, so the timer's zero point doesn't matter.
double TimerReading() {
    if (Timer()) return Timer()();
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string TimeOfDay() {
    const ClockReading now = Now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return text;
}

std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Count(double value) {
    return Decimal(static_cast<std::int64_t>(value));
}

}  // namespace

bool SortStatisticsOn() {
    return Index().SortStatisticsFlag != 0;
}

void StartSortStatistics() {
    if (!SortStatisticsOn()) return;
    IndexState& index = Index();
    index.SortStatistics.fill(0.0);
    index.SortStep = kStepIn;
    index.SortStatistics[kClockStart] = TimerReading();
    index.SortBeginTime.clear();
    index.SortEndTime.clear();
}

void AddStepTime() {
    if (!SortStatisticsOn()) return;
    IndexState& index = Index();
    const double now = TimerReading();
    double elapsed = now - index.SortStatistics[kClockStart];
    // With a timer that restarts at midnight, 86399 followed by 1 gives -86398, and adding a day
    // makes it 2 seconds.
    if (elapsed < 0) elapsed += kSecondsPerDay;
    if (index.SortStep >= kStepIn && index.SortStep <= kStepOut)
        index.SortStatistics[static_cast<std::size_t>(index.SortStep)] += elapsed;
    // The clock restarts even when no step is current, so time outside the steps isn't charged to
    // the next one.
    index.SortStatistics[kClockStart] = now;
}

void ShowSortProgress() {
    if (!SortStatisticsOn()) return;
    AddStepTime();
    IndexState& index = Index();
    index.SortEndTime = TimeOfDay();
    // The first refresh after the start sets the Begin time, later ones move only the End time.
    if (index.SortBeginTime.empty()) index.SortBeginTime = index.SortEndTime;
    if (Sink()) Sink()();
}

std::int16_t EnterSortStep(std::int16_t step) {
    IndexState& index = Index();
    // The step is returned even with the statistics off, so a caller can always pair the call with
    // LeaveSortStep.
    const std::int16_t before = index.SortStep;
    if (!SortStatisticsOn()) return before;
    AddStepTime();
    index.SortStep = step;
    return before;
}

void LeaveSortStep(std::int16_t remembered) {
    if (!SortStatisticsOn()) return;
    // Must come before the change of step, or the inner step's seconds would go to the remembered
    // one.
    ShowSortProgress();
    Index().SortStep = remembered;
}

void CountSortStatistic(int entry, double n) {
    if (SortStatisticsOn()) Index().SortStatistics[static_cast<std::size_t>(entry)] += n;
}

void SetSortStatistic(int entry, double value) {
    if (SortStatisticsOn()) Index().SortStatistics[static_cast<std::size_t>(entry)] = value;
}

// Reads the figures whatever the flag says, so the last ones can still be shown after the sort's
// cleanup has cleared it.
std::array<std::string, 18> SortProgressTexts() {
    const IndexState& index = Index();
    const SortSizes& z = index.Sort;
    const std::array<double, 11>& t = index.SortStatistics;
    const std::int64_t n = z.SortRecordCount;
    const std::int64_t l = z.SortKeyLength;
    // Stands in for a segment size not yet set, to avoid a division by zero below.
    const std::int64_t segment = z.SegmentSize > 0 ? z.SegmentSize : 1;
    std::array<std::string, 18> texts;
    texts[0] = Decimal(n);
    texts[1] = Decimal(n * l);
    texts[2] = Decimal(z.SegmentSize * l);
    // The bytes kept in the work file: with N = 250, S = 100 and keys of 20 bytes, 3000 of the
    // 5000 bytes in all. n and l are 64-bit, so the products are too.
    texts[3] = Decimal((n - z.SegmentSize) * l);
    texts[4] = Decimal(n / segment);
    texts[5] = Decimal(z.SegmentSize);
    texts[6] = Decimal(n % segment);
    texts[7] = Decimal(z.SegmentNumber);
    texts[8] = Count(t[kPersonsRead]);
    // The Work box shows the keys written to the work file and those read back.
    texts[9] = Count(t[kKeysWritten]) + "/" + Count(t[kKeysReadBack]);
    texts[10] = Count(t[kIdsOutput]);
    // Step numbers serve as indexes on both sides: the time of step 1 goes to box 11. The last
    // step must stay below box 16, which holds the Begin time.
    for (int step = kStepIn; step <= kStepOut; ++step)
        texts[static_cast<std::size_t>(10 + step)] = Seconds(t[static_cast<std::size_t>(step)]);
    texts[16] = index.SortBeginTime;
    texts[17] = index.SortEndTime;
    return texts;
}

void SetSortProgressSink(std::function<void()> sink) {
    Sink() = std::move(sink);
}

void SetSortTimer(std::function<double()> timer) {
    Timer() = std::move(timer);
}

}  // namespace jqv
