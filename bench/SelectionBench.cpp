// The select window's person-by-person operations on the shared generated family file of
// 32,767 persons: applying one search rule with a surname pattern, a Soundex given-name pattern,
// a birth range and a birth-place pattern to every person, and adding all six kinds of relatives
// of every tenth person. Each is printed beside a plain read of every person measured in the
// same run.

#include <benchmark/benchmark.h>

#include <chrono>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/SelectRuleModel.h"
#include "relations/SelectSet.h"
#include "support/GeneratedFamilyFile.h"
#include "support/SequentialRead.h"

namespace {

using jqv::state;
using Clock = std::chrono::steady_clock;

constexpr int kPersons = jqv::bench::kGeneratedPersons;

const jqv::bench::BenchFolder& Folder() {
    return jqv::bench::GeneratedFolder();
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Every person selected for which select(id) holds, as primary.
void Select(bool (*select)(std::int32_t id)) {
    jqv::SelectionState& sel = state().Selection;
    sel.SelectionFlags.assign(kPersons + 1, 0);
    sel.SelectedPrimaryCount = 0;
    sel.SelectedSecondaryCount = 0;
    sel.SelectedLowId = 0;
    sel.SelectedHighId = 0;
    for (std::int32_t id = 1; id <= kPersons; ++id) {
        if (!select(id)) continue;
        sel.SelectionFlags[static_cast<std::size_t>(id)] = 1;
        ++sel.SelectedPrimaryCount;
        if (sel.SelectedLowId == 0) sel.SelectedLowId = id;
        sel.SelectedHighId = id;
    }
    sel.SelectedCount = sel.SelectedPrimaryCount;
}

void Report(benchmark::State& run, double total, double plain) {
    const double mean = total / static_cast<double>(run.iterations());
    run.counters["ms"] = mean * 1000;
    run.counters["plain_read_ms"] = plain * 1000;
    run.counters["times_plain_read"] = mean / plain;
    run.counters["kept_primary"] = state().Selection.SelectedPrimaryCount;
    run.counters["secondary"] = state().Selection.SelectedSecondaryCount;
}

// Times one operation on the persons select() chooses, as primary each time, and reports it
// beside the plain read.
void TimeOperation(benchmark::State& run, const char* operation, jqv::SelectRuleModel& rules,
                   bool (*select)(std::int32_t id)) {
    if (!Folder().Built()) return run.SkipWithError("the family file could not be built");
    // The plain read also loads the name header the selection counts with.
    const double plain = jqv::bench::MeanPersonReadSeconds(20);
    double total = 0;
    for (auto _ : run) {
        Select(select);
        const auto start = Clock::now();
        jqv::SelectSET(operation, rules);
        total += Seconds(Clock::now() - start);
    }
    Report(run, total, plain);
}

void ApplyOneRuleToEveryPerson(benchmark::State& run) {
    jqv::SelectRuleModel rules;
    rules.Reset();
    jqv::SelectRule rule;
    rule.Surname = jqv::Fit("SURNAME", jqv::kRuleSurnameWidth);
    rule.GivenNames = jqv::Fit("~Given", jqv::kRuleGivenNamesWidth);
    rule.BirthFrom = {0, 1550};
    rule.BirthTo = {9999, 9999};
    rule.BirthPlace = jqv::Fit("Town", jqv::kRulePlaceWidth);
    rules.StoreRule(1, rule);
    TimeOperation(run, "AppRule", rules, [](std::int32_t) { return true; });
}
BENCHMARK(ApplyOneRuleToEveryPerson)->Unit(benchmark::kMillisecond);

void AddAllRelativesOfEveryTenthPerson(benchmark::State& run) {
    jqv::SelectRuleModel rules;
    rules.Reset();
    rules.HighestRule = 0;
    rules.SecondarySelectionBits = jqv::secondary::kAll;
    TimeOperation(run, "App2ndS", rules, [](std::int32_t id) { return id % 10 == 0; });
}
BENCHMARK(AddAllRelativesOfEveryTenthPerson)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
