// Filling the person picker with the largest family file the name dataset holds (32,767
// persons), measured together with the plain store read of the same persons: the picker reads
// every person too, so the difference is what building, sorting and showing the lines costs.
// Runs on the offscreen platform.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "BuildPaths.h"
#include "core/SharedState.h"
#include "entry/forms/frmJQVWList.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/PersonStore.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A family file of kMaxPersonCount persons with mixed surnames, given names and years, built
// once in a folder of its own.
bool MakeLargestFamilyFile() {
    static const bool made = [] {
        const fs::path folder = fs::temp_directory_path() / "jqv-bench-picker";
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::current_path(folder);
        jqv::testing::LoadStoreDefinitions(JQV_RUNTIME_DIR);

        const char* surnames[] = {"SMITH",  "BROWN", "MILLER", "JOHNSON", "ANDERSEN", "LARSEN",
                                  "WEBER",  "MEYER", "MOREAU", "ROSSI",   "NOVAK",    "KOWALSKI",
                                  "GARCIA", "SILVA", "JANSEN", "MURPHY"};
        const char* given[] = {"John", "Mary", "Anna", "Peter", "Karl", "Ingrid", "Marie",
                               "Hans", "Eva",  "Olaf", "Rosa",  "Jan",  "Sofia",  "Thomas"};
        std::mt19937 random(7);
        jqv::testing::TestFamilyFile layout;
        layout.Name = "LARGE";
        layout.Persons.reserve(jqv::kMaxPersonCount);
        for (int n = 0; n < jqv::kMaxPersonCount; ++n) {
            jqv::testing::TestPerson person;
            person.Surname = surnames[random() % 16];
            person.GivenNames = std::string(given[random() % 14]) + " " + given[random() % 14];
            person.Sex = random() % 2 ? 'M' : 'F';
            person.BirthYear = static_cast<std::int16_t>(random() % 3 ? 1600 + random() % 400 : 0);
            person.DeathYear = static_cast<std::int16_t>(
                person.BirthYear > 0 && random() % 2 ? person.BirthYear + 1 + random() % 90 : 0);
            layout.Persons.push_back(person);
        }
        if (!jqv::testing::BuildFamilyFile(layout)) return false;
        // The person count in memory, as the main window leaves it.
        jqv::OpenFamilyFile(jqv::FamilyFileMode::Read);
        const bool open = jqv::state().FamilyFileOpen == -1;
        jqv::CloseFamilyFile();
        return open;
    }();
    return made;
}

// What the picker reads of the family file, without the picker.
void ReadEveryPerson() {
    jqv::OpenFamilyFile(jqv::FamilyFileMode::Read);
    const std::int32_t count = jqv::DecodeRecordNumber(jqv::Store().NameHeader.PersonCount);
    for (std::int32_t id = 1; id <= count; ++id) {
        jqv::ReadPersonOrKeep(static_cast<jqv::RecordNumber>(id));
        benchmark::DoNotOptimize(jqv::Store().CurrentPerson.BirthYear);
    }
    jqv::CloseFamilyFile();
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void FillPersonPicker(benchmark::State& run) {
    if (!MakeLargestFamilyFile()) {
        run.SkipWithError("the family file could not be built");
        return;
    }
    jqv::frmJQVWList& picker = jqv::frmJQVWList::Load();
    picker.show();
    double readMs = 0;
    double fillMs = 0;
    for (auto _ : run) {
        const Clock::time_point start = Clock::now();
        ReadEveryPerson();
        const Clock::time_point read = Clock::now();
        picker.ListSequence = 1;  // "Last, First": the lines do not come in id order
        picker.FillList();
        const Clock::time_point filled = Clock::now();
        run.SetIterationTime(std::chrono::duration<double>(filled - read).count());
        readMs += Milliseconds(read - start);
        fillMs += Milliseconds(filled - read);
        if (picker.Lines().size() != static_cast<std::size_t>(jqv::kMaxPersonCount))
            run.SkipWithError("the picker does not hold every person");
    }
    const double n = static_cast<double>(run.iterations());
    run.counters["persons"] = static_cast<double>(picker.Lines().size());
    run.counters["store_read_ms"] = readMs / n;
    run.counters["fill_ms"] = fillMs / n;
    run.counters["fill_per_read"] = fillMs / readMs;
    std::printf("picker fill %.1f ms, plain store read %.1f ms, ratio %.2f (%zu persons)\n",
                fillMs / n, readMs / n, fillMs / readMs, picker.Lines().size());
    jqv::frmJQVWList::UnloadWindow();
}
BENCHMARK(FillPersonPicker)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
