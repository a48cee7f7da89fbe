// Index generation on the shared generated family file (32,767 persons) with the default key
// definition (surname 10, given names 15, birth date: 31-byte keys, so the default key budget
// makes three runs and a sort work file), measured in the same run against a baseline that
// builds the same keys into memory, sorts them with std::sort and writes the same index file in
// one write; std::sort alone is timed too. Reading the index back, with its check of the key
// order, is measured against building the keys alone. The index window's Create, with the
// progress frame on, is measured against the headless generation. Runs on the offscreen
// platform.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/IndexFile.h"
#include "relations/IndexFileLayout.h"
#include "relations/IndexGeneration.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "relations/PersonSortKey.h"
#include "relations/forms/frmJQVWINDX.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"
#include "support/GeneratedFamilyFile.h"

namespace {

using Clock = std::chrono::steady_clock;

// Yes to replacing the index of the iteration before, Enter to everything else.
class Answers : public jqv::SilentUserInterface {
public:
    // Both answers carry the same key twice, as a number and as text: 'Y' with "Y", and 13 with a
    // carriage return.
    jqv::MessageAnswer AskQuestion(const jqv::ShownMessage& message) override {
        if (message.code == "XXXXM002") return {'Y', "Y"};
        return {13, "\r"};
    }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The static block does the one-time work on the first call and keeps its result, so a failure
// there makes every later benchmark in the process skip as well.
bool Prepare() {
    static const bool ready = [] {
        if (!jqv::bench::GeneratedFolder().Built()) return false;
        jqv::InstallUserInterface(std::make_unique<Answers>());
        jqv::state().Setups.FileNameTable[4] = jqv::Fit("BENCH.NDX", 12);
        jqv::OpenFamilyFile(jqv::FamilyFileMode::Read);
        // The open flag uses -1 for true and has to be read before CloseFamilyFile.
        const bool open = jqv::state().FamilyFileOpen == -1;
        jqv::CloseFamilyFile();
        return open;
    }();
    // Repeated on each call, outside the static block, so that a later benchmark starts with the
    // generated folder in use and BENCH.NDX in slot 4 whatever ran before it.
    jqv::bench::GeneratedFolder().Use();
    jqv::state().Setups.FileNameTable[4] = jqv::Fit("BENCH.NDX", 12);
    return ready;
}

// Resets the shared index state that generation and BuildKeys both work from, so it has to run
// before either of them.
void UseDefaultDefinition() {
    jqv::IndexState& index = jqv::Index();
    // The first three entries and the last pack a field number in the high byte and a length in
    // the low byte: 1 * 256 + 10 = 266 is field 1 with 10 bytes. The four lengths, 10 + 15 + 4 +
    // 2, give the 31-byte key.
    const std::int16_t fields[] = {1 * 256 + 10, 2 * 256 + 15, 3 * 256 + 4, 4,          4,
                                   12,           12,           1,           4 * 256 + 2};
    // The definition starts at element 1; element 0 is left as it was.
    std::copy(std::begin(fields), std::end(fields), index.IndexKeyFields.begin() + 1);
    index.IndexOptionsWord = 0;
    index.SortKeyBudget = jqv::kDefaultSortKeyBudget;
    jqv::state().ProgramContext.HusbandSurname = 0;
}

// Only the bytes are compared; the id travels with them through the sort and is what WriteIndex
// stores. It has 16 bits, like the person numbers in the index file.
struct Key {
    std::string bytes;
    std::int16_t id;
};

// Builds one key per person in record order, under the definition currently in the shared index
// state. The key words are built before the PersonSortKey is constructed, and the family file
// stays open until the last key is done.
std::vector<Key> BuildKeys() {
    jqv::OpenFamilyFile(jqv::FamilyFileMode::Read);
    jqv::BuildIndexKeyWords();
    const jqv::PersonSortKey builder;
    const std::int32_t n = jqv::DecodeRecordNumber(jqv::Store().NameHeader.PersonCount);
    std::vector<Key> keys(static_cast<std::size_t>(n));
    // The counter is 32 bits wide on purpose: with 32,767 persons it must reach 32,768 to end the
    // loop, which a 16-bit counter cannot hold. Person p goes to element p - 1.
    for (std::int32_t p = 1; p <= n; ++p) {
        Key& key = keys[static_cast<std::size_t>(p - 1)];
        // Gives the string its full length first, because Build writes straight into its buffer.
        key.bytes.assign(static_cast<std::size_t>(builder.Length()), '\0');
        key.id = static_cast<std::int16_t>(p);
        builder.Build(key.id, reinterpret_cast<unsigned char*>(key.bytes.data()));
    }
    jqv::CloseFamilyFile();
    return keys;
}

// std::string compares its characters as unsigned bytes, so a byte of 0x80 or more sorts after all
// ASCII, as a binary key needs. std::sort is not stable: equal keys could come out in either
// order.
void SortKeys(std::vector<Key>& keys) {
    std::sort(keys.begin(), keys.end(),
              [](const Key& a, const Key& b) { return a.bytes < b.bytes; });
}

// The same index file as generation writes, in one write.
void WriteIndex(const std::vector<Key>& keys) {
    // The key count, the key words and the creation stamp come from shared state, so BuildKeys
    // must have run first under the same definition.
    jqv::IndexFileHeader header;
    header.KeyOptionWord = jqv::KeyOptionWord(jqv::Index().IndexKeyCount, false, 0);
    header.Stamp = jqv::Store().NameHeader.Created;
    header.PersonCount = static_cast<std::int16_t>(keys.size());
    std::vector<std::int16_t> ids;
    ids.reserve(keys.size());
    for (const Key& key : keys)
        ids.push_back(key.id);
    // Key words count from 1, so the span skips element 0 and takes IndexKeyCount words.
    const std::span<const std::int16_t> words(jqv::Index().IndexKeyWords.data() + 1,
                                              static_cast<std::size_t>(jqv::Index().IndexKeyCount));
    const std::string path = jqv::DatasetPath(4);
    // Removing the previous index first means that no bytes of it can remain behind the new one; a
    // missing file is no error here.
    std::filesystem::remove(path);
    jqv::OpenChannel(4, path, jqv::OpenMode::Binary);
    jqv::WriteBytes(
        4, 1, jqv::EncodeIndexHeader(header) + jqv::EncodeWords(words) + jqv::EncodeWords(ids));
    jqv::CloseChannel(4);
}

// The definition is reset before the clock starts, so only the generation itself is timed.
double TimeGeneration() {
    UseDefaultDefinition();
    const Clock::time_point start = Clock::now();
    jqv::GenerateIndexFile();
    return Seconds(Clock::now() - start);
}

void GenerateIndexFile(benchmark::State& run) {
    if (!Prepare()) {
        run.SkipWithError("the generated family file could not be built");
        return;
    }
    double generation = 0;
    double baseline = 0;
    double sortAlone = 0;
    std::int32_t segment = 0;
    for (auto _ : run) {
        const double generated = TimeGeneration();
        segment = jqv::Index().Sort.SegmentSize;
        // With manual timing this is the only time the library reports for the iteration; the
        // baseline below shows up just in the counters.
        run.SetIterationTime(generated);
        generation += generated;

        // Puts the definition back, so that the baseline builds its keys from the same fields as
        // the generation just timed.
        UseDefaultDefinition();
        const Clock::time_point start = Clock::now();
        std::vector<Key> keys = BuildKeys();
        // Keeps the keys in record order for the second sort; sorting the first vector again would
        // time input that is already in order.
        std::vector<Key> copy = keys;
        const Clock::time_point built = Clock::now();
        SortKeys(keys);
        const Clock::time_point sorted = Clock::now();
        WriteIndex(keys);
        const Clock::time_point written = Clock::now();
        baseline += Seconds(built - start) + Seconds(written - built);
        const Clock::time_point again = Clock::now();
        SortKeys(copy);
        sortAlone += Seconds(Clock::now() - again);
        benchmark::DoNotOptimize(sorted);
    }
    const double n = static_cast<double>(run.iterations());
    run.counters["generation_ms"] = 1000 * generation / n;
    run.counters["baseline_ms"] = 1000 * baseline / n;
    run.counters["std_sort_ms"] = 1000 * sortAlone / n;
    // A ratio of the two totals equals the ratio of their means, since both cover the same
    // iterations.
    run.counters["ratio"] = generation / baseline;
    std::printf(
        "index generation %.1f ms (segments of %d keys), baseline (keys, std::sort, one write) "
        "%.1f ms, std::sort alone %.1f ms, ratio %.2f\n",
        1000 * generation / n, segment, 1000 * baseline / n, 1000 * sortAlone / n,
        generation / baseline);
}
// The fixed count keeps the library from calling the function again with growing iteration counts,
// which would rewrite the index and print the summary line each time.
BENCHMARK(GenerateIndexFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Reading the index generation wrote, with its check that every person stands where the key
// definition puts her, against building the same keys into memory, which that check cannot do
// without.
void ReadIndexFile(benchmark::State& run) {
    if (!Prepare()) {
        run.SkipWithError("the generated family file could not be built");
        return;
    }
    // One index is written before the loop, and each iteration reads that same file.
    UseDefaultDefinition();
    jqv::GenerateIndexFile();
    double read = 0;
    double baseline = 0;
    for (auto _ : run) {
        const Clock::time_point start = Clock::now();
        jqv::OpenIndexFile(jqv::IndexFileMode::Read);
        const double opened = Seconds(Clock::now() - start);
        // Checked after the clock has been read, so the test adds nothing to the measured time.
        if (jqv::state().LastStatus != -1) run.SkipWithError("the index file was not read");
        run.SetIterationTime(opened);
        read += opened;
        const Clock::time_point again = Clock::now();
        // Passing the result to DoNotOptimize keeps the compiler from treating the unused keys as
        // dead work.
        benchmark::DoNotOptimize(BuildKeys());
        baseline += Seconds(Clock::now() - again);
    }
    const double n = static_cast<double>(run.iterations());
    run.counters["read_ms"] = 1000 * read / n;
    run.counters["keys_ms"] = 1000 * baseline / n;
    run.counters["ratio"] = read / baseline;
    std::printf("index read with its key order checked %.1f ms, keys alone %.1f ms, ratio %.2f\n",
                1000 * read / n, 1000 * baseline / n, read / baseline);
}
BENCHMARK(ReadIndexFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void IndexWindowCreate(benchmark::State& run) {
    if (!Prepare()) {
        run.SkipWithError("the generated family file could not be built");
        return;
    }
    UseDefaultDefinition();
    // Leaves an index in place before the loop. The headless run in each iteration writes it
    // again, so Create meets an existing file and its question about replacing it is answered with
    // yes.
    jqv::GenerateIndexFile();
    double window = 0;
    double headless = 0;
    for (auto _ : run) {
        headless += TimeGeneration();
        jqv::Index().SortStatisticsFlag = -1;
        const Clock::time_point start = Clock::now();
        // The timed span covers loading and showing the window as well as Create, so the ratio to
        // the headless run includes opening the window. click() emits its signal before it
        // returns, so a directly connected handler has finished when the clock is read.
        jqv::frmJQVWINDX& w = jqv::frmJQVWINDX::Load();
        w.ShowWindow();
        w.CMDButton[1]->click();
        const double shown = Seconds(Clock::now() - start);
        if (w.IFFlag->text() != "=") run.SkipWithError("the window does not show the new index");
        // Unloading waits until the label has been read through w, and it lets the next iteration
        // load the window afresh.
        jqv::frmJQVWINDX::UnloadWindow();
        run.SetIterationTime(shown);
        window += shown;
    }
    const double n = static_cast<double>(run.iterations());
    run.counters["window_ms"] = 1000 * window / n;
    run.counters["headless_ms"] = 1000 * headless / n;
    run.counters["ratio"] = window / headless;
    std::printf(
        "index window: open, check and Create with the progress frame %.1f ms, headless "
        "generation %.1f ms, ratio %.2f\n",
        1000 * window / n, 1000 * headless / n, window / headless);
}
BENCHMARK(IndexWindowCreate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
