#pragma once
// The statistics of an index generation and the progress frame that shows them: counters and
// step times in Index().SortStatistics, kept only while SortStatisticsFlag is set. Every
// function here does nothing while the flag is clear.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include "relations/IndexState.h"

namespace jqv {

// Whether the statistics are kept (SortStatisticsFlag set).
bool SortStatisticsOn();

// Zeroes the statistics, makes IN the current step and starts the clock.
void StartSortStatistics();
// Adds the seconds since the clock's last restart to the current step (none when SortStep is
// 0) and restarts the clock.
void AddStepTime();
// Adds the step time, sets the End time to the time of day and hands the figures to the
// progress frame.
void ShowSortProgress();
// Adds the time of the step before, makes step current and returns the step it replaced.
std::int16_t EnterSortStep(std::int16_t step);
// Refreshes the figures and makes the remembered step current again.
void LeaveSortStep(std::int16_t remembered);
// Adds n to a counter entry.
void CountSortStatistic(int entry, double n);
void SetSortStatistic(int entry, double value);

// The texts of the progress frame's boxes SPValue(0) to SPValue(17).
std::array<std::string, 18> SortProgressTexts();

// Where ShowSortProgress hands the figures: the index window's progress frame. Empty: nowhere.
void SetSortProgressSink(std::function<void()> sink);

// The seconds timer of the step times: a steady clock unless a test installs another. A reading
// below the one before (a timer that restarts at midnight) counts as a day later.
void SetSortTimer(std::function<double()> timer);

}  // namespace jqv
