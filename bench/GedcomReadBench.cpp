// Reading the generated GEDCOM file (30,000 persons) line by line with ReadGedcomLine, beside one
// sequential read of its bytes, the reader's byte layer alone and a plain split of the bytes
// into lines.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomInput.h"
#include "exchange/GedcomLineReader.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Channels.h"
#include "support/GeneratedGedcomFile.h"
#include "support/SequentialRead.h"

namespace {

using jqv::state;

// A scratch folder holding the generated file, made current on first use and removed at exit.
class GedcomFolder {
public:
    // The process id in the folder name keeps runs made at the same time apart. The folder must
    // exist before the file is generated in it, and it's made current last, after which BENCH.GED
    // can be opened by its bare name.
    GedcomFolder()
        : folder_(std::filesystem::temp_directory_path() /
                  ("jqvbench-gedcom-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder_);
        bytes_ = std::filesystem::file_size(jqv::bench::WriteGeneratedGedcomFile(folder_));
        std::filesystem::current_path(folder_);
    }
    ~GedcomFolder() {
        // The overloads taking an error code don't throw on file system errors, which matters in a
        // destructor. The process steps out to the parent folder first, because some systems
        // refuse to remove the current folder.
        std::error_code ec;
        std::filesystem::current_path(folder_.parent_path(), ec);
        std::filesystem::remove_all(folder_, ec);
    }
    std::uintmax_t Bytes() const { return bytes_; }

private:
    std::filesystem::path folder_;
    std::uintmax_t bytes_ = 0;
};

const GedcomFolder& Folder() {
    // Built on the first call and shared by every benchmark in the program; its destructor runs at
    // normal exit.
    static const GedcomFolder folder;
    return folder;
}

// The reader as an import sets it up: tags four characters wide, values of 100.
void UseImportTable() {
    // The reset comes first so that the tags and the path below are set on a fresh state and not
    // wiped by it.
    jqv::ResetState();
    jqv::GedcomModuleState& g = jqv::Gedcom();
    g.GedcomTagTable[jqv::kGedcomFillerSlot] = "....";
    g.GedcomTagTable[jqv::kGedcomIndiSlot] = "INDI";
    // Padded with a blank to the width of four that the other tags have.
    g.GedcomTagTable[jqv::kGedcomFamSlot] = "FAM ";
    g.GedcomFirstVolumePath = "BENCH.GED";
}

void ReadEveryLineOfTheGeneratedFile(benchmark::State& run) {
    // Must come before anything that opens BENCH.GED, since the first call generates the file and
    // makes its folder current.
    const std::uintmax_t bytes = Folder().Bytes();
    UseImportTable();
    const double sequential = jqv::bench::MeanSequentialReadSeconds(5, "BENCH.GED", 20);
    double total = 0;
    std::int64_t lines = 0;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        // Opening is part of the measured time. Nothing in this loop clears the end flag or the
        // line count, so every pass after the first depends on the open to do it.
        jqv::OpenGedcomFile(jqv::Quietly(jqv::TransferFileMode::Read));
        while (jqv::Gedcom().GedcomEndFlag == 0)
            jqv::ReadGedcomLine();
        // Taken before the channels are closed; each pass overwrites it, so the value reported is
        // that of a single pass.
        lines = jqv::Gedcom().GedcomLineCount;
        jqv::CloseAllChannels();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Guards the figure: a reader that stopped early or missed records would look fast, so an INDI
    // count other than the generated number fails the run.
    if (jqv::Gedcom().GedcomIndiCount != jqv::bench::kGedcomPersons)
        run.SkipWithError("not every INDI record was read");
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(bytes));
    run.counters["lines"] = static_cast<double>(lines);
    run.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(run.iterations()),
                           benchmark::Counter::kIsRate);
    run.counters["sequential_read_ms"] = sequential * 1000;
    // Mean seconds per pass over the mean sequential read, so 1 would mean reading lines costs no
    // more than reading the bytes.
    run.counters["times_sequential_read"] =
        total / static_cast<double>(run.iterations()) / sequential;
}
BENCHMARK(ReadEveryLineOfTheGeneratedFile)->Unit(benchmark::kMillisecond);

// The reader's byte layer alone: the bytes of every line found, nothing decoded or split.
void ReadEveryRawLineOfTheGeneratedFile(benchmark::State& run) {
    const std::uintmax_t bytes = Folder().Bytes();
    UseImportTable();
    std::int64_t lines = 0;
    for (auto _ : run) {
        jqv::OpenGedcomFile(jqv::Quietly(jqv::TransferFileMode::Read));
        std::string_view line;
        bool highBytes = false;
        // Reset in each pass so that it ends as the lines of one pass; the rate below multiplies
        // it by the iterations.
        lines = 0;
        while (jqv::ReadGedcomRawLine(jqv::Gedcom(), line, highBytes)) {
            // Makes the compiler treat the line as used, though only the count is kept.
            benchmark::DoNotOptimize(line.data());
            ++lines;
        }
        jqv::CloseAllChannels();
    }
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(bytes));
    // A rate counter is divided by the elapsed time: 500,000 lines in each of 10 passes taking 5 s
    // in all give 1,000,000 lines a second.
    run.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(run.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(ReadEveryRawLineOfTheGeneratedFile)->Unit(benchmark::kMillisecond);

void SequentialReadOfTheGeneratedFile(benchmark::State& run) {
    const std::uintmax_t bytes = Folder().Bytes();
    // The returned text lives until the end of the statement, so its data pointer is still valid
    // when DoNotOptimize takes it.
    for (auto _ : run)
        benchmark::DoNotOptimize(jqv::bench::ReadWholeFile(5, "BENCH.GED").data());
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(SequentialReadOfTheGeneratedFile)->Unit(benchmark::kMillisecond);

// The floor under any line reader: the bytes read once and each line copied into a text.
void SplitTheGeneratedFileIntoLines(benchmark::State& run) {
    const std::uintmax_t bytes = Folder().Bytes();
    std::int64_t lines = 0;
    for (auto _ : run) {
        // Read again in every pass, so the figure covers the file read as well as the split.
        const std::string text = jqv::bench::ReadWholeFile(5, "BENCH.GED");
        std::string line;
        lines = 0;
        for (std::size_t at = 0; at < text.size();) {
            // When no carriage return is left, find gives npos, and min turns it into the text's
            // size, so a last line without an ending is still taken whole.
            const std::size_t end = std::min(text.find('\r', at), text.size());
            // Assigning to the same string reuses its storage, so most lines need no new
            // allocation.
            line.assign(text, at, end - at);
            benchmark::DoNotOptimize(line.data());
            ++lines;
            // Skips the carriage return and the line feed after it: for a text starting "0
            // HEAD\r\n", end is 6 and the next line starts at 8. After the last line the position
            // is at or past the size, which ends the loop.
            at = end + 2;
        }
    }
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(bytes));
    run.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(run.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(SplitTheGeneratedFileIntoLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
