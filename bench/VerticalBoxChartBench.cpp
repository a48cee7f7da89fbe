// The vertical box charts (DVBX, AVBX) to one wide-text report file with the fixed-metrics print
// device: the descendants of person 1 of the generated family file, every generation, with
// dates, places and every spouse; the ancestors of person 1 of the pedigree file (32,767 boxes).
// Beside each figure, in the same run, one plain read of every person of the family file
// through the store.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "BuildPaths.h"
#include "charts/VerticalBoxChartProgram.h"
#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/StartupPrinterSetups.h"
#include "support/FixedPrintDevice.h"
#include "support/GeneratedFamilyFile.h"
#include "support/ReportTiming.h"

namespace {

using namespace jqv;

constexpr char kTopLeft = '\xDA';
// The line symbols of code page 437, so that each box's top-left corner counts it.
const std::string kLineSymbols = "\xDA\xC4\xBF\xB3\xB4\xC3\xC4\xC0\xC2\xD9\xC5 ";

// A full chart, one wide text, every further question yes; the base person 1.
class Answers : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        if (message.code == "VBOXM002" || message.code == "XXXXM070") return {'2', "2"};
        return MessageAnswer{'Y', "Y"};
    }
    GetDataAnswer GetBRID(std::int16_t& x, const std::string&) override {
        x = 1;
        return {13, -1};
    }
};

const bench::BenchFolder& Folder(bool pedigree) {
    if (pedigree) {
        static bench::BenchFolder tree("vbox-pedigree", bench::PedigreeFamilyFile());
        tree.Use();
        return tree;
    }
    static bench::BenchFolder generated("vbox-generated", bench::GeneratedFamilyFile());
    generated.Use();
    return generated;
}

void SetOptions(std::string_view setup) {
    LoadReportDefinitions(setup);
    for (std::string& entry : Reports().OptionStrings.Texts) {
        if (entry.size() < 4) continue;
        const std::string code = OptionEntryCode(entry);
        if (code == "MXDL" || code == "MXAL") SetOptionEntryValue(entry, 99);
        if (code == "MARY") SetOptionEntryValue(entry, 4);
        if (code == "DATE" || code == "PLAC") SetOptionEntryValue(entry, 1);
    }
}

bool Prepare(bool pedigree) {
    const bench::BenchFolder& folder = Folder(pedigree);
    if (!folder.Built()) return false;
    static bool ui = [] {
        InstallUserInterface(std::make_unique<Answers>());
        InstallPrintDevice(std::make_unique<jqv::testing::FixedPrintDevice>());
        return true;
    }();
    (void)ui;
    folder.AddReportDefinitions();
    std::filesystem::copy_file(std::filesystem::path(JQV_RUNTIME_DIR) / "JQVPRINT.PDF",
                               folder.Path() / "JQVPRINT.PDF",
                               std::filesystem::copy_options::overwrite_existing);
    ReadReportsSection();
    LoadStartupPrinterSetups();
    LoadReportDefinitions("INITIAL");
    SetMeasuringSamples();
    SetOptions("DVBX");
    SetOptions("AVBX");
    Reports().CurrentPrinterSetup.LineSymbols = kLineSymbols;
    return true;
}

void Chart(benchmark::State& run, const char* setup, std::int16_t kind, bool pedigree) {
    if (!Prepare(pedigree)) return run.SkipWithError("the family file could not be made");
    SharedState& s = state();
    double seconds = 0;
    for (auto _ : run) {
        s.Programs.ReportSetupCode = setup;
        s.MainWindow.RelationshipKind = kind;
        seconds += bench::TimeReportToFile([] { RunVerticalBoxChartProgram(ProgramPhase::Print); });
    }
    bench::CountAgainstPersonRead(run, seconds, "chart_ms");
    std::ifstream in("REPORT.TXT", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    run.counters["rows"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
    run.counters["boxes"] = static_cast<double>(std::count(text.begin(), text.end(), kTopLeft));
    run.counters["bytes"] = static_cast<double>(text.size());
}

BENCHMARK_CAPTURE(Chart, DVBX_generated, "DVBX", 2, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Chart, AVBX_pedigree, "AVBX", 1, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
