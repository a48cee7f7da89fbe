// The list of every person (LIST) in detail columns, free form and LifeLine form, in index order
// and in ID order, each to a file with the fixed-metrics print device, on generated family files
// of 3,000 and of 32,767 persons (families, events, places, notes and addresses). The index
// (surname, given names, birth date) is generated outside the timing. Beside each figure, in the
// same run, one plain read of every person of the family file through the store.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/SampleReport.h"
#include "reports/ListProgram.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"
#include "support/FixedPrintDevice.h"
#include "support/GeneratedFamilyFile.h"
#include "support/ReportTiming.h"

namespace {

using namespace jqv;

constexpr int kSmallFile = 3000;

// The list's form and order; the LifeLine from 1400 to 2020; every other question yes.
class Answers : public SilentUserInterface {
public:
    char Form = '1';
    char Order = '1';
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        char key = 'Y';
        if (message.code == "LISTM007") key = Form;
        if (message.code == "LISTM008") key = Order;
        return MessageAnswer{key, std::string(1, key)};
    }
    GetDataAnswer GetTLYears(std::int16_t& byr, std::int16_t& eyr) override {
        byr = 1400;
        eyr = 2020;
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

const bench::BenchFolder& Folder(int persons) {
    return bench::ValidationFolder("listreport", persons, kSmallFile);
}

// Surname 10, given names 15 and birth date, ascending, then the ID.
void UseIndexDefinition() {
    IndexState& index = Index();
    const std::int16_t fields[] = {1 * 256 + 10, 2 * 256 + 15, 3 * 256 + 4, 4,          4,
                                   12,           12,           1,           4 * 256 + 2};
    std::copy(std::begin(fields), std::end(fields), index.IndexKeyFields.begin() + 1);
    index.IndexOptionsWord = 0;
    state().ProgramContext.HusbandSurname = 0;
}

// The folder's definitions loaded, the index generated once, and every person selected.
bool Prepare(int persons) {
    static int indexed = 0;
    const bench::BenchFolder& folder = Folder(persons);
    if (!folder.Built()) return false;
    InstallPrintDevice(std::make_unique<jqv::testing::FixedPrintDevice>());
    TheAnswers();
    folder.AddReportDefinitions();
    if (!jqv::testing::InstallReportSetup(jqv::testing::SampleReportDefinition(),
                                          jqv::testing::SamplePrinterSetup()))
        return false;
    SharedState& s = state();
    s.Setups.FileNameTable[4] = Fit("BENCH.NDX", kFileNameWidth);
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return false;
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    CloseFamilyFile();
    if (indexed != persons) {
        UseIndexDefinition();
        if (!GenerateIndexFile()) return false;
        indexed = persons;
    }
    bench::SelectEveryPerson(count);
    return true;
}

void List(benchmark::State& run, char form, char order) {
    const int persons = static_cast<int>(run.range(0));
    if (!Prepare(persons)) return run.SkipWithError("the family file or index could not be made");
    TheAnswers().Form = form;
    TheAnswers().Order = order;
    SharedState& s = state();
    double seconds = 0;
    for (auto _ : run) {
        s.Programs.ReportSetupCode = "LIST";
        LoadReportDefinitions("LIST");
        seconds += bench::TimeReportToFile([] { RunListProgram(ProgramPhase::Print); });
    }
    bench::CountAgainstPersonRead(run, seconds, "report_ms");
    bench::CountReportFileSize(run);
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->Arg(kSmallFile)->Arg(bench::kGeneratedPersons)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(List, detail_index, '1', '1')->Apply(Arguments);
BENCHMARK_CAPTURE(List, detail_id, '1', '2')->Apply(Arguments);
BENCHMARK_CAPTURE(List, free_index, '2', '1')->Apply(Arguments);
BENCHMARK_CAPTURE(List, free_id, '2', '2')->Apply(Arguments);
BENCHMARK_CAPTURE(List, lifeline_index, '3', '1')->Apply(Arguments);
BENCHMARK_CAPTURE(List, lifeline_id, '3', '2')->Apply(Arguments);

}  // namespace

BENCHMARK_MAIN();
