// Building and walking relationship work files on the largest family files: the ancestor file
// of person 1 in a 15-generation pedigree of 32,767 persons, the descendant file (Family order)
// of person 1 in the shared generated family file, and the walk of that file with "BASE" and
// "WRKREC". The baseline, measured in the same run, is reading every person of the family file
// once through the store, which every build has to do.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/SharedState.h"
#include "platform/UserInterface.h"
#include "relations/RelationshipWorkBuilder.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "store/FamilyFile.h"
#include "support/GeneratedFamilyFile.h"
#include "support/SequentialRead.h"

namespace {

using jqv::state;
using Clock = std::chrono::steady_clock;

// Replacing the file of the previous iteration is answered yes.
class AnswersYes : public jqv::SilentUserInterface {
public:
    // The message is not looked at, so whatever is asked gets 'Y' and a build never waits for
    // input.
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage&) override {
        return jqv::MessageAnswer{'Y', "Y"};
    }
};

// The folder object is made on the first call and kept until the program ends, but Use() runs on
// each call. The library may enter a benchmark function several times while it settles the
// iteration count, and another folder may have been in use in between.
const jqv::bench::BenchFolder& PedigreeFolder() {
    static jqv::bench::BenchFolder folder("pedigree", jqv::bench::PedigreeFamilyFile());
    folder.Use();
    return folder;
}

// Must run before a work file is built or opened. It only assigns values and replaces the
// installed interface, so repeating it for each entry of a benchmark function does no harm.
void UseWorkFiles() {
    jqv::InstallUserInterface(std::make_unique<AnswersYes>());
    jqv::FamilySetupState& setups = state().Setups;
    setups.WorkFilePath.clear();
    setups.FileNameTable[5] = "ANCESTOR.WRK";
    // The trailing space brings the name to 12 characters, the length of "ANCESTOR.WRK".
    setups.FileNameTable[6] = "DESCEND.WRK ";
    // The stamp the work files are checked against.
    jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
    jqv::CloseFamilyFile();
}

// Builds the file of person 1 once per iteration; kind is 1 for ancestors and 2 for descendants.
// RWRKBuild takes only the kind and the person, so the limits and the order reach it through the
// shared work header.
void Build(benchmark::State& run, std::int16_t kind, std::int16_t ancestorMaxGL,
           std::int16_t descendantMaxGL) {
    UseWorkFiles();
    // Taken before the loop, so the reads count neither in the library's time nor in total.
    const double baseline = jqv::bench::MeanPersonReadSeconds(1);
    double total = 0;
    for (auto _ : run) {
        jqv::RelWorkHeader& header = jqv::RelationshipWork().WorkHeader;
        // The header is shared state that also carries the record count, so the settings are
        // written again before each build instead of relying on what the previous one left.
        header.AncestorMaxGL = ancestorMaxGL;
        header.DescendantMaxGL = descendantMaxGL;
        header.Options = jqv::EncodeRelWorkOptions({.Order = jqv::kOrderFamily});
        const auto start = Clock::now();
        jqv::RWRKBuild(kind, 1);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        // A LastStatus of -1 means success. Leaving the loop early is allowed here because
        // SkipWithError has been called first.
        if (state().LastStatus != -1) return run.SkipWithError("the build failed");
    }
    const double records = static_cast<double>(jqv::RelationshipWork().WorkHeader.RecordCount);
    run.counters["records"] = records;
    // Each iteration builds the same file, so the last record count times the iterations is the
    // total. The library divides a rate by CPU time by default, while the ratio below uses the
    // steady clock.
    run.counters["records_per_second"] = benchmark::Counter(
        records * static_cast<double>(run.iterations()), benchmark::Counter::kIsRate);
    // Mean build time over the baseline: 6 s for 3 builds is 2 s each, and with a baseline of 0.5
    // s the counter shows 4.
    run.counters["times_person_reads"] = total / static_cast<double>(run.iterations()) / baseline;
}

void AncestorFileOfAPedigree(benchmark::State& run) {
    if (!PedigreeFolder().Built()) return run.SkipWithError("the family file could not be built");
    Build(run, 1, 53, 0);
}
BENCHMARK(AncestorFileOfAPedigree)->Unit(benchmark::kMillisecond);

void DescendantFileInFamilyOrder(benchmark::State& run) {
    if (!jqv::bench::GeneratedFolder().Built())
        return run.SkipWithError("the family file could not be built");
    Build(run, 2, 0, 99);
}
BENCHMARK(DescendantFileInFamilyOrder)->Unit(benchmark::kMillisecond);

void WalkTheDescendantFile(benchmark::State& run) {
    if (!jqv::bench::GeneratedFolder().Built())
        return run.SkipWithError("the family file could not be built");
    UseWorkFiles();
    jqv::RelWorkHeader& header = jqv::RelationshipWork().WorkHeader;
    header.AncestorMaxGL = 0;
    header.DescendantMaxGL = 99;
    header.Options = jqv::EncodeRelWorkOptions({.Order = jqv::kOrderFamily});
    // Built once, outside the loop, so that the iterations time only the walk of a finished file.
    jqv::RWRKBuild(2, 1);
    if (state().LastStatus != -1) return run.SkipWithError("the build failed");
    const double baseline = jqv::bench::MeanPersonReadSeconds(1);
    std::int64_t records = 0;
    double total = 0;
    for (auto _ : run) {
        const auto start = Clock::now();
        // The reader reports through kind: 0 ends the walk and 9 means failure. It therefore has
        // to be set back to 2 before each opening.
        std::int16_t kind = 2;
        jqv::OpenRelationshipWorkFile(jqv::Quietly(jqv::WorkFileMode::Read), kind);
        std::int32_t position = 0;
        // Reset so that the count is that of one walk; the rate below multiplies it by the
        // iterations.
        records = 0;
        // Base is requested once and WorkRecord from then on. The base record is counted too, but
        // the read that ends the walk is not: a base followed by two records gives 3.
        for (jqv::ReadRelationshipWorkRecord(jqv::WorkRecordRequest::Base, kind, position);
             kind != 0 && kind != 9;
             jqv::ReadRelationshipWorkRecord(jqv::WorkRecordRequest::WorkRecord, kind, position))
            ++records;
        // Closing belongs to the timed stretch, and it comes before the check for 9 so that a
        // failed walk is closed as well.
        jqv::CloseFamilyFile();
        total += std::chrono::duration<double>(Clock::now() - start).count();
        if (kind == 9) return run.SkipWithError("the walk failed");
    }
    run.counters["records"] = static_cast<double>(records);
    run.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(records) * static_cast<double>(run.iterations()),
                           benchmark::Counter::kIsRate);
    run.counters["times_person_reads"] = total / static_cast<double>(run.iterations()) / baseline;
}
BENCHMARK(WalkTheDescendantFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
