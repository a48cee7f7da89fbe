// The ancestor chart program on the full pedigree of 32,767 persons (15 generations above and
// including person 1) and its ancestor work file: every filled chart in the short layout (4,369
// charts: the base, then each person of generations 4, 8 and 12), and the map in three lines a
// person with dates and places, each into the report file through the fixed-metrics device. The
// baseline, measured in the same run, is reading every person of the family file once through
// the store.

#include <benchmark/benchmark.h>

#include <memory>

#include "charts/AncestorChartProgram.h"
#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "reportkit/SampleReport.h"
#include "store/FamilyFile.h"
#include "support/FixedPrintDevice.h"
#include "support/GeneratedFamilyFile.h"
#include "support/ReportTiming.h"

namespace {

using namespace jqv;

// Filled charts in the short layout, yes to the width, all charts; yes to everything else.
class Answers : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        if (message.code.empty()) return {'2', "2"};
        if (message.code == "ACHTM003") return {'2', "2"};
        if (message.code == "ACHTM006" || message.code == "XXXXM007") return {'A', "A"};
        return {'Y', "Y"};
    }
};

bool Prepare() {
    static bool prepared = false;
    static bench::BenchFolder folder("ancestorchart", bench::FullPedigreeFamilyFile());
    folder.Use();
    if (!folder.Built()) return false;
    InstallPrintDevice(std::make_unique<jqv::testing::FixedPrintDevice>());
    InstallUserInterface(std::make_unique<Answers>());
    folder.AddReportDefinitions();
    if (!jqv::testing::InstallReportSetup(jqv::testing::SampleReportDefinition(),
                                          jqv::testing::SamplePrinterSetup()))
        return false;
    SharedState& s = state();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[5] = Fit("ANCESTOR.WRK", kFileNameWidth);
    if (!prepared) {
        RelWorkHeader& header = RelationshipWork().WorkHeader;
        header.AncestorMaxGL = 20;
        header.DescendantMaxGL = 0;
        header.Options = 0x40;
        RWRKBuild(1, 1);
        if (s.LastStatus != -1) return false;
        prepared = true;
    }
    return true;
}

void SetOption(std::string_view option, std::int16_t value) {
    for (std::string& entry : Reports().OptionStrings.Texts)
        if (entry.size() >= 4 && OptionEntryCode(entry) == option)
            SetOptionEntryValue(entry, value);
}

void Chart(benchmark::State& run, const char* setup) {
    if (!Prepare()) return run.SkipWithError("the family or work file could not be made");
    SharedState& s = state();
    double seconds = 0;
    for (auto _ : run) {
        s.Programs.ReportSetupCode = setup;
        LoadReportDefinitions(setup);
        if (std::string_view(setup) == "AMAP") SetOption("NDLN", 3);
        seconds += bench::TimeReportToFile([] { RunAncestorChartProgram(ProgramPhase::Print); });
    }
    bench::CountAgainstPersonRead(run, seconds, "run_ms");
    bench::CountReportFileSize(run);
}

}  // namespace

BENCHMARK_CAPTURE(Chart, filled_short_all, "ACHT")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, map_three_lines, "AMAP")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
