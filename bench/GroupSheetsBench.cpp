// The family group sheets: the fixed (FXGR) and free (FFGR) forms of every person in continuous
// mode, and 100 blank forms (BLGR), each to a file with the fixed-metrics print device, on
// generated family files of 3,000 and of 32,767 persons (families, events, places, notes,
// addresses and records). Then the run as a person makes it on the full file: the persons of
// the descendant work file of person 1 selected, the shipped report and printer setups, id
// order, a sheet per page, every per-person question answered with Enter. Beside each figure, in
// the same run, one plain read of every person of the family file through the store and one
// plain write of the bytes the run wrote.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/DateFormats.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/PrintDevice.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/BaseSet.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkFileAccess.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageGeometry.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportsSection.h"
#include "reportkit/SampleReport.h"
#include "reportkit/StartupPrinterSetups.h"
#include "reports/GroupSheetProgram.h"
#include "store/FamilyFile.h"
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

// The questions of the run as a person answers them: the form may print wider than the page,
// id order, a sheet per page, and Enter for the rest (start with the first person, print each
// sheet, no report references); a work file there already is replaced.
class EnterAnswers : public SilentUserInterface {
public:
    MessageAnswer AskQuestion(const ShownMessage& message) override {
        const std::string& code = message.code;
        if (code == "XXXXM009" || code == "XXXXM002") return MessageAnswer{'Y', "Y"};
        if (code == "GRPRM006" || code == "GRPRM008") return MessageAnswer{'1', "1"};
        return MessageAnswer{kEnter, "\r"};
    }

private:
    static constexpr std::int16_t kEnter = 13;
};

const bench::BenchFolder& Folder(int persons) {
    return bench::ValidationFolder("groupsheets", persons, kSmallFile);
}

bool Prepare(int persons) {
    const bench::BenchFolder& folder = Folder(persons);
    if (!folder.Built()) return false;
    InstallPrintDevice(std::make_unique<jqv::testing::FixedPrintDevice>());
    InstallUserInterface(std::make_unique<Answers>());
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
        seconds += bench::TimeReportToFile([] { RunGroupReportProgram(ProgramPhase::Print); });
    }
    bench::CountAgainstPersonRead(run, seconds, "report_ms");
    bench::CountReportFileSize(run);
    bench::CountAgainstPlainWrite(run, seconds);
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->Arg(kSmallFile)->Arg(bench::kGeneratedPersons)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Sheets, FXGR_continuous, "FXGR")->Apply(Arguments);
BENCHMARK_CAPTURE(Sheets, FFGR_continuous, "FFGR")->Apply(Arguments);
BENCHMARK_CAPTURE(Sheets, BLGR_100_forms, "BLGR")->Apply(Arguments);

// The shipped setups as start-up loads them: the report definitions, the printer setups with the
// default one current, the measuring samples and the date formats.
bool InstallShippedSetups(const bench::BenchFolder& folder) {
    folder.AddReportDefinitions();
    folder.AddPrinterDefinitions();
    ReadReportsSection();
    if (state().LastStatus != -1) return false;
    LoadStartupPrinterSetups();
    LoadReportDefinitions("INITIAL");
    if (state().LastStatus != -1) return false;
    SetMeasuringSamples();
    InitDateFormats(0, 0);
    return true;
}

// The descendant work file of person 1 built as the relationship window builds it (Family
// order, every generation), and its persons selected. False when nothing was selected.
bool SelectDescendantsOfTheRoot() {
    SharedState& s = state();
    s.Setups.WorkFilePath.clear();
    s.Setups.FileNameTable[6] = Fit("DESCEND.WRK", kFileNameWidth);
    InstallRelationshipWorkFileAccess();
    RegisterCommand(kBuildWorkFileCommand, [](std::int16_t kind) {
        RelationshipWorkState& work = RelationshipWork();
        work.WorkHeader.AncestorMaxGL = 0;
        work.WorkHeader.DescendantMaxGL = 99;
        work.WorkHeader.Options = EncodeRelWorkOptions({.Order = kOrderFamily});
        RWRKBuild(kind, 1);
        work.WorkFileValid = state().LastStatus == -1 ? -1 : 0;
        work.CurrentAncestorRecord.PersonId = 1;
    });
    // The stamp the work file is checked against.
    OpenFamilyFile(Quietly(FamilyFileMode::Read));
    CloseFamilyFile();
    std::int16_t kind = 2;
    BuildBaseSet(kind);
    return s.Selection.SelectedCount > 0;
}

void SheetsOfDescendants(benchmark::State& run, const char* setup) {
    const bench::BenchFolder& folder = Folder(bench::kGeneratedPersons);
    if (!folder.Built()) return run.SkipWithError("the family file could not be made");
    InstallPrintDevice(std::make_unique<jqv::testing::FixedPrintDevice>());
    InstallUserInterface(std::make_unique<EnterAnswers>());
    if (!InstallShippedSetups(folder)) return run.SkipWithError("the setups could not be loaded");
    if (!SelectDescendantsOfTheRoot()) return run.SkipWithError("the work file selected nobody");
    SharedState& s = state();
    const SelectionState selection = s.Selection;
    double seconds = 0;
    for (auto _ : run) {
        s.Selection = selection;
        s.Programs.ReportSetupCode = setup;
        LoadReportDefinitions(setup);
        seconds += bench::TimeReportToFile([] { RunGroupReportProgram(ProgramPhase::Print); });
    }
    bench::CountAgainstPersonRead(run, seconds, "report_ms");
    bench::CountReportFileSize(run);
    bench::CountAgainstPlainWrite(run, seconds);
}

BENCHMARK_CAPTURE(SheetsOfDescendants, FXGR_page_mode, "FXGR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SheetsOfDescendants, FFGR_page_mode, "FFGR")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
