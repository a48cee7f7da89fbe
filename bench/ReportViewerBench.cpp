// The report viewer on a report file of at least 10 MB with form feeds, written by the page
// engine from the generated family file (the names-and-notes report, repeated until the file
// is large enough): ReportFIL until page 1 shows, then every step of the page scroll bar from
// the first page to the last, each timed alone. Beside them, one sequential read of the same
// file, measured in the same run. Runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportViewerFile.h"
#include "reportkit/forms/ViewerRegistration.h"
#include "reportkit/forms/frmJQVWView.h"
#include "support/NamesAndNotesReport.h"
#include "support/SequentialRead.h"

namespace {

using namespace jqv;

// 10,485,760 bytes, in the same 1024-based unit as the file_mb counter.
constexpr std::uintmax_t kFileSize = 10u * 1024 * 1024;

// Reads the clock itself, so it has to be called directly after the work being timed.
double Milliseconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Writes the report file once: as many copies of the report as make 10 MB.
bool WriteReportFile() {
    // A static initializer, so the file is written on the first call only. A failure is remembered
    // too: later calls return false without trying again.
    static const bool written = [] {
        const auto& entries = bench::NamesReportEntries();
        if (entries.empty() || !bench::PrepareNamesReport(false)) return false;
        // One copy is written first to learn its size, from which the number of copies follows.
        bench::RunNamesReport(entries, 1);
        const std::uintmax_t once =
            std::filesystem::file_size(std::string(bench::kNamesReportFile));
        if (once == 0) return false;
        // Division rounded up. If one copy has 3,000,000 bytes, 13,485,759 / 3,000,000 gives 4
        // copies, or about 12,000,000 bytes. The check for 0 above keeps the divisor valid, and a
        // result of 1 leaves the first file as it is.
        const int copies = static_cast<int>((kFileSize + once - 1) / once);
        if (copies > 1) bench::RunNamesReport(entries, copies);
        // The finished file is measured again, since several copies in one run need not take
        // exactly that many times the size of one.
        return std::filesystem::file_size(std::string(bench::kNamesReportFile)) >= kFileSize;
    }();
    return written;
}

// Takes the values by copy because sorting must not disturb the caller's page order, which is
// still needed to name the slowest page. The position is cut down to a whole index without
// interpolation: 0.99 of 200 values is 197.01, so index 197. The fraction must lie between 0 and
// 1.
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void ViewTheReportFile(benchmark::State& run) {
    if (!WriteReportFile()) return run.SkipWithError("the report file could not be written");
    RegisterReportViewerWindows();
    // ReportFIL takes no arguments, so the file name is handed over through the shared state and
    // has to be set before the loop.
    state().ReportOutput.OutputFileName = Fit(bench::kNamesReportFile, 14);
    const std::string path = ReportViewerPath();
    double openMs = 0;
    double slowestOpenMs = 0;
    std::vector<double> steps;
    double firstStepMs = 0;
    double lastStepMs = 0;
    int pages = 0;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        frmJQVWView::ReportFIL();
        const double open = Milliseconds(start);
        frmJQVWView* viewer = frmJQVWView::Loaded();
        // The opening time counts only if a window exists, stands on page 1 and has text to show.
        if (viewer == nullptr || viewer->CurrentPage() != 1 || viewer->PageText().empty())
            return run.SkipWithError("the viewer did not show page 1");
        // The library expects seconds. With manual time this is all it records, so the page steps
        // below stay out of its figure.
        run.SetIterationTime(open / 1000);
        openMs += open;
        slowestOpenMs = std::max(slowestOpenMs, open);
        pages = viewer->Index().PageCount;
        // The step figures describe the last iteration only, whereas the opening times are summed
        // over all of them.
        steps.clear();
        // Starts at 2 because page 1 is already showing, and Qt signals no change when a scroll
        // bar is set to the value it has.
        for (int page = 2; page <= pages; ++page) {
            const auto step = std::chrono::steady_clock::now();
            // Directly connected slots run inside setValue, so their work falls within the step's
            // time.
            viewer->PageScroll->setValue(page);
            steps.push_back(Milliseconds(step));
        }
        // A scroll bar limits a value to its range, so a range that ended too early would leave
        // the viewer short of the last page and be caught here.
        if (viewer->CurrentPage() != pages) return run.SkipWithError("the last page was not shown");
        firstStepMs = steps.empty() ? 0 : steps.front();
        lastStepMs = steps.empty() ? 0 : steps.back();
    }
    frmJQVWView::UnloadWindow();
    const double n = static_cast<double>(run.iterations());
    const double readMs = bench::MeanSequentialReadSeconds(kViewerChannel, path, 3) * 1000;
    const double medianStep = Percentile(steps, 0.5);
    const auto slowest = std::max_element(steps.begin(), steps.end());
    const double slowestStep = steps.empty() ? 0 : *slowest;
    // The first step leads to page 2, hence the 2 added to the index: the step at index 10 is page
    // 12. With a single page there are no steps, and the iterator must not be dereferenced.
    const int slowestPage = steps.empty() ? 0 : static_cast<int>(slowest - steps.begin()) + 2;
    const double step99 = Percentile(steps, 0.99);
    const auto bytes =
        static_cast<double>(std::filesystem::file_size(std::string(bench::kNamesReportFile)));
    run.counters["file_mb"] = bytes / (1024 * 1024);
    run.counters["pages"] = pages;
    run.counters["open_ms"] = openMs / n;
    run.counters["open_per_read"] = openMs / n / readMs;
    run.counters["median_step_ms"] = medianStep;
    run.counters["p99_step_ms"] = step99;
    run.counters["slowest_step_ms"] = slowestStep;
    std::printf(
        "viewer on %.1f MB, %d pages: open to page 1 %.1f ms (slowest %.1f), plain read %.1f ms "
        "(ratio %.2f); page steps median %.3f ms, 99th percentile %.3f ms, slowest %.3f ms (page "
        "%d), first %.3f "
        "ms, last %.3f ms (of the last run)\n",
        bytes / (1024 * 1024), pages, openMs / n, slowestOpenMs, readMs, openMs / n / readMs,
        medianStep, step99, slowestStep, slowestPage, firstStepMs, lastStepMs);
}
// The iteration count is fixed because the library would otherwise choose it from the opening
// times alone, without regard to the paging each iteration also does.
BENCHMARK(ViewTheReportFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
