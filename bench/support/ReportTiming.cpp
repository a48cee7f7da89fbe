/*
 * Times a report program and turns the total seconds into counters that set one run beside a
 * baseline measured on the same machine. The counter functions read REPORT.TXT from the current
 * folder, so the timed program must have written it before they are called.
 */
#include "support/ReportTiming.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "support/SequentialRead.h"

namespace jqv::bench {

void SelectEveryPerson(std::int32_t count) {
    SelectionState& selection = state().Selection;
    // The index is the person number, so a count of 3 gives the flags 0, 1, 1, 1.
    selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    selection.SelectionFlags[0] = 0;
    selection.SelectedCount = count;
    selection.SelectedPrimaryCount = count;
    selection.SelectedSecondaryCount = 0;
}

double TimeReportToFile(const std::function<void()>& program) {
    using Clock = std::chrono::steady_clock;
    SharedState& s = state();
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit("REPORT.TXT", 14);
    const Clock::time_point start = Clock::now();
    program();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void CountAgainstPersonRead(benchmark::State& run, double seconds, const std::string& name) {
    // With 2 seconds over 4 iterations a run takes 500 ms; beside a read of 50 ms the ratio is 10.
    const double perRun = seconds / static_cast<double>(run.iterations());
    const double read = MeanPersonReadSeconds(3);
    run.counters[name] = perRun * 1000;
    run.counters["person_read_ms"] = read * 1000;
    run.counters["ratio"] = read > 0 ? perRun / read : 0;
}

void CountReportFileSize(benchmark::State& run) {
    std::error_code error;
    run.counters["report_kb"] =
        static_cast<double>(std::filesystem::file_size("REPORT.TXT", error)) / 1024;
}

void CountAgainstPlainWrite(benchmark::State& run, double seconds) {
    const double perRun = seconds / static_cast<double>(run.iterations());
    // The bytes are in memory before the writes are timed.
    const double write = MeanPlainWriteSeconds(FileBytes("REPORT.TXT"), "PLAIN.TXT", 5);
    run.counters["plain_write_ms"] = write * 1000;
    run.counters["times_plain_write"] = write > 0 ? perRun / write : 0;
}

}  // namespace jqv::bench
