// Building and aligning node work files of the box charts on the largest family files: the
// descendant tree of person 1 of the shared generated family file, at the deepest max GL whose
// tree fits the 16-bit node numbers (found once), and the ancestor tree of person 1 of a full
// pedigree of 32,767 persons (32,767 nodes, hi half-column 32,767), each built and aligned
// "between"; and each file realigned only, as the answer "2" to the realign offer does. The
// baseline, measured in the same run, is reading every person of the family file once through
// the store.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <set>

#include "charts/NodeWorkBuilder.h"
#include "charts/NodeWorkState.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "store/FamilyFile.h"
#include "support/GeneratedFamilyFile.h"
#include "support/SequentialRead.h"

namespace {

using jqv::state;
using Clock = std::chrono::steady_clock;

// Yes to replacing the file of the previous iteration, and the realign offer answered as asked.
class Answers : public jqv::SilentUserInterface {
public:
    explicit Answers(char offer) : offer_(offer) {}
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        const char key = message.code == "HBOXM004" ? offer_ : 'Y';
        return jqv::MessageAnswer{key, std::string(1, key)};
    }

private:
    char offer_;
};

const jqv::bench::BenchFolder& FullPedigreeFolder() {
    static jqv::bench::BenchFolder folder("fullpedigree", jqv::bench::FullPedigreeFamilyFile());
    folder.Use();
    return folder;
}

void UseNodeFile(const jqv::bench::BenchFolder& folder, char offer) {
    // Each folder gets the report definitions once.
    static std::set<const jqv::bench::BenchFolder*> withDefinitions;
    if (withDefinitions.insert(&folder).second) folder.AddReportDefinitions();
    jqv::ReadReportsSection();
    jqv::LoadReportDefinitions("INITIAL");
    jqv::InstallUserInterface(std::make_unique<Answers>(offer));
    jqv::FamilySetupState& setups = state().Setups;
    setups.WorkFilePath.clear();
    setups.FileNameTable[8] = jqv::Fit("NODE.WRK", 12);
    jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
    jqv::CloseFamilyFile();
}

jqv::NodeBuildChoices Choices(jqv::NodeChartType chart, std::int16_t maxGL, bool rebuild) {
    jqv::NodeBuildChoices choices;
    choices.ChartType = chart;
    choices.BaseId = 1;
    choices.MaxGL = maxGL;
    choices.Alignment = jqv::kAlignBetween;
    choices.Changed = rebuild ? jqv::kIdChanged : 0;
    return choices;
}

bool Complete() {
    const jqv::NodeFileHeader& header = jqv::NodeWork().NodeHeader;
    return header.Status == jqv::kNodeFileComplete && header.AlignmentState() != jqv::kNotAligned;
}

// The deepest max GL at which the descendants of person 1 fit the node numbering.
std::int16_t DeepestDescendantMaxGL() {
    static std::int16_t deepest = -1;
    if (deepest >= 0) return deepest;
    const auto fits = [](std::int16_t g) {
        jqv::NodeBuildChoices choices = Choices(jqv::NodeChartType::Descendant, g, true);
        jqv::BuildNodeWorkFile(choices);
        return Complete();
    };
    // Halving between a max GL that fits and one that does not.
    std::int16_t low = 0;
    std::int16_t high = jqv::kDefaultMaxGL;
    if (fits(high)) {
        low = high;
    } else {
        while (high - low > 1) {
            const auto middle = static_cast<std::int16_t>((low + high) / 2);
            (fits(middle) ? low : high) = middle;
        }
    }
    deepest = low;
    return deepest;
}

void Run(benchmark::State& run, jqv::NodeChartType chart, std::int16_t maxGL, bool rebuild) {
    const double baseline = jqv::bench::MeanPersonReadSeconds(1);
    // A complete file to realign.
    if (!rebuild) {
        jqv::NodeBuildChoices first = Choices(chart, maxGL, true);
        jqv::BuildNodeWorkFile(first);
    }
    double total = 0;
    for (auto _ : run) {
        jqv::NodeBuildChoices choices = Choices(chart, maxGL, rebuild);
        const auto start = Clock::now();
        jqv::BuildNodeWorkFile(choices);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        if (!Complete()) return run.SkipWithError("the build or the pass did not finish");
    }
    const jqv::NodeFileHeader& header = jqv::NodeWork().NodeHeader;
    run.counters["max_gl"] = header.MaxGL;
    run.counters["nodes"] = header.NodeCount + 1;
    run.counters["hi_half_column"] = header.HiHalfColumn;
    run.counters["times_person_reads"] = total / static_cast<double>(run.iterations()) / baseline;
}

void DescendantTreeOfTheGeneratedFile(benchmark::State& run) {
    if (!jqv::bench::GeneratedFolder().Built())
        return run.SkipWithError("the family file could not be built");
    UseNodeFile(jqv::bench::GeneratedFolder(), '1');
    Run(run, jqv::NodeChartType::Descendant, DeepestDescendantMaxGL(), true);
}
BENCHMARK(DescendantTreeOfTheGeneratedFile)->Unit(benchmark::kMillisecond);

void RealignDescendantTree(benchmark::State& run) {
    if (!jqv::bench::GeneratedFolder().Built())
        return run.SkipWithError("the family file could not be built");
    UseNodeFile(jqv::bench::GeneratedFolder(), '2');
    Run(run, jqv::NodeChartType::Descendant, DeepestDescendantMaxGL(), false);
}
BENCHMARK(RealignDescendantTree)->Unit(benchmark::kMillisecond);

void AncestorTreeOfTheFullPedigree(benchmark::State& run) {
    if (!FullPedigreeFolder().Built())
        return run.SkipWithError("the family file could not be built");
    UseNodeFile(FullPedigreeFolder(), '1');
    Run(run, jqv::NodeChartType::Ancestor, jqv::kDefaultMaxGL, true);
}
BENCHMARK(AncestorTreeOfTheFullPedigree)->Unit(benchmark::kMillisecond);

void RealignAncestorTree(benchmark::State& run) {
    if (!FullPedigreeFolder().Built())
        return run.SkipWithError("the family file could not be built");
    UseNodeFile(FullPedigreeFolder(), '2');
    Run(run, jqv::NodeChartType::Ancestor, jqv::kDefaultMaxGL, false);
}
BENCHMARK(RealignAncestorTree)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
