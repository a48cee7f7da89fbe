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
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportStart.h"
#include "reportkit/SampleReport.h"
#include "reportkit/WrappedText.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "support/GeneratedFamilyFile.h"

namespace {

using namespace jqv;

constexpr std::string_view kCode = "BNCH";
constexpr std::string_view kReportFile = "BENCH.TXT";
constexpr std::string_view kReferenceFile = "BENCH.REF";
constexpr std::int16_t kNameColumn = 8;
constexpr std::int16_t kNotesColumn = 40;

// Answers every question with yes (the reference question).
class YesUserInterface : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage&) override { return {'Y', "Y"}; }
};

struct Entry {
    RecordNumber Id = 0;
    std::string Name;
    std::vector<NoteSegment> Notes;
};

RdfReport Definition(bool references) {
    RdfReport r;
    r.HasRecord = true;
    r.Entry.Code = std::string(kCode);
    r.Record.Code = std::string(kCode);
    r.Record.Description = Fit("Names and Notes", 40);
    r.Record.MessageSlots = {"M015", "M016", "M017", "M018", "M019"};
    r.Record.PrintWidth = 0;
    r.Record.HeadingBlankLines = 1;
    r.Record.FooterBlankLines = 1;
    r.Options = {MakeRdfOption("HEAD", 1),
                 MakeRdfOption("FOOT", 1),
                 MakeRdfOption("CPRT", 2),
                 MakeRdfOption("LREF", 1),
                 MakeRdfOption("AREF", references ? 1 : 2),
                 MakeRdfOption("BRKT", 2),
                 MakeRdfOption("CMIN", 2)};
    r.HeadingLines = {MakeHeadingLine('H', '0', '0', "[DATE]<<Names and Notes>>Page [PAGE]"),
                      MakeHeadingLine('F', '0', '0', "<<- [PAGE] ->>")};
    r.Labels = {MakeFieldLabel("06010", 40, "Nt", "Notes:", "NOTES")};
    return r;
}

PrinterSetupEntry Printer() {
    PrinterSetupEntry e = jqv::testing::SamplePrinterSetup();
    e.Setup.FormLength = 1100;
    e.Setup.SetupOptions = kSetupSingleSide | kSetupFormFeed;
    return e;
}

// Every person's number, name and note segments, read once.
std::vector<Entry> ReadEntries() {
    std::vector<Entry> entries;
    OpenFamilyFile("READQ");
    const std::int32_t persons = DecodeRecordNumber(state().Store.NameHeader.PersonCount);
    const std::int32_t records = DecodeRecordNumber(state().Store.MiscHeader.HighestRecord);
    for (std::int32_t id = 1; id <= persons; ++id) {
        Entry e;
        e.Id = EncodeRecordNumber(id);
        ReadPersonRecord(e.Id);
        e.Name = RTrim(FormatPersonName(kNameGivenFirst));
        RecordNumber note = state().Store.CurrentPerson.NotesHead;
        for (std::int32_t walked = 0; note != 0 && walked < records; ++walked) {
            ReadMiscRecord(note);
            if (state().LastStatus != -1) break;
            e.Notes.push_back(
                {state().Store.CurrentNoteLine.Text, state().Store.CurrentNoteLine.Next});
            note = e.Notes.back().Next;
        }
        entries.push_back(std::move(e));
    }
    CloseFamilyFile();
    return entries;
}

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = [] {
        bench::GeneratedFolder();
        return ReadEntries();
    }();
    return entries;
}

bool Prepare(bool references) {
    bench::GeneratedFolder();
    if (!jqv::testing::InstallReportSetup(Definition(references), Printer())) return false;
    SharedState& s = state();
    s.Setups.FileNameTable[9] = Fit(kReferenceFile, kFileNameWidth);
    s.ReportOutput.OutputDestination = kFileDestination;
    s.ReportOutput.OutputFileName = Fit(kReportFile, 14);
    InstallUserInterface(std::make_unique<YesUserInterface>());
    return true;
}

// The report: an entry line per person, its notes wrapped after the name.
void PrintEntries(const std::vector<Entry>& entries) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    s.ReportRun.ReportLabelText = {"", "Notes:"};
    for (const Entry& e : entries) {
        page.ReferencePerson = e.Id;
        page.ReferenceKind = 1;
        if (s.ReportOptions.ReportReferences == -1) CollectLineReference();
        PutText(s.ReportRun.LineBuffer, 1, Decimal(e.Id));
        PutText(s.ReportRun.LineBuffer, kNameColumn, e.Name);
        if (!e.Notes.empty()) {
            std::size_t next = 0;
            const auto read = [&e, &next](RecordNumber, NoteSegment& segment) {
                if (next >= e.Notes.size()) return false;
                segment = e.Notes[next++];
                return true;
            };
            page.CurrentColumn = kNotesColumn;
            page.IndentColumn = kNotesColumn;
            RecordNumber first = 1;
            std::int16_t written = 0;
            WriteNoteChain(first, written, read, static_cast<std::int32_t>(e.Notes.size()));
            page.IndentColumn = 1;
        }
        WriteReportLine();
        page.CurrentColumn = 1;
    }
}

void RunReport(const std::vector<Entry>& entries) {
    BeginReport(kCode);
    OpenReportOutput();
    if (state().LastStatus == -1) RunReportPasses([&entries] { PrintEntries(entries); });
    CloseFamilyFile();
}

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
    const std::vector<Entry>& entries = Entries();
    if (entries.empty() || !Prepare(references))
        return run.SkipWithError("the family file or the report could not be prepared");
    double report = 0;
    double stream = 0;
    std::size_t lines = 0;
    for (auto _ : run) {
        run.PauseTiming();
        std::filesystem::remove(std::string(kReferenceFile));
        run.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        RunReport(entries);
        report += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.PauseTiming();
        const std::string bytes = ReadWhole(kReportFile);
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
