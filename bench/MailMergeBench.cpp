// The mail-merge export of the generated family file (32,767 persons with families, places,
// notes and events) with every column and couples on, in record-number order, beside reading
// the same persons, their first family records, place records and first addresses through the
// store alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "SetupOptions.h"
#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "exchange/MailMergeExport.h"
#include "exchange/MailMergeFile.h"
#include "exchange/MailMergeState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportsSection.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/GeneratedFamilyFile.h"

namespace {

using jqv::state;

constexpr int kPersons = jqv::bench::kGeneratedPersons;

// Record-number order; Enter for everything else.
class ExportAnswers : public jqv::SilentUserInterface {
public:
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        const char key = message.code == "MLMGM004" ? '1' : '\r';
        return {static_cast<std::int16_t>(key), std::string(1, key)};
    }
};

// The generated folder with the report definitions, every column and couples on, and the
// relatives work file of person 1 for the relationship columns.
const jqv::bench::BenchFolder& Folder() {
    static const bool ready = [] {
        const std::filesystem::path rdf = jqv::bench::GeneratedFolder().AddReportDefinitions();
        jqv::testing::OptionValues options;
        for (int n = 0; n <= 11; ++n) {
            options.emplace_back((n < 10 ? "0" : "") + std::to_string(n) + "MM", n == 10 ? 2 : 1);
        }
        jqv::testing::SetSetupOptions(rdf, "MMEX", options);
        jqv::ReadReportsSection();
        jqv::SharedState& s = state();
        s.Setups.WorkFilePath.clear();
        s.Setups.FileNameTable[7] = jqv::Fit("RELATIVE.WRK", 12);
        jqv::RelationshipWork().WorkHeader.AncestorMaxGL = 53;
        jqv::RelationshipWork().WorkHeader.DescendantMaxGL = 53;
        jqv::RelationshipWork().WorkHeader.Options =
            jqv::EncodeRelWorkOptions({.Order = jqv::kOrderFamily});
        jqv::RWRKBuild(3, 1);
        return s.LastStatus == -1;
    }();
    (void)ready;
    return jqv::bench::GeneratedFolder();
}

void Prepare() {
    jqv::SharedState& s = state();
    jqv::InstallUserInterface(std::make_unique<ExportAnswers>());
    jqv::InstallLocateDialog([](std::string_view, std::string_view) {
        state().Setups.TransferFilePath.clear();
        state().Setups.FileNameTable[jqv::kMailMergeFileSlot] = jqv::Fit("BENCH.CSV", 12);
        state().LastStatus = -1;
        state().AnswerKey = 13;
    });
    s.Setups.TransferFilePath.clear();
    s.Setups.WorkFilePath.clear();
    // The work file the build wrote, whichever kind its header settles on.
    for (std::size_t slot = 5; slot <= 7; ++slot)
        s.Setups.FileNameTable[slot] = jqv::Fit("RELATIVE.WRK", 12);
    s.Selection.SelectionFlags.assign(kPersons + 1, 1);
    s.Selection.SelectionFlags[0] = 0;
    s.Selection.SelectedCount = kPersons;
}

// The store alone: every person, its first family record, its place record and its first
// address.
double ReadWithTheStore() {
    const auto start = std::chrono::steady_clock::now();
    jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
    for (std::int32_t id = 1; id <= kPersons; ++id) {
        jqv::ReadPersonOrKeep(jqv::EncodeRecordNumber(id));
        const jqv::PersonRecord person = jqv::Store().CurrentPerson;
        if (person.FirstFamily != 0) jqv::ReadMiscRecordOrKeep(person.FirstFamily);
        if (person.PlaceRecord != 0) jqv::ReadMiscRecordOrKeep(person.PlaceRecord);
        if (person.AddressHead != 0) jqv::ReadAddressRecordOrKeep(person.AddressHead);
    }
    jqv::CloseFamilyFile();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ExportTheGeneratedFamilyFile(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    Prepare();
    double total = 0;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        jqv::ExportMailMergeFile();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const std::int32_t rows = jqv::MailMerge().MailMergeCounters[0];
    if (jqv::MailMerge().MailMergeCounters[2] != kPersons)
        return run.SkipWithError(("not every person was written: " +
                                  std::to_string(jqv::MailMerge().MailMergeCounters[2]))
                                     .c_str());
    double store = 0;
    for (int i = 0; i < 5; ++i)
        store += ReadWithTheStore();
    store /= 5;
    const double mean = total / static_cast<double>(run.iterations());
    run.counters["rows"] = rows;
    run.counters["rows_per_second"] = rows / mean;
    run.counters["store_read_ms"] = store * 1000;
    run.counters["times_store_read"] = mean / store;
}
BENCHMARK(ExportTheGeneratedFamilyFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
