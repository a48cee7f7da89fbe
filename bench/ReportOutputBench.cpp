// A report to a file from the generated family file of 32,767 persons: an entry line per person
// (number and name) followed by the person's notes, wrapped, with headings, footers, line
// numbers and page breaks; next to it, the same bytes written with one buffered stream in the
// same run. The names and notes are read before timing, so the figure is the report output's
// own. Run once without and once with report references (one per entry).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/NamesAndNotesReport.h"

namespace {

using namespace jqv;

std::string ReadWhole(std::string_view name) {
    std::ifstream in{std::string(name), std::ios::binary};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The report's bytes written by one buffered stream.
double StreamSeconds(const std::string& bytes) {
    const auto start = std::chrono::steady_clock::now();
    {
        std::ofstream out("STREAM.TXT", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void NamesAndNotesToAFile(benchmark::State& run) {
    const bool references = run.range(0) != 0;
    const std::vector<bench::NamesReportEntry>& entries = bench::NamesReportEntries();
    if (entries.empty() || !bench::PrepareNamesReport(references))
        return run.SkipWithError("the family file or the report could not be prepared");
    double report = 0;
    double stream = 0;
    std::size_t lines = 0;
    for (auto _ : run) {
        run.PauseTiming();
        std::filesystem::remove(std::string(bench::kNamesReferenceFile));
        run.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench::RunNamesReport(entries);
        report += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.PauseTiming();
        const std::string bytes = ReadWhole(bench::kNamesReportFile);
        if (bytes.empty()) return run.SkipWithError("the report wrote nothing");
        lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        stream += StreamSeconds(bytes);
        run.ResumeTiming();
    }
    const auto n = static_cast<double>(run.iterations());
    run.counters["lines"] = static_cast<double>(lines);
    run.counters["lines_per_second"] = static_cast<double>(lines) * n / report;
    run.counters["times_buffered_stream"] = report / stream;
}
BENCHMARK(NamesAndNotesToAFile)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("references")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
