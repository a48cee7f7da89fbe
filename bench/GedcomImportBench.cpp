// Importing the generated GEDCOM file (30,000 persons with their families, events, items,
// addresses and notes) into a new family file, linked, beside one sequential read of the same
// bytes; persons and lines per second. Every question is answered yes, the tag column is 1 and the
// log of skipped lines goes nowhere.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "exchange/GedcomImport.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "support/GeneratedFamilyFile.h"
#include "support/GeneratedGedcomFile.h"
#include "support/SequentialRead.h"

namespace {

using jqv::state;
namespace fs = std::filesystem;

const char* const kDatasets[] = {"IMPORT.NAM", "IMPORT.ADR", "IMPORT.OTH"};

class AnswersYes : public jqv::SilentUserInterface {
public:
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        // The key is returned both as a number and as a one-character text, and the two must
        // agree.
        const char key = message.code == "GDCMM005" ? '1' : 'Y';
        return {static_cast<std::int16_t>(key), std::string(1, key)};
    }
};

class NoLog : public jqv::GedcomReportOutput {
public:
    bool Begin(std::string_view) override { return true; }
    bool Open() override { return true; }
    // Drops the text, so the log adds no file output to the measured import.
    void WriteLine(std::string_view) override {}
    bool End() override { return false; }
};

std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy the bytes unformatted, white space included; a file that can't
    // be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The folder with an empty family file, the definitions and the generated GEDCOM file; the
// datasets as they were built, to start each import afresh.
struct ImportFolder {
    // As a member initializer this builds the folder before the constructor body runs, which then
    // writes and reads inside it.
    jqv::bench::BenchFolder Folder{"gedcom-import", jqv::testing::TestFamilyFile{.Name = "IMPORT"}};
    std::string Empty[3];
    ImportFolder() {
        jqv::bench::WriteGeneratedGedcomFile(Folder.Path());
        Folder.AddReportDefinitions();
        for (int i = 0; i < 3; ++i)
            Empty[i] = ReadWhole(Folder.Path() / kDatasets[i]);
    }
};

const ImportFolder& Folder() {
    static const ImportFolder folder;
    // Called on every request, not just when the static folder is first made.
    folder.Folder.Use();
    return folder;
}

void StartAfresh(const ImportFolder& folder) {
    for (int i = 0; i < 3; ++i) {
        // Truncating drops whatever the last import wrote. The stream closes at the end of each
        // turn of the loop, so the bytes are on file before the import opens the dataset.
        std::ofstream out(folder.Folder.Path() / kDatasets[i], std::ios::binary | std::ios::trunc);
        out << folder.Empty[i];
    }
    jqv::SharedState& s = state();
    s.Programs.ReportSetupCode = "GDIM";
    s.Setups.TransferFilePath.clear();
    s.Setups.WorkFilePath.clear();
}

void ImportTheGeneratedFile(benchmark::State& run) {
    const ImportFolder& folder = Folder();
    jqv::ReadReportsSection();
    jqv::LoadReportDefinitions("GDIM");
    jqv::InstallUserInterface(std::make_unique<AnswersYes>());
    jqv::InstallGedcomReport(std::make_unique<NoLog>());
    // Answers the file dialog without a user: it puts the GEDCOM name in slot 11, fitted to 12
    // characters, and sets the status to -1, as for a file that was chosen.
    jqv::InstallLocateDialog([](std::string_view, std::string_view) {
        state().Setups.FileNameTable[11] = jqv::Fit("BENCH.GED", 12);
        state().LastStatus = -1;
        state().AnswerKey = 0;
    });
    const double sequential = jqv::bench::MeanSequentialReadSeconds(5, "BENCH.GED", 20);
    double total = 0;
    for (auto _ : run) {
        run.PauseTiming();
        StartAfresh(folder);
        run.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        jqv::ImportGedcomFile();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (jqv::Gedcom().GedcomCounters[1] != jqv::bench::kGedcomPersons)
        run.SkipWithError("not every person was imported");
    // Mean seconds for one import; the counters hold the totals of one import too, so 30,000
    // persons in 1.5 s would give 20,000 a second.
    const double seconds = total / static_cast<double>(run.iterations());
    const double persons = jqv::Gedcom().GedcomCounters[1];
    run.counters["persons"] = persons;
    run.counters["families"] = jqv::Gedcom().GedcomCounters[3];
    run.counters["persons_per_second"] = persons / seconds;
    run.counters["lines_per_second"] = jqv::Gedcom().GedcomLineCount / seconds;
    run.counters["seconds"] = seconds;
    run.counters["sequential_read_ms"] = sequential * 1000;
    run.counters["times_sequential_read"] = seconds / sequential;
    // Takes out the dialog and the log again so that they don't outlast this benchmark.
    jqv::InstallLocateDialog(nullptr);
    jqv::InstallGedcomReport(nullptr);
}
// Fixes the run at three imports instead of letting the library choose a number.
BENCHMARK(ImportTheGeneratedFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
