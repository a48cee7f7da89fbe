// The relationship calculator on the pedigree-shaped family file: "Search", then ">>", between
// person 1 and a full sibling. Person 1's ancestors fill the rest of the 32,767 persons, so the
// first list holds the whole file; measured together with a plain read of every person once.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "core/SharedState.h"
#include "relations/CalculatorFields.h"
#include "relations/CommonAncestorSearch.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "support/GeneratedFamilyFile.h"

namespace {

using Clock = std::chrono::steady_clock;

const jqv::bench::BenchFolder& Folder() {
    static const jqv::bench::BenchFolder folder("pedigree", jqv::bench::PedigreeFamilyFile());
    folder.Use();
    return folder;
}

void ReadEveryPerson() {
    const std::int32_t count = jqv::DecodeRecordNumber(jqv::Store().NameHeader.PersonCount);
    for (std::int32_t id = 1; id <= count; ++id) {
        jqv::ReadPersonOrKeep(static_cast<jqv::RecordNumber>(id));
        benchmark::DoNotOptimize(jqv::Store().CurrentPerson.Father);
    }
}

// What "Search" and ">>" do, from a calculator that has just taken its two persons.
jqv::RelationshipCalculation SearchThenLast() {
    jqv::RelationshipCalculation calc;
    jqv::TakePersonId(calc, 0, 1);
    jqv::TakePersonId(calc, 1, 2);
    jqv::CalcREL(calc, jqv::kFirstStep);
    jqv::CalcREL(calc, jqv::kLastStep);
    return calc;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void SearchAndLastBetweenSiblings(benchmark::State& run) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    jqv::OpenFamilyFile(jqv::Quietly(jqv::FamilyFileMode::Read));
    double readMs = 0;
    double searchMs = 0;
    std::size_t firstList = 0;
    int generations = 0;
    for (auto _ : run) {
        // Both are timed on a warm family file.
        ReadEveryPerson();
        const Clock::time_point start = Clock::now();
        ReadEveryPerson();
        const Clock::time_point read = Clock::now();
        const jqv::RelationshipCalculation calc = SearchThenLast();
        const Clock::time_point searched = Clock::now();
        firstList = calc.AncestorList.size();
        generations = calc.AncestorList.back().Generation + 1;
        if (calc.CommonAncestorList.size() != 2)
            run.SkipWithError("the siblings' parents were not found");
        run.SetIterationTime(std::chrono::duration<double>(searched - read).count());
        readMs += Milliseconds(read - start);
        searchMs += Milliseconds(searched - read);
    }
    jqv::CloseFamilyFile();
    const double n = static_cast<double>(run.iterations());
    run.counters["first_list"] = static_cast<double>(firstList);
    run.counters["generations"] = generations;
    run.counters["read_ms"] = readMs / n;
    run.counters["search_ms"] = searchMs / n;
    run.counters["search_per_read"] = searchMs / readMs;
    std::printf(
        "search and >> %.2f ms, reading every person once %.2f ms, ratio %.2f (%zu in the "
        "first list, %d generations)\n",
        searchMs / n, readMs / n, searchMs / readMs, firstList, generations);
}
BENCHMARK(SearchAndLastBetweenSiblings)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
