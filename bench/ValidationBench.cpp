// The validation runs over the largest family file: 32,767 persons with their families, places,
// notes, events, addresses and items, every person selected, the listings written to a file:
// pointer validation without repair, data validation with every check on, and the duplicate
// search over an index on surname, given names and birth date (built untimed) with both
// selections the whole file; then the three together. Beside them, one sequential read of the
// three datasets.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ListingPrinter.h"
#include "SetupOptions.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexState.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "support/GeneratedFamilyFile.h"
#include "support/SequentialRead.h"
#include "utilities/ValidationProgram.h"
#include "utilities/ValidationState.h"

namespace {

using jqv::state;

// Answers no to the repair question, 1 (all persons) to the selection questions and Enter to
// the closing notices.
class Answers : public jqv::SilentUserInterface {
public:
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        if (message.code == "VLDTM002") return jqv::MessageAnswer{'N', "N"};
        if (message.code == "VLDTM030") return jqv::MessageAnswer{'1', "1"};
        return jqv::MessageAnswer{13, std::string(1, '\r')};
    }
};

// The index of the duplicate search: surname 20, given names 15, birth date, then the id.
void BuildIndex() {
    jqv::IndexState& index = jqv::Index();
    const std::int16_t fields[] = {1 * 256 + 20, 2 * 256 + 15, 3 * 256 + 4, 4,          4,
                                   12,           12,           1,           4 * 256 + 2};
    std::copy(std::begin(fields), std::end(fields), index.IndexKeyFields.begin() + 1);
    index.IndexOptionsWord = 0;
    state().ProgramContext.HusbandSurname = 0;
    jqv::GenerateIndexFile();
}

bool Prepare() {
    const jqv::bench::BenchFolder& folder = jqv::bench::ValidationFolder();
    if (!folder.Built()) return false;
    const std::filesystem::path definitions = folder.AddReportDefinitions();
    jqv::testing::SetSetupOptions(definitions, "DVLD", jqv::testing::EveryDataCheck());
    jqv::ReadReportsSection();
    jqv::SharedState& s = state();
    s.StartupDirectory.clear();
    jqv::testing::UseListingFile("LISTING.TXT");
    s.Setups.FileNameTable[4] = jqv::Fit("VALID.NDX", 12);
    jqv::InstallUserInterface(std::make_unique<Answers>());
    jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
    const std::int32_t count = jqv::Store().NameHeader.PersonCount;
    jqv::CloseFamilyFile();
    BuildIndex();
    s.Selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    return true;
}

// One run of a setup of the validation program; its seconds.
double RunSetup(const char* setup) {
    state().Programs.ReportSetupCode = setup;
    const auto start = std::chrono::steady_clock::now();
    jqv::RunFileValidationProgram(jqv::ProgramPhase::Init);
    state().AnswerKey = 0;
    jqv::RunFileValidationProgram(jqv::ProgramPhase::Process);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double SequentialReadOfTheDatasets() {
    return jqv::bench::MeanSequentialReadSeconds(1, "VALID.NAM", 5) +
           jqv::bench::MeanSequentialReadSeconds(2, "VALID.ADR", 5) +
           jqv::bench::MeanSequentialReadSeconds(3, "VALID.OTH", 5);
}

// The setups run one after another in each iteration, with each one's mean time, their total
// and the ratio of the total to one sequential read of the datasets.
void Validate(benchmark::State& run, const std::vector<const char*>& setups) {
    static const bool prepared = Prepare();
    if (!prepared) return run.SkipWithError("the family file could not be built");
    jqv::bench::ValidationFolder();
    const double sequential = SequentialReadOfTheDatasets();
    std::vector<double> seconds(setups.size(), 0);
    for (auto _ : run) {
        for (std::size_t k = 0; k < setups.size(); ++k)
            seconds[k] += RunSetup(setups[k]);
    }
    const auto iterations = static_cast<double>(run.iterations());
    double total = 0;
    for (std::size_t k = 0; k < setups.size(); ++k) {
        run.counters[std::string(setups[k]) + "_ms"] = seconds[k] / iterations * 1000;
        total += seconds[k] / iterations;
    }
    run.counters["total_ms"] = total * 1000;
    run.counters["sequential_read_ms"] = sequential * 1000;
    run.counters["times_sequential_read"] = total / sequential;
}

void PointerValidationOfEveryPerson(benchmark::State& run) {
    Validate(run, {"PVLD"});
    const std::vector<std::int16_t>& counters = jqv::Validation().ErrorCounters;
    run.counters["errors"] = counters.size() > 12 ? counters[12] : -1;
}
BENCHMARK(PointerValidationOfEveryPerson)->Unit(benchmark::kMillisecond);

void DataValidationWithEveryCheck(benchmark::State& run) {
    Validate(run, {"DVLD"});
    const std::vector<std::int16_t>& counters = jqv::Validation().ErrorCounters;
    run.counters["errors"] = counters.size() > 12 ? counters[12] : -1;
}
BENCHMARK(DataValidationWithEveryCheck)->Unit(benchmark::kMillisecond);

void DuplicateSearchOfTheWholeFile(benchmark::State& run) {
    Validate(run, {"MDAT"});
    run.counters["matched"] = jqv::Validation().ErrorCountById[0];
}
BENCHMARK(DuplicateSearchOfTheWholeFile)->Unit(benchmark::kMillisecond);

void PointersDuplicatesAndData(benchmark::State& run) {
    Validate(run, {"PVLD", "MDAT", "DVLD"});
}
BENCHMARK(PointersDuplicatesAndData)->Unit(benchmark::kMillisecond);

void SequentialReadOfTheThreeDatasets(benchmark::State& run) {
    static const bool prepared = Prepare();
    if (!prepared) return run.SkipWithError("the family file could not be built");
    jqv::bench::ValidationFolder();
    for (auto _ : run)
        benchmark::DoNotOptimize(SequentialReadOfTheDatasets());
}
BENCHMARK(SequentialReadOfTheThreeDatasets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
