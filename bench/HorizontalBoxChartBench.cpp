// The horizontal box chart and its summary on the node work files of the node work file
// benchmarks: the full descendant chart (dates, places, spouses, person ids) of the descendants
// of person 1 of the shared generated family file at the deepest max GL that fits, as one pass
// of wide lines and in strips of the page, every strip; the full ancestor chart of the full
// pedigree (32,767 boxes) in one pass, and its summary. Output to a report file through the
// fixed-metrics print device; the node files are built outside the timing. The baseline,
// measured in the same run, is reading every person of the family file once through the store.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "BuildPaths.h"
#include "charts/HorizontalBoxChartProgram.h"
#include "charts/NodeWorkBuilder.h"
#include "charts/NodeWorkState.h"
#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "store/FamilyFile.h"
#include "support/FixedPrintDevice.h"
#include "support/GeneratedFamilyFile.h"
#include "support/SequentialRead.h"

namespace {

using jqv::state;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The full chart, the root on top, as built; XXXXM070 answered with strips or wide lines, every
// strip printed; yes to everything else.
class Answers : public jqv::SilentUserInterface {
public:
    char WideAnswer = '2';
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        const std::string& code = message.code;
        char key = 'Y';
        if (code == "HBOXM020") key = '2';
        if (code == "HBOXM022" || code == "HBOXM023" || code == "HBOXM024") key = '1';
        if (code == "XXXXM070") key = WideAnswer;
        if (code == "HBOXM026") key = 'A';
        return jqv::MessageAnswer{key, std::string(1, key)};
    }
};

Answers& TheAnswers() {
    static Answers* answers = [] {
        auto owned = std::make_unique<Answers>();
        Answers* raw = owned.get();
        jqv::InstallUserInterface(std::move(owned));
        return raw;
    }();
    return *answers;
}

const jqv::bench::BenchFolder& FullPedigreeFolder() {
    static jqv::bench::BenchFolder folder("hboxpedigree", jqv::bench::FullPedigreeFamilyFile());
    folder.Use();
    return folder;
}

const jqv::bench::BenchFolder& DescendantFolder() {
    static jqv::bench::BenchFolder folder("hboxdescend", jqv::bench::GeneratedFamilyFile());
    folder.Use();
    return folder;
}

bool Complete() {
    const jqv::NodeFileHeader& header = jqv::NodeWork().NodeHeader;
    return header.Status == jqv::kNodeFileComplete && header.AlignmentState() != jqv::kNotAligned;
}

bool Build(jqv::NodeChartType chart, std::int16_t maxGL) {
    jqv::NodeBuildChoices choices;
    choices.ChartType = chart;
    choices.BaseId = 1;
    choices.MaxGL = maxGL;
    choices.Alignment = jqv::kAlignBetween;
    choices.Changed = jqv::kIdChanged;
    jqv::BuildNodeWorkFile(choices);
    return Complete();
}

// The folder's definitions and printer setups loaded and its node file built once.
bool Prepare(const jqv::bench::BenchFolder& folder, jqv::NodeChartType chart) {
    if (!folder.Built()) return false;
    jqv::InstallPrintDevice(std::make_unique<jqv::testing::FixedPrintDevice>());
    TheAnswers();
    folder.AddReportDefinitions();
    fs::copy_file(fs::path(JQV_RUNTIME_DIR) / "JQVPRINT.PDF", fs::current_path() / "JQVPRINT.PDF",
                  fs::copy_options::overwrite_existing);
    jqv::ReadReportsSection();
    jqv::LoadStartupPrinterSetups();
    jqv::LoadReportDefinitions("INITIAL");
    jqv::SetMeasuringSamples();
    jqv::FamilySetupState& setups = state().Setups;
    setups.WorkFilePath.clear();
    setups.FileNameTable[8] = jqv::Fit("NODE.WRK", 12);
    static int built = 0;
    const int which = static_cast<int>(chart);
    if (built == which && Complete()) return true;
    if (chart == jqv::NodeChartType::Ancestor) {
        if (!Build(chart, jqv::kDefaultMaxGL)) return false;
    } else {
        // The deepest max GL whose tree fits the node numbering, by halving.
        std::int16_t low = 0;
        std::int16_t high = jqv::kDefaultMaxGL;
        if (Build(chart, high)) {
            low = high;
        } else {
            while (high - low > 1) {
                const auto middle = static_cast<std::int16_t>((low + high) / 2);
                (Build(chart, middle) ? low : high) = middle;
            }
        }
        if (!Build(chart, low)) return false;
    }
    built = which;
    return true;
}

void Chart(benchmark::State& run, jqv::NodeChartType chart, const char* setup, char wide) {
    const jqv::bench::BenchFolder& folder =
        chart == jqv::NodeChartType::Ancestor ? FullPedigreeFolder() : DescendantFolder();
    if (!Prepare(folder, chart)) return run.SkipWithError("the node work file could not be made");
    TheAnswers().WideAnswer = wide;
    jqv::SharedState& s = state();
    double seconds = 0;
    for (auto _ : run) {
        s.Programs.ReportSetupCode = setup;
        s.Programs.NodeFileType = static_cast<std::int16_t>(chart);
        s.ReportOutput.OutputDestination = jqv::kFileDestination;
        s.ReportOutput.OutputFileName = jqv::Fit("REPORT.TXT", 14);
        const Clock::time_point start = Clock::now();
        jqv::RunHorizontalBoxChartProgram(jqv::ProgramPhase::Print);
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double perRun = seconds / static_cast<double>(run.iterations());
    const double read = jqv::bench::MeanPersonReadSeconds(1);
    const jqv::NodeFileHeader& header = jqv::NodeWork().NodeHeader;
    run.counters["nodes"] = header.NodeCount + 1;
    run.counters["hi_half_column"] = header.HiHalfColumn;
    run.counters["chart_ms"] = perRun * 1000;
    run.counters["times_person_reads"] = read > 0 ? perRun / read : 0;
    std::error_code error;
    run.counters["report_mb"] =
        static_cast<double>(fs::file_size("REPORT.TXT", error)) / (1024.0 * 1024.0);
}

BENCHMARK_CAPTURE(Chart, DescendantOnePassWide, jqv::NodeChartType::Descendant, "DHBX", '2')
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, DescendantEveryStrip, jqv::NodeChartType::Descendant, "DHBX", '1')
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, AncestorOnePassWide, jqv::NodeChartType::Ancestor, "AHBX", '2')
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, AncestorSummary, jqv::NodeChartType::Ancestor, "HSUM", '2')
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
