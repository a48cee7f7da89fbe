// The ancestor, descendant and relative reports (ARPT, DRPT, RRPT) in fixed columns, free format
// and on a time line, the generation summaries (ASUM, DSUM, RSUM) in both forms, the
// duplicate-line reports (ADUP, DDUP), the relationship table (RELS) and the register (REGR, with
// the lineage of child numerals, register numbers and given names) and the list program's index
// listing and summaries (INDX, ISUM, YSUM, FSUM), each to a file with the
// fixed-metrics print device, on generated family files of 3,000 and of 32,767 persons (families,
// events, places, notes and addresses). The work files are built outside the timing: the ancestors
// of a person of the last generation and the descendants and relatives of person 1, every
// generation there is. Beside each figure, in the same run, one plain read of every person of the
// family file through the store.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexState.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/SampleReport.h"
#include "reports/ListProgram.h"
#include "reports/RegisterProgram.h"
#include "reports/RelationshipReportData.h"
#include "reports/RelationshipReportProgram.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"
#include "support/FixedPrintDevice.h"
#include "support/GeneratedFamilyFile.h"
#include "support/ReportTiming.h"
#include "support/SequentialRead.h"

namespace {

using namespace jqv;

constexpr int kSmallFile = 3000;
constexpr int kGenerationsUp = 15;    // the ancestors of a person of the last generation
constexpr int kGenerationsDown = 40;  // every descendant of person 1

// The questions of the run: generations order, then the format; the time line from 1400 to
// 2020; the replacing of a work file yes.
class Answers : public SilentUserInterface {
public:
    char Format = '1';
    char SummaryForm = '1';  // 1 detail rows, 2 the table only
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        const std::string& code = message.code;
        if (code == "RELRM013") return MessageAnswer{Format, std::string(1, Format)};
        if (code == "XXXXM044") return MessageAnswer{SummaryForm, std::string(1, SummaryForm)};
        if (code == "RELRM011") return MessageAnswer{'1', "1"};
        return MessageAnswer{'Y', "Y"};
    }
    GetDataAnswer GetTLYears(std::int16_t& byr, std::int16_t& eyr) override {
        byr = 1400;
        eyr = 2020;
        return GetDataAnswer{13, -1};
    }
    // The decade summary: every decade of the generated births, 1400 to 2019.
    GetDataAnswer GetDECADES(std::string& first, std::string& count) override {
        first = "1400";
        count = "62";
        return GetDataAnswer{13, -1};
    }
};

Answers& TheAnswers() {
    static Answers* answers = [] {
        auto owned = std::make_unique<Answers>();
        Answers* raw = owned.get();
        InstallUserInterface(std::move(owned));
        return raw;
    }();
    return *answers;
}

// The register's setup in the folder's definition file prints the lineage with child numerals,
// register numbers and given names.
void WithRegisterLineage(const std::filesystem::path& definitions) {
    std::string bytes;
    {
        std::ifstream in(definitions, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ReportDefinitionContents contents = ParseReportDefinitionFile(bytes);
    for (RdfReport& report : contents.Reports) {
        if (report.Entry.Code != "REGR") continue;
        for (const char* option : {"PLIN", "NGSC", "NGSR", "NGSN"}) {
            const std::string key = Fit(option, 4);
            std::erase_if(report.Options,
                          [&](const std::string& entry) { return entry.substr(0, 4) == key; });
            report.Options.push_back(MakeRdfOption(option, 1));
        }
    }
    const std::string rebuilt = BuildReportDefinitionFile(contents);
    std::ofstream(definitions, std::ios::binary | std::ios::trunc)
        .write(rebuilt.data(), static_cast<std::streamsize>(rebuilt.size()));
    LoadReportDefinitions("INITIAL");
}

const bench::BenchFolder& Folder(int persons) {
    return bench::ValidationFolder("textreports", persons, kSmallFile);
}

// The folder's report definitions and printer setups loaded, and the work files built.
bool Prepare(int persons) {
    static int prepared = 0;
    const bench::BenchFolder& folder = Folder(persons);
    if (!folder.Built()) return false;
    InstallPrintDevice(std::make_unique<jqv::testing::FixedPrintDevice>());
    TheAnswers();
    WithRegisterLineage(folder.AddReportDefinitions());
    if (!jqv::testing::InstallReportSetup(jqv::testing::SampleReportDefinition(),
                                          jqv::testing::SamplePrinterSetup()))
        return false;
    SharedState& s = state();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[5] = Fit("ANCESTOR.WRK", kFileNameWidth);
    s.Setups.FileNameTable[6] = Fit("DESCEND.WRK", kFileNameWidth);
    s.Setups.FileNameTable[7] = Fit("RELATIVE.WRK", kFileNameWidth);
    if (prepared != persons) {
        for (const std::int16_t kind : {1, 2, 3}) {
            RelWorkHeader& header = RelationshipWork().WorkHeader;
            header.AncestorMaxGL = kind == 2 ? 0 : kGenerationsUp;
            header.DescendantMaxGL = kind == 1 ? 0 : kGenerationsDown;
            header.Options = 0x40;
            RWRKBuild(kind, kind == 1 ? static_cast<std::int16_t>(persons) : 1);
            if (s.LastStatus != -1) return false;
        }
        prepared = persons;
    }
    return true;
}

void Report(benchmark::State& run, const char* setup, char format) {
    const int persons = static_cast<int>(run.range(0));
    if (!Prepare(persons)) return run.SkipWithError("the family or work files could not be made");
    TheAnswers().Format = format;
    SharedState& s = state();
    double seconds = 0;
    for (auto _ : run) {
        s.Programs.ReportSetupCode = setup;
        LoadReportDefinitions(setup);
        seconds +=
            bench::TimeReportToFile([] { RunRelationshipReportProgram(ProgramPhase::Print); });
    }
    bench::CountAgainstPersonRead(run, seconds, "report_ms");
    bench::CountReportFileSize(run);
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->Arg(kSmallFile)->Arg(bench::kGeneratedPersons)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Report, ARPT_fixed, "ARPT", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, ARPT_free, "ARPT", '2')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, ARPT_timeline, "ARPT", '3')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, DRPT_fixed, "DRPT", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, DRPT_free, "DRPT", '2')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, DRPT_timeline, "DRPT", '3')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, RRPT_fixed, "RRPT", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, RRPT_free, "RRPT", '2')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, RRPT_timeline, "RRPT", '3')->Apply(Arguments);

// The generation summaries in either form, the duplicate-line reports and the relationship
// table (wider than the page: on a continuous form) on the same work files.
void Summary(benchmark::State& run, const char* setup, char form) {
    TheAnswers().SummaryForm = form;
    Report(run, setup, '1');
}

BENCHMARK_CAPTURE(Summary, ASUM_detail, "ASUM", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(Summary, ASUM_table, "ASUM", '2')->Apply(Arguments);
BENCHMARK_CAPTURE(Summary, DSUM_detail, "DSUM", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(Summary, DSUM_table, "DSUM", '2')->Apply(Arguments);
BENCHMARK_CAPTURE(Summary, RSUM_detail, "RSUM", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(Summary, RSUM_table, "RSUM", '2')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, ADUP, "ADUP", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, DDUP, "DDUP", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(Report, RELS, "RELS", '1')->Apply(Arguments);

// The index listing, the indexed summary, the decade summary in either form and the family
// file summary of the list program, every person selected; the index (surname, given names,
// birth date) generated outside the timing, once for each file. Beside the family file summary,
// one sequential read of the three datasets' bytes.

bool PrepareListSummaries(int persons) {
    static std::set<int> indexed;
    if (!Prepare(persons)) return false;
    SharedState& s = state();
    s.Setups.FileNameTable[4] = Fit("BENCH.NDX", kFileNameWidth);
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    CloseFamilyFile();
    if (!indexed.contains(persons)) {
        IndexState& index = Index();
        const std::int16_t fields[] = {1 * 256 + 10, 2 * 256 + 15, 3 * 256 + 4, 4,          4,
                                       12,           12,           1,           4 * 256 + 2};
        std::copy(std::begin(fields), std::end(fields), index.IndexKeyFields.begin() + 1);
        index.IndexOptionsWord = 0;
        s.ProgramContext.HusbandSurname = 0;
        if (!GenerateIndexFile()) return false;
        indexed.insert(persons);
    }
    bench::SelectEveryPerson(count);
    return true;
}

double TimeListSummary(const char* setup) {
    state().Programs.ReportSetupCode = setup;
    LoadReportDefinitions(setup);
    return bench::TimeReportToFile([] { RunListProgram(ProgramPhase::Print); });
}

void ListSummary(benchmark::State& run, const char* setup, char form) {
    const int persons = static_cast<int>(run.range(0));
    if (!PrepareListSummaries(persons))
        return run.SkipWithError("the family file or index could not be made");
    TheAnswers().SummaryForm = form;
    double seconds = 0;
    for (auto _ : run)
        seconds += TimeListSummary(setup);
    bench::CountAgainstPersonRead(run, seconds, "report_ms");
    bench::CountReportFileSize(run);
}

// The register over the ancestor (1), descendant (2) and relative (3) work file; a relatives
// register prints both sections.
void Register(benchmark::State& run, std::int16_t kind) {
    const int persons = static_cast<int>(run.range(0));
    if (!Prepare(persons)) return run.SkipWithError("the family or work files could not be made");
    SharedState& s = state();
    double seconds = 0;
    for (auto _ : run) {
        s.Programs.ReportSetupCode = "REGR";
        s.MainWindow.RelationshipKind = kind;
        LoadReportDefinitions("REGR");
        seconds += bench::TimeReportToFile([] { RunRegisterReportProgram(ProgramPhase::Print); });
    }
    bench::CountAgainstPersonRead(run, seconds, "report_ms");
    bench::CountReportFileSize(run);
}

void FamilyFileSummary(benchmark::State& run) {
    const int persons = static_cast<int>(run.range(0));
    if (!PrepareListSummaries(persons))
        return run.SkipWithError("the family file could not be made");
    double seconds = 0;
    for (auto _ : run)
        seconds += TimeListSummary("FSUM");
    double read = 0;
    for (const int dataset : {1, 2, 3})
        read += bench::MeanSequentialReadSeconds(dataset, DatasetPath(dataset), 3);
    const double perRun = seconds / static_cast<double>(run.iterations());
    run.counters["report_ms"] = perRun * 1000;
    run.counters["dataset_read_ms"] = read * 1000;
    run.counters["ratio"] = read > 0 ? perRun / read : 0;
    bench::CountReportFileSize(run);
}

BENCHMARK_CAPTURE(ListSummary, INDX, "INDX", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(ListSummary, ISUM, "ISUM", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(ListSummary, YSUM_lines, "YSUM", '1')->Apply(Arguments);
BENCHMARK_CAPTURE(ListSummary, YSUM_table, "YSUM", '2')->Apply(Arguments);
BENCHMARK(FamilyFileSummary)->Apply(Arguments);
BENCHMARK_CAPTURE(Register, REGR_ancestors, 1)->Apply(Arguments);
BENCHMARK_CAPTURE(Register, REGR_descendants, 2)->Apply(Arguments);
BENCHMARK_CAPTURE(Register, REGR_relatives, 3)->Apply(Arguments);

}  // namespace

BENCHMARK_MAIN();
