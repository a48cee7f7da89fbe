// The GEDCOM export of the generated family file (32,767 persons with families, places, notes
// and events) in dialect 1, id order, every option on, beside writing the same bytes with one
// buffered stream.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "exchange/GedcomExport.h"
#include "exchange/GedcomState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportsSection.h"
#include "store/RecordNumber.h"
#include "support/GeneratedFamilyFile.h"
#include "support/SequentialRead.h"

namespace {

using jqv::state;

// Answers the export's questions as a user would: id order, tag column 1, no case conversion,
// the header accepted, an existing file replaced, Enter for the rest.
class ExportAnswers : public jqv::SilentUserInterface {
public:
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        char key = '\r';
        if (message.code == "GDCMM004" || message.code == "GDCMM005") key = '1';
        if (message.code == "GDCMM019") key = 'N';
        if (message.code == "GDCMM055") key = 'Y';
        return {static_cast<std::int16_t>(key), std::string(1, key)};
    }
    jqv::GetDataAnswer GetGCHdrInfo(std::vector<std::string>&, bool) override { return {13, -1}; }
};

// The generated folder, with the report definitions the export reads.
const jqv::bench::BenchFolder& Folder() {
    static const bool ready = [] {
        jqv::bench::GeneratedFolder().AddReportDefinitions();
        jqv::ReadReportsSection();
        return true;
    }();
    (void)ready;
    return jqv::bench::GeneratedFolder();
}

void Prepare() {
    jqv::SharedState& s = state();
    jqv::InstallUserInterface(std::make_unique<ExportAnswers>());
    jqv::InstallLocateDialog([](std::string_view, std::string_view) {
        state().Setups.TransferFilePath.clear();
        state().Setups.FileNameTable[11] = jqv::Fit("BENCH.GED", 12);
        state().LastStatus = -1;
        state().AnswerKey = 13;
    });
    s.Setups.WorkFilePath.clear();
    s.Setups.TransferFilePath.clear();
    s.Selection.SelectionFlags.assign(jqv::bench::kGeneratedPersons + 1, 1);
    s.Selection.SelectionFlags[0] = 0;
    s.Selection.SelectedCount = jqv::bench::kGeneratedPersons;
}

void ExportTheGeneratedFamilyFile(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    Prepare();
    double total = 0;
    std::int32_t lines = 0;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        jqv::RunGedcomExport();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        lines = jqv::Gedcom().GedcomLineCount;
    }
    if (jqv::Gedcom().GedcomIndiCount != jqv::bench::kGeneratedPersons)
        return run.SkipWithError("not every person was exported");
    const std::string bytes = jqv::bench::FileBytes("BENCH.GED");
    const double plain = jqv::bench::MeanPlainWriteSeconds(bytes, "PLAIN.GED", 5);
    const double mean = total / static_cast<double>(run.iterations());
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(bytes.size()));
    run.counters["lines"] = lines;
    run.counters["lines_per_second"] = lines / mean;
    run.counters["plain_write_ms"] = plain * 1000;
    run.counters["plain_lines_per_second"] = lines / plain;
    run.counters["times_plain_write"] = mean / plain;
}
BENCHMARK(ExportTheGeneratedFamilyFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
