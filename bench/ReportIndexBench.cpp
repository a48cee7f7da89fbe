// The name index (NDXR, column form, relationships off) to a file from the generated family
// file of 32,767 persons with its index file and a reference file that names every person three
// times, written by running the names-and-notes report three times with references (outside the
// timing). Next to it, one plain read of the reference file's bytes in the same run.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexState.h"
#include "reportkit/ReportIndex.h"
#include "reportkit/ReportIndexFixture.h"
#include "reportkit/ReportOutput.h"
#include "support/GeneratedFamilyFile.h"
#include "support/NamesAndNotesReport.h"

namespace {

using namespace jqv;
using Clock = std::chrono::steady_clock;

constexpr int kReferencesPerPerson = 3;
constexpr std::string_view kIndexFile = "INDEX.TXT";

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double ReadSeconds(const std::string& name) {
    const Clock::time_point start = Clock::now();
    std::ifstream in(name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    benchmark::DoNotOptimize(bytes.str().size());
    return Seconds(Clock::now() - start);
}

// The index file by name (surname, given names), the reference file of three reports, and
// NDXR without relationships; false when a step failed.
bool Prepare() {
    const std::vector<bench::NamesReportEntry>& entries = bench::NamesReportEntries();
    if (entries.empty() || !bench::PrepareNamesReport(true)) return false;
    SharedState& s = state();
    s.Setups.FileNameTable[4] = Fit("BENCH.NDX", kFileNameWidth);
    IndexState& index = Index();
    const std::int16_t fields[] = {1 * 256 + 10, 2 * 256 + 15, 0, 0, 0, 0, 0, 0, 0};
    std::copy(std::begin(fields), std::end(fields), index.IndexKeyFields.begin() + 1);
    index.IndexOptionsWord = 0;
    index.SortKeyBudget = kDefaultSortKeyBudget;
    GenerateIndexFile();
    if (s.LastStatus != -1) return false;
    std::filesystem::remove(std::string(bench::kNamesReferenceFile));
    for (int run = 0; run < kReferencesPerPerson; ++run) {
        bench::PrepareNamesReport(true);
        bench::RunNamesReport(entries);
    }
    jqv::testing::ReplaceReportOptions("NDXR",
                                       {{"PRID", 1}, {"DATE", 1}, {"RELA", 2}, {"RSYM", 1}});
    s.Setups.FileNameTable[4] = Fit("BENCH.NDX", kFileNameWidth);
    s.Programs.ReportSetupCode = "NDXR";
    s.ReportOutput.OutputFileName = Fit(kIndexFile, 14);
    return std::filesystem::exists(std::string(bench::kNamesReferenceFile));
}

void NameIndexToAFile(benchmark::State& run) {
    if (!Prepare()) return run.SkipWithError("the index or the reference file could not be made");
    double index = 0;
    double read = 0;
    for (auto _ : run) {
        SharedState& s = state();
        s.ReportOutput.OutputDestination = kFileDestination;
        s.ReportOutput.OutputFileName = Fit(kIndexFile, 14);
        const Clock::time_point start = Clock::now();
        RunReportIndexProgram(ProgramPhase::Print);
        index += Seconds(Clock::now() - start);
        run.PauseTiming();
        read += ReadSeconds(std::string(bench::kNamesReferenceFile));
        run.ResumeTiming();
    }
    const double persons =
        static_cast<double>(bench::kGeneratedPersons) * static_cast<double>(run.iterations());
    run.counters["persons_per_s"] = persons / index;
    run.counters["ms_per_index"] = 1000 * index / static_cast<double>(run.iterations());
    run.counters["ratio_to_reading_the_ref_file"] = read > 0 ? index / read : 0;
}
BENCHMARK(NameIndexToAFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
