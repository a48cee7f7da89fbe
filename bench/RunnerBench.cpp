// The GEDCOM import and export through the headless runner's library entry, as jqvrun runs them:
// start-up in a copy of the run-time folder, the family file initialized, the generated GEDCOM
// file (30,000 persons) imported; then the imported family file exported. Beside one sequential
// read of the GEDCOM file's bytes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "core/SharedState.h"
#include "exchange/GedcomState.h"
#include "jqvrun/HeadlessRun.h"
#include "support/GeneratedGedcomFile.h"
#include "support/SequentialRead.h"

namespace {

namespace fs = std::filesystem;
using jqv::state;

// A copy of the run-time folder with the generated GEDCOM file, removed at exit.
class RunFolder {
public:
    RunFolder() {
        std::random_device rd;
        path_ = fs::temp_directory_path() / ("jqvrun-bench-" + std::to_string(rd()));
        fs::copy(JQV_RUNTIME_DIR, path_, fs::copy_options::recursive);
        fs::remove(path_ / "jqvwin");
        jqv::bench::WriteGeneratedGedcomFile(path_);
        const fs::path previous = fs::current_path();
        fs::current_path(path_);
        sequential_ = jqv::bench::MeanSequentialReadSeconds(5, "BENCH.GED", 20);
        fs::current_path(previous);
    }
    ~RunFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& Path() const { return path_; }
    double SequentialSeconds() const { return sequential_; }

private:
    fs::path path_;
    double sequential_ = 0;
};

const RunFolder& Folder() {
    static const RunFolder folder;
    return folder;
}

jqv::run::RunRequest Request(std::vector<std::string> args) {
    args.insert(args.begin(), {"--folder", Folder().Path().string()});
    std::string reason;
    return jqv::run::ParseRunArguments(args, reason).value_or(jqv::run::RunRequest{});
}

// The family file initialized (its datasets replaced, the address format 1), tag column 1, the
// import confirmed, Enter at the end.
const std::vector<std::string> kImport{"--init", "--answers", "1,1,Y,ENTER",
                                       "GDCM",   "GDIM",      "BENCH.GED"};
// Id order, tag column 1, no mixed case, the header as offered, Enter at the end.
const std::vector<std::string> kExport{"--answers", "1,1,N,ENTER,ENTER", "GDCM", "GDEX", "OUT.GED"};

// Whether the run did its work. The generated file holds what other programs write and a family
// file cannot keep as written (change dates, dates before, after or estimated), so its import
// finishes with those lines listed and counted as skipped: that is the import's whole work here.
bool Done(const jqv::run::RunOutcome& outcome) {
    if (outcome.Exit == jqv::run::kFinished) return true;
    return state().RunResult.SkippedCount > 0 && state().RunResult.DamagedChains == 0 &&
           outcome.Reason.find("finished, but skipped") != std::string::npos;
}

// Runs the request once per iteration; before each, prepare runs outside the timing.
template <typename Prepare>
void TimeRuns(benchmark::State& run, const std::vector<std::string>& args, Prepare prepare) {
    const jqv::run::RunRequest request = Request(args);
    double total = 0;
    jqv::run::RunOutcome outcome;
    for (auto _ : run) {
        run.PauseTiming();
        prepare();
        run.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        outcome = jqv::run::RunHeadless(request);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!Done(outcome)) {
            run.SkipWithError(outcome.Reason.c_str());
            return;
        }
    }
    const double seconds = total / static_cast<double>(run.iterations());
    const double sequential = Folder().SequentialSeconds();
    run.counters["persons"] = jqv::Gedcom().GedcomCounters[1];
    run.counters["persons_per_second"] = jqv::Gedcom().GedcomCounters[1] / seconds;
    run.counters["seconds"] = seconds;
    run.counters["sequential_read_ms"] = sequential * 1000;
    run.counters["times_sequential_read"] = seconds / sequential;
}

void ImportThroughTheRunner(benchmark::State& run) {
    TimeRuns(run, kImport, [] {});
}
BENCHMARK(ImportThroughTheRunner)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExportThroughTheRunner(benchmark::State& run) {
    // The family file the import leaves.
    if (!Done(jqv::run::RunHeadless(Request(kImport)))) {
        run.SkipWithError("the import did not finish");
        return;
    }
    TimeRuns(run, kExport, [] { fs::remove(Folder().Path() / "OUT.GED"); });
}
BENCHMARK(ExportThroughTheRunner)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
