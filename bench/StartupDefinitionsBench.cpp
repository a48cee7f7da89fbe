// Loading the start-up definitions the program ships: the init data directory, the system tables
// with the arrays built from them, and every message group.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "BuildPaths.h"
#include "core/InitDataFile.h"
#include "core/MessageFacility.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "core/SystemTables.h"

namespace {

void LoadStartupDefinitions(benchmark::State& run) {
    // The working directory is process-wide; each benchmark sets it itself, so either can run
    // alone under a filter.
    std::filesystem::current_path(JQV_RUNTIME_DIR);
    for (auto _ : run) {
        // Inside the timed loop, so each iteration repeats the whole load and its time includes
        // the reset.
        jqv::ResetState();
        jqv::state().ProgramContext.LoadAllDefinitions = -1;
        jqv::OpenInitSection("INIT");
        jqv::state().ProgramContext.LoadedTablePrefix = "JQV";
        jqv::LoadStartupTables();
        jqv::ReadMessageGroupsSection();
        jqv::LoadMessageGroup("INITIAL");
        // A status of -1 means success here; other values report the run as an error.
        if (jqv::state().LastStatus != -1) run.SkipWithError("the definitions did not load");
    }
}
BENCHMARK(LoadStartupDefinitions)->Unit(benchmark::kMillisecond);

// Loading happens once, before timing; one iteration is 100 lookups, code formatting included, so
// divide its time by 100 for one message.
void FindEveryCommonMessage(benchmark::State& run) {
    std::filesystem::current_path(JQV_RUNTIME_DIR);
    jqv::ResetState();
    jqv::state().ProgramContext.LoadAllDefinitions = -1;
    jqv::OpenInitSection("INIT");
    jqv::ReadMessageGroupsSection();
    jqv::LoadMessageGroup("INITIAL");
    for (auto _ : run) {
        for (int n = 0; n < 100; ++n) {
            std::int16_t cell = 0;
            // Five letters, three digits and the terminator fill all nine bytes: n = 7 gives
            // XXXXM007.
            char code[9];
            std::snprintf(code, sizeof code, "XXXXM%03d", n);
            jqv::FindMessage(code, cell);
            // Keeps the compiler from discarding the otherwise unused result.
            benchmark::DoNotOptimize(cell);
        }
    }
}
BENCHMARK(FindEveryCommonMessage);

}  // namespace

BENCHMARK_MAIN();
