/*
 * Sorts person ids by fixed-length byte keys, moving only the ids while the keys stay in person
 * order. A segmented run needs SETUP, then SEGMENT for each segment, then MERGE while segmentKeys
 * still holds the last full segment, whose keys are merged from memory. The sizes in Index().Sort
 * must stay the same throughout, since the run borders, key offsets and compare length are worked
 * out from them again at each step. When one segment holds all persons, SEGMENT alone gives the
 * final order.
 */
#include "relations/SortEngine.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "relations/IndexState.h"
#include "relations/SortStatistics.h"

namespace jqv {

namespace {

constexpr unsigned char kSentinelByte = 0xFF;
constexpr std::int32_t kMergeRefreshEvery = 100;

const SortSizes& Sizes() {
    return Index().Sort;
}

bool Segmented() {
    return Sizes().SegmentSize < Sizes().SortRecordCount;
}

// With N = 250 and S = 100 there are 2 full segments and ExtraCount() is 50: segment 0 holds
// persons 1 to 50, segment 1 persons 51 to 150 and segment 2 persons 151 to 250.
std::int32_t FullSegments() {
    const SortSizes& z = Sizes();
    return z.SegmentSize > 0 ? z.SortRecordCount / z.SegmentSize : 0;
}

std::int32_t ExtraCount() {
    const SortSizes& z = Sizes();
    return z.SegmentSize > 0 ? z.SortRecordCount % z.SegmentSize : 0;
}

// memcmp compares unsigned bytes, so a key byte of 0x80 or more sorts after the ASCII characters
// and the 0xFF sentinel bytes sort last.
int Compare(const unsigned char* a, const unsigned char* b) {
    return std::memcmp(a, b, static_cast<std::size_t>(Sizes().SortKeyLength));
}

}  // namespace

void SegmentKeys::Reserve(std::int32_t count, std::int32_t length) {
    bytes_.assign(static_cast<std::size_t>(count) * static_cast<std::size_t>(length), 0);
    count_ = count;
    length_ = length;
}

void SegmentKeys::Drop() {
    bytes_ = {};
    count_ = 0;
}

void SortEngine::Run(std::string_view operation, std::vector<std::int16_t>& personList,
                     SegmentKeys& segmentKeys) {
    SortStatus = -1;
    int error = 0;
    int line = 0;
    try {
        if (operation == "SETUP") {
            SetUp();
        } else if (operation == "SEGMENT") {
            SortSegment(personList, segmentKeys);
        } else if (operation == "MERGE") {
            Merge(personList, segmentKeys);
        } else if (operation == "CLEANUP") {
            CleanUp();
        }
        return;
    } catch (const RunTimeError& e) {
        error = e.Number();
        line = e.Line();
    } catch (const std::bad_alloc&) {
        error = err::kOutOfMemory;
    }
    // A failure may leave SortStep at an inner step, as LeaveSortStep was passed over; CleanUp
    // sets it to kNoStep.
    runHeadKeys_.assign(2 * static_cast<std::size_t>(Sizes().SortKeyLength), ' ');
    ShowErrorMessage("XXXXM071", error, line);
    SortStatus = 0;
    CleanUp();
}

void SortEngine::SetUp() {
    StartSortStatistics();
    if (!Segmented()) return;
    const SortSizes& z = Sizes();
    // Merge uses the run numbers 0 to FullSegments(), segment 0 included even when it is empty.
    const auto runs = static_cast<std::size_t>(FullSegments()) + 2;
    mergeSource_.assign(static_cast<std::size_t>(z.SortRecordCount) + 1, 0);
    runNext_.assign(runs, 0);
    runEnd_.assign(runs, 0);
    runOrder_.assign(runs, 0);
    // The head keys are reserved before the build, blank.
    runHeadKeys_.assign(runs * static_cast<std::size_t>(z.SortKeyLength), ' ');
    scratch_.assign(static_cast<std::size_t>(z.SortKeyLength), '\0');
}

void SortEngine::SortSegment(std::vector<std::int16_t>& personList, const SegmentKeys& keys) {
    const SortSizes& z = Sizes();
    // y is the number of persons before the segment and f its length; in the example of 250
    // persons, segment 2 gets y = 150 and f = 100.
    const std::int32_t y =
        z.SegmentNumber == 0 ? 0 : ExtraCount() + z.SegmentSize * (z.SegmentNumber - 1);
    const std::int32_t f = z.SegmentNumber == 0 ? ExtraCount() : z.SegmentSize;
    // Key() checks no bounds, so the range and the number of keys are tested before the sort. The
    // entries themselves must be the ids y + 1 to y + f in some order.
    if (y < 0 || f < 0 || static_cast<std::size_t>(y + f) >= personList.size() || f > keys.Count())
        throw RunTimeError(err::kSubscriptOutOfRange);
    const std::int16_t remembered = EnterSortStep(kStepSort);

    // Each entry of the range becomes the index of its key in the segment.
    std::int16_t* list = personList.data();
    for (std::int32_t c = y + 1; c <= y + f; ++c)
        list[c] = static_cast<std::int16_t>(list[c] - y);
    const auto key = [&keys](std::int16_t entry) { return keys.Key(entry); };

    // The ID ends every key, so no two keys are equal and the order is the one every sort gives.
    std::sort(list + y + 1, list + y + f + 1,
              [&key](std::int16_t a, std::int16_t b) { return Compare(key(a), key(b)) < 0; });
    ShowSortProgress();

    for (std::int32_t c = y + 1; c <= y + f; ++c)
        list[c] = static_cast<std::int16_t>(list[c] + y);
    LeaveSortStep(remembered);
}

const unsigned char* SortEngine::HeadKey(std::int32_t r) const {
    return runHeadKeys_.data() + static_cast<std::size_t>(r) * Sizes().SortKeyLength;
}

// Fetches the key of the person that run r would deliver next. It must be called again after each
// change of runNext_[r], or the merge compares an outdated key.
void SortEngine::LoadHeadKey(std::int32_t r, const SegmentKeys& keys) {
    const std::int32_t length = Sizes().SortKeyLength;
    unsigned char* head = runHeadKeys_.data() + static_cast<std::size_t>(r) * length;
    const auto run = static_cast<std::size_t>(r);
    // An exhausted run gets a key of 0xFF bytes, which moves it behind the live runs without a
    // special case in the comparisons.
    if (runNext_[run] > runEnd_[run]) {
        std::memset(head, kSentinelByte, static_cast<std::size_t>(length));
        return;
    }
    const std::int32_t id = mergeSource_[static_cast<std::size_t>(runNext_[run])];
    const std::int32_t last = FullSegments();
    if (r < last) {
        // The work file holds persons 1 to N - S; an id above that in an earlier run means the
        // list and the sizes don't agree.
        if (id < 1 || id > Sizes().SortRecordCount - Sizes().SegmentSize)
            throw RunTimeError(err::kBadRecordNumber);
        // A key of the work file, read by the person's position.
        const std::int16_t remembered = EnterSortStep(kStepWork);
        // Channel positions count from 1: with keys of 20 bytes, person 3 is read from position
        // 41.
        const std::string_view bytes = ReadBytesView(
            kSortWorkChannel, static_cast<std::int64_t>(id - 1) * length + 1, scratch_);
        std::memcpy(head, bytes.data(), static_cast<std::size_t>(length));
        CountSortStatistic(kKeysReadBack, 1);
        // EnterSortStep books the read time to the work step and goes back without refreshing the
        // progress frame, which would be costly for each key read.
        EnterSortStep(remembered);
        return;
    }
    // runEnd_[last - 1] is the number of persons before the last segment, so with 150 of them
    // person 151 is entry 1 in memory.
    const std::int32_t entry = id - runEnd_[static_cast<std::size_t>(last - 1)];
    if (entry < 1 || entry > keys.Count()) throw RunTimeError(err::kSubscriptOutOfRange);
    std::memcpy(head, keys.Key(entry), static_cast<std::size_t>(length));
}

void SortEngine::Merge(std::vector<std::int16_t>& personList, const SegmentKeys& keys) {
    const SortSizes& z = Sizes();
    const std::int32_t n = z.SortRecordCount;
    const std::int32_t runs = FullSegments();
    // This also stops a merge without a segmented SETUP, or a second one after the arrays were
    // dropped, as runOrder_ is then empty.
    if (personList.size() < static_cast<std::size_t>(n) + 1 ||
        runOrder_.size() < static_cast<std::size_t>(runs) + 1)
        throw RunTimeError(err::kSubscriptOutOfRange);
    const std::int16_t remembered = EnterSortStep(kStepMerge);
    SetSortStatistic(kIdsOutput, 0);
    ShowSortProgress();

    runNext_[0] = 1;
    runEnd_[0] = ExtraCount();
    for (std::int32_t r = 1; r <= runs; ++r) {
        const auto run = static_cast<std::size_t>(r);
        // Run borders are positions in mergeSource_. An empty segment 0 gets next 1 and end 0,
        // which already counts as exhausted.
        runNext_[run] = runEnd_[run - 1] + 1;
        runEnd_[run] = runEnd_[run - 1] + z.SegmentSize;
    }
    // The output overwrites personList from the front, so the runs are read from a copy.
    std::copy(personList.begin() + 1, personList.begin() + n + 1, mergeSource_.begin() + 1);

    // The runs in the order of their head keys; exhausted runs sort last.
    std::int32_t exhausted = 0;
    for (std::int32_t r = 0; r <= runs; ++r) {
        runOrder_[static_cast<std::size_t>(r)] = r;
        LoadHeadKey(r, keys);
        if (runNext_[static_cast<std::size_t>(r)] > runEnd_[static_cast<std::size_t>(r)])
            ++exhausted;
    }
    // An insertion sort puts the run with the smallest head key at runOrder_[0].
    for (std::int32_t i = 1; i <= runs; ++i) {
        const std::int32_t r = runOrder_[static_cast<std::size_t>(i)];
        std::int32_t j = i - 1;
        while (j >= 0 && Compare(HeadKey(runOrder_[static_cast<std::size_t>(j)]), HeadKey(r)) > 0) {
            runOrder_[static_cast<std::size_t>(j + 1)] = runOrder_[static_cast<std::size_t>(j)];
            --j;
        }
        runOrder_[static_cast<std::size_t>(j + 1)] = r;
    }
    // live is the last position of a live run in runOrder_, not their number. With runs = 2 and
    // segment 0 empty it is 1: positions 0 and 1 are live and position 2 holds the empty run.
    std::int32_t live = runs - exhausted;

    for (std::int32_t w = 1; w <= n; ++w) {
        const std::int32_t r = runOrder_[0];
        const auto run = static_cast<std::size_t>(r);
        // The front run can be exhausted here only when the runs hold fewer entries than N or
        // their order is broken.
        if (runNext_[run] > runEnd_[run]) throw RunTimeError(err::kSubscriptOutOfRange);
        personList[static_cast<std::size_t>(w)] =
            mergeSource_[static_cast<std::size_t>(runNext_[run])];
        ++runNext_[run];
        LoadHeadKey(r, keys);
        // One insertion pass puts the run back in its place among the live runs.
        std::int32_t j = 0;
        // Only the front run has a new key, so the others are still in order and those with
        // smaller keys move up one place. A run that has just ended passes every live run with a
        // smaller key, and live then shrinks to leave it out.
        while (j < live &&
               Compare(HeadKey(runOrder_[static_cast<std::size_t>(j + 1)]), HeadKey(r)) < 0) {
            runOrder_[static_cast<std::size_t>(j)] = runOrder_[static_cast<std::size_t>(j + 1)];
            ++j;
        }
        runOrder_[static_cast<std::size_t>(j)] = r;
        if (runNext_[run] > runEnd_[run]) --live;
        CountSortStatistic(kIdsOutput, 1);
        // Refreshes at ids 1, 101, 201 and so on, to keep the display from slowing the merge.
        if (w % kMergeRefreshEvery == 1) ShowSortProgress();
    }

    DropMergeArrays();
    LeaveSortStep(remembered);
}

void SortEngine::DropMergeArrays() {
    mergeSource_ = {};
    runNext_ = {};
    runEnd_ = {};
    runOrder_ = {};
    runHeadKeys_ = {};
}

void SortEngine::CleanUp() {
    // The test uses the current sizes, so they must still be those of SETUP when the cleanup runs.
    if (Segmented()) DropMergeArrays();
    IndexState& index = Index();
    index.SortStep = kNoStep;
    index.SortStatisticsFlag = 0;
}

}  // namespace jqv
