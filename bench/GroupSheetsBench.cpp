// The family group sheets: the fixed (FXGR) and free (FFGR) forms of every person in continuous
// mode, and 100 blank forms (BLGR), each to a file with the fixed-metrics print device, on
// generated family files of 3,000 and of 32,767 persons (families, events, places, notes,
// addresses and records). Beside each figure, in the same run, one plain read of every person of
// the family file through the store.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/SampleReport.h"
#include "reports/GroupSheetProgram.h"
#include "support/FixedPrintDevice.h"
#include "support/GeneratedFamilyFile.h"
#include "support/ReportTiming.h"

namespace {

using namespace jqv;

constexpr int kSmallFile = 3000;

// The questions of the run: the form may print wider than the page, id order, continuous mode,
// 100 blank forms with short addresses.
class Answers : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        const std::string& code = message.code;
        if (code == "GRPRM003") return MessageAnswer{'1', "100"};
        if (code == "GRPRM004" || code == "GRPRM006") return MessageAnswer{'1', "1"};
        if (code == "GRPRM008") return MessageAnswer{'2', "2"};
        return MessageAnswer{'Y', "Y"};
    }
};

void InstallAnswers() {
    static const bool installed = [] {
        InstallUserInterface(std::make_unique<Answers>());
        return true;
    }();
    (void)installed;
}

const bench::BenchFolder& Folder(int persons) {
    return bench::ValidationFolder("groupsheets", persons, kSmallFile);
}

bool Prepare(int persons) {
    const bench::BenchFolder& folder = Folder(persons);
    if (!folder.Built()) return false;
    InstallPrintDevice(std::make_unique<jqv::testing::FixedPrintDevice>());
    InstallAnswers();
    folder.AddReportDefinitions();
    return jqv::testing::InstallReportSetup(jqv::testing::SampleReportDefinition(),
                                            jqv::testing::SamplePrinterSetup());
}

// Every person selected.
void SelectAll(int persons) {
    SelectionState& selection = state().Selection;
    selection.SelectionFlags.assign(static_cast<std::size_t>(persons) + 1, 1);
    selection.SelectionFlags[0] = 0;
    selection.SelectedCount = persons;
}

void Sheets(benchmark::State& run, const char* setup) {
    const int persons = static_cast<int>(run.range(0));
    if (!Prepare(persons)) return run.SkipWithError("the family file could not be made");
    SharedState& s = state();
    double seconds = 0;
    for (auto _ : run) {
        SelectAll(persons);
        s.Programs.ReportSetupCode = setup;
        LoadReportDefinitions(setup);
        seconds += bench::TimeReportToFile([] { RunGroupReportProgram("PRINT"); });
    }
    bench::CountAgainstPersonRead(run, seconds, "report_ms");
    bench::CountReportFileSize(run);
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->Arg(kSmallFile)->Arg(bench::kGeneratedPersons)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Sheets, FXGR_continuous, "FXGR")->Apply(Arguments);
BENCHMARK_CAPTURE(Sheets, FFGR_continuous, "FFGR")->Apply(Arguments);
BENCHMARK_CAPTURE(Sheets, BLGR_100_forms, "BLGR")->Apply(Arguments);

}  // namespace

BENCHMARK_MAIN();
