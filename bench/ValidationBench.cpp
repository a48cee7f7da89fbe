// Pointer validation of the largest family file: 32,767 persons with their families, places,
// notes, events, addresses and items, every person selected, no repair, the listing written to
// a file. Beside it, one sequential read of the three datasets.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "ListingPrinter.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFile.h"
#include "support/GeneratedFamilyFile.h"
#include "support/SequentialRead.h"
#include "utilities/ValidationProgram.h"

namespace {

using jqv::state;

// Answers no to the repair question and Enter to the closing notice.
class Answers : public jqv::SilentUserInterface {
public:
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        if (message.code == "VLDTM002") return jqv::MessageAnswer{'N', "N"};
        return jqv::MessageAnswer{13, std::string(1, '\r')};
    }
};

bool Prepare() {
    if (!jqv::bench::ValidationFolder().Built()) return false;
    std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVRPTS.RDF",
                               std::filesystem::current_path() / "JQVRPTS.RDF",
                               std::filesystem::copy_options::overwrite_existing);
    jqv::ReadReportsSection();
    jqv::SharedState& s = state();
    s.StartupDirectory.clear();
    jqv::testing::UseListingFile("PVLD.TXT");
    s.Programs.ReportSetupCode = "PVLD";
    jqv::InstallUserInterface(std::make_unique<Answers>());
    jqv::OpenFamilyFile("READQ");
    const std::int32_t count = s.Store.NameHeader.PersonCount;
    jqv::CloseFamilyFile();
    s.Selection.SelectionFlags.assign(static_cast<std::size_t>(count) + 1, 1);
    return true;
}

double SequentialReadOfTheDatasets() {
    return jqv::bench::MeanSequentialReadSeconds(1, "VALID.NAM", 5) +
           jqv::bench::MeanSequentialReadSeconds(2, "VALID.ADR", 5) +
           jqv::bench::MeanSequentialReadSeconds(3, "VALID.OTH", 5);
}

void PointerValidationOfEveryPerson(benchmark::State& run) {
    static const bool prepared = Prepare();
    if (!prepared) return run.SkipWithError("the family file could not be built");
    jqv::bench::ValidationFolder();
    const double sequential = SequentialReadOfTheDatasets();
    double total = 0;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        jqv::RunFileValidationProgram("INIT");
        state().AnswerKey = 0;
        jqv::RunFileValidationProgram("PROCESS");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const std::vector<std::int16_t>& counters = state().Validation.ErrorCounters;
    run.counters["errors"] = counters.size() > 12 ? counters[12] : -1;
    run.counters["sequential_read_ms"] = sequential * 1000;
    run.counters["times_sequential_read"] =
        total / static_cast<double>(run.iterations()) / sequential;
}
BENCHMARK(PointerValidationOfEveryPerson)->Unit(benchmark::kMillisecond);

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
