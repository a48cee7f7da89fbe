// The family file store on a generated family file of 32,767 persons (the most a name dataset
// holds) with families, places, notes and events: opening and reading every person, appending
// persons, and walking every child and family chain.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/GeneratedFamilyFile.h"
#include "support/SequentialRead.h"

namespace {

using jqv::RecordNumber;
using jqv::state;

// Measures the family file store at several depths: a full open, read and close, the open and
// close alone, raw channel reads, appending, and following linked records. Each benchmark first
// checks that the generated folder was built and reports an error otherwise. The reads leave their
// result in the shared store state, where the next read of the same kind replaces it, so values
// needed later are copied out first. The raw reads of the name dataset give floors to set the
// store's figures against.
constexpr int kPersons = jqv::bench::kGeneratedPersons;

const jqv::bench::BenchFolder& Folder() {
    return jqv::bench::GeneratedFolder();
}

void OpenReadEveryPersonAndClose(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    // The mean of one sequential read of the name dataset: the same statistic as the figure.
    const double sequential = jqv::bench::MeanSequentialReadSeconds(1, "BENCH.NAM", 50);
    // Seconds are also summed by hand, because the ratio to the sequential read is worked out
    // inside the benchmark.
    double total = 0;
    for (auto _ : run) {
        const auto start = std::chrono::steady_clock::now();
        jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
        // The count comes from the name header that the open has just loaded, so it can be taken
        // only after OpenFamilyFile.
        const std::int32_t count = jqv::DecodeRecordNumber(jqv::Store().NameHeader.PersonCount);
        for (std::int32_t id = 1; id <= count; ++id)
            jqv::ReadPersonOrKeep(jqv::EncodeRecordNumber(id, 1));
        jqv::CloseFamilyFile();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    run.SetItemsProcessed(run.iterations() * kPersons);
    run.counters["persons_per_second"] =
        benchmark::Counter(static_cast<double>(kPersons) * static_cast<double>(run.iterations()),
                           benchmark::Counter::kIsRate);
    // Mean seconds per pass divided by the mean sequential read: 10 passes in 0.4 s against a read
    // of 0.002 s give 0.04 / 0.002 = 20.
    run.counters["times_sequential_read"] =
        total / static_cast<double>(run.iterations()) / sequential;
}
BENCHMARK(OpenReadEveryPersonAndClose)->Unit(benchmark::kMillisecond);

// The fixed cost inside the figure above: opening and closing the three datasets.
void OpenAndCloseTheFamilyFile(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    for (auto _ : run) {
        jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
        jqv::CloseFamilyFile();
    }
}
BENCHMARK(OpenAndCloseTheFamilyFile)->Unit(benchmark::kMicrosecond);

void SequentialReadOfTheNameDataset(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    for (auto _ : run)
        benchmark::DoNotOptimize(jqv::bench::ReadWholeFile(1, "BENCH.NAM").data());
    // One 100-byte record for each person plus one for the header: 32,768 * 100 = 3,276,800 bytes
    // a pass.
    run.SetBytesProcessed(run.iterations() * (kPersons + 1) * 100);
}
BENCHMARK(SequentialReadOfTheNameDataset)->Unit(benchmark::kMillisecond);

// The floor under reading every person: the channel reads of the 100-byte records alone,
// without decoding them.
void ChannelReadOfEveryPersonRecord(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    for (auto _ : run) {
        jqv::OpenChannel(1, "BENCH.NAM", jqv::OpenMode::BinaryRead);
        // Record id starts at byte id * 100 + 1, counted from 1: person 1 at 101, after the
        // header's 100 bytes, and person 32,767 at 3,276,701. DoNotOptimize keeps the compiler
        // from dropping reads whose bytes nobody uses.
        for (std::int64_t id = 1; id <= kPersons; ++id)
            benchmark::DoNotOptimize(jqv::ReadBytes(1, id * 100 + 1, 100).data());
        jqv::CloseChannel(1);
    }
    run.counters["records_per_second"] =
        benchmark::Counter(static_cast<double>(kPersons) * static_cast<double>(run.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(ChannelReadOfEveryPersonRecord)->Unit(benchmark::kMillisecond);

void AppendEveryPerson(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    for (auto _ : run) {
        // Each pass needs an empty family file, since the previous one filled it. Rebuilding and
        // opening stay outside the measured time, while the close below is inside it.
        run.PauseTiming();
        jqv::testing::BuildFamilyFile({.Name = "APPEND"});
        jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Write));
        run.ResumeTiming();
        for (int p = 1; p <= kPersons; ++p) {
            jqv::AddPersonRecord();
            // The surname goes into the store's current person, so it must be set after
            // AddPersonRecord and before WritePersonRecord.
            jqv::Store().CurrentPerson.Surname = jqv::Fit("APPENDED", jqv::kSurnameWidth);
            jqv::WritePersonRecord();
        }
        jqv::CloseFamilyFile();
        // Relies on the store still holding the name header after the close; a count other than
        // 32,767 marks the run as failed.
        if (jqv::Store().NameHeader.PersonCount != kPersons)
            run.SkipWithError("not every person was appended");
    }
    run.counters["persons_per_second"] =
        benchmark::Counter(static_cast<double>(kPersons) * static_cast<double>(run.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(AppendEveryPerson)->Unit(benchmark::kMillisecond);

void WalkEveryChildAndFamilyChain(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    jqv::StoreState& store = jqv::Store();
    // Summed over all passes and not reset between them, hence the division by the iterations at
    // the end.
    std::int64_t links = 0;
    for (auto _ : run) {
        jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
        for (std::int32_t id = 1; id <= kPersons; ++id) {
            const RecordNumber person = jqv::EncodeRecordNumber(id, 1);
            jqv::ReadPersonOrKeep(person);
            // Copied now because the child walk below reads other persons into CurrentPerson,
            // which would replace this person's family link.
            const RecordNumber firstFamily = store.CurrentPerson.FirstFamily;
            // A link of 0 ends the chain. The count goes up in the loop header, so a link whose
            // record can't be read leaves through the break uncounted.
            for (RecordNumber c = store.CurrentPerson.FirstChild; c != 0; ++links) {
                if (!jqv::ReadPersonRecord(c)) break;
                const jqv::PersonRecord& child = store.CurrentPerson;
                // A child sits on two sibling chains, one for each parent, and the walk must stay
                // on the chain of the person it began with. For person 5, a child whose Father is
                // 5 leads on through NextSiblingViaFather; otherwise person 5 is taken to be the
                // mother. Following the wrong link would wander into the other parent's children.
                c = child.Father == person ? child.NextSiblingViaFather
                                           : child.NextSiblingViaMother;
            }
            for (RecordNumber f = firstFamily; f != 0; ++links) {
                if (!jqv::ReadMiscRecord(f)) break;
                const jqv::FamilyRecord& family = store.CurrentFamily;
                // The same choice for families: the link used is that of the spouse slot holding
                // this person, with the second slot assumed when the first doesn't match.
                f = family.FirstSpouse == person ? family.FirstSpouseNextFamily
                                                 : family.SecondSpouseNextFamily;
            }
        }
        jqv::CloseFamilyFile();
    }
    run.counters["persons_per_second"] =
        benchmark::Counter(static_cast<double>(kPersons) * static_cast<double>(run.iterations()),
                           benchmark::Counter::kIsRate);
    run.counters["links_per_walk"] =
        static_cast<double>(links) / static_cast<double>(run.iterations());
}
BENCHMARK(WalkEveryChildAndFamilyChain)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
