// The Tiny Tafel program over the shared generated family file (32,767 persons, 997 surnames),
// every person selected: BUILD over a surname index made by index generation (built untimed) in
// the grouping modes 0 (surname as stored) and 3 (Soundex and surname), then PRINT to a file with
// the groups put in Soundex order. Beside them, in the same run, the baseline: opening the family
// file, reading every person in the index order through the store, and closing it. The ratio
// covers the whole run, BUILD and the sort with PRINT together.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ListingPrinter.h"
#include "core/SharedState.h"
#include "exchange/TinyTafelProgram.h"
#include "exchange/TinyTafelState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/IndexFile.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/GeneratedFamilyFile.h"

namespace {

using Clock = std::chrono::steady_clock;
using jqv::state;

// Soundex order (2) at the order question, OK in the header dialog, Enter to everything else.
class Answers : public jqv::SilentUserInterface {
public:
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        if (message.code == "TTFLM010") return jqv::MessageAnswer{'2', "2"};
        return jqv::MessageAnswer{13, std::string(1, '\r')};
    }
    jqv::GetDataAnswer GetTTHdrInfo(std::vector<std::string>&, bool) override { return {13, -1}; }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The surname index in a text mode: surname 20 and given names 15, then the id.
void BuildIndex(std::int16_t textMode) {
    jqv::IndexState& index = jqv::Index();
    const std::int16_t fields[] = {1 * 256 + 20, 2 * 256 + 15, 12, 4, 4, 12, 12, 1, 3 * 256 + 2};
    std::copy(std::begin(fields), std::end(fields), index.IndexKeyFields.begin() + 1);
    index.IndexOptionsWord = textMode;
    state().ProgramContext.HusbandSurname = 0;
    jqv::GenerateIndexFile();
}

bool Prepare() {
    static const bool ready = [] {
        const jqv::bench::BenchFolder& folder = jqv::bench::GeneratedFolder();
        if (!folder.Built()) return false;
        folder.AddReportDefinitions();
        jqv::InstallUserInterface(std::make_unique<Answers>());
        return true;
    }();
    if (!ready) return false;
    jqv::bench::GeneratedFolder().Use();
    jqv::ReadReportsSection();
    jqv::SharedState& s = state();
    s.StartupDirectory.clear();
    jqv::testing::UseListingFile("TINYTAFL.TT");
    s.Setups.FileNameTable[4] = jqv::Fit("BENCH.NDX", 12);
    s.Programs.UtilityProgramCode = "TTFL";
    jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
    const std::int32_t count = jqv::Store().NameHeader.PersonCount;
    jqv::CloseFamilyFile();
    s.Selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    s.Selection.SelectedCount = count;
    return count > 0;
}

// The baseline: every person of the index order read once through the store.
double ReadInIndexOrder(const std::vector<std::int16_t>& order) {
    const Clock::time_point start = Clock::now();
    jqv::OpenFamilyFile(jqv::FamilyFileMode::Read);
    for (std::size_t i = 1; i < order.size(); ++i)
        jqv::ReadPersonOrKeep(order[i]);
    jqv::CloseFamilyFile();
    return Seconds(Clock::now() - start);
}

double RunPhase(jqv::ProgramPhase phase) {
    const Clock::time_point start = Clock::now();
    jqv::RunTinyTafelProgram(phase);
    return Seconds(Clock::now() - start);
}

void TinyTafel(benchmark::State& run, std::int16_t textMode) {
    if (!Prepare()) {
        run.SkipWithError("the generated family file could not be built");
        return;
    }
    BuildIndex(textMode);
    jqv::RunTinyTafelProgram(jqv::ProgramPhase::Init);
    jqv::OpenIndexFile(jqv::Quietly(jqv::IndexFileMode::Read));
    const std::vector<std::int16_t> order = jqv::Index().PersonList;
    const double persons = static_cast<double>(order.size() - 1);
    double build = 0;
    double print = 0;
    double baseline = 0;
    std::int32_t groups = 0;
    for (auto _ : run) {
        const double built = RunPhase(jqv::ProgramPhase::Build);
        groups = jqv::TinyTafel().SurnameGroupCount;
        const double printed = RunPhase(jqv::ProgramPhase::Print);
        run.SetIterationTime(built + printed);
        build += built;
        print += printed;
        baseline += ReadInIndexOrder(order);
    }
    const double n = static_cast<double>(run.iterations());
    const std::uintmax_t bytes =
        std::filesystem::exists("TINYTAFL.TT") ? std::filesystem::file_size("TINYTAFL.TT") : 0;
    run.counters["build_ms"] = 1000 * build / n;
    run.counters["print_ms"] = 1000 * print / n;
    run.counters["baseline_ms"] = 1000 * baseline / n;
    run.counters["groups_per_s"] = groups * n / (build + print);
    run.counters["persons_per_s"] = persons * n / build;
    run.counters["ratio"] = (build + print) / baseline;
    std::printf(
        "Tiny Tafel mode %d: %d groups of %.0f persons; BUILD %.1f ms (%.0f persons/s, %.0f "
        "groups/s), Soundex sort and PRINT %.1f ms (%ju bytes); persons read in index order %.1f "
        "ms; BUILD ratio %.2f, BUILD + sort + PRINT ratio %.2f\n",
        textMode, groups, persons, 1000 * build / n, persons * n / build, groups * n / build,
        1000 * print / n, bytes, 1000 * baseline / n, build / baseline, (build + print) / baseline);
}

void TinyTafelSurnames(benchmark::State& run) {
    TinyTafel(run, jqv::kTextUnchanged);
}
BENCHMARK(TinyTafelSurnames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void TinyTafelSoundexAndSurnames(benchmark::State& run) {
    TinyTafel(run, jqv::kTextSoundexText);
}
BENCHMARK(TinyTafelSoundexAndSurnames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
