#pragma once
// The name index's own state: what the last open of an index file left (header,
// key words, person order), the key definition the index window edits, and the sizes, figures
// and settings of index generation. Reached as Index().

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/StateSlot.h"
#include "relations/IndexFileLayout.h"

namespace jqv {

// The sizes of the running generation (all at most 32767 persons).
struct SortSizes {
    std::int32_t SortRecordCount = 0;  // N: the persons sorted, 1..N
    std::int32_t SortKeyLength = 0;    // L: bytes per key
    std::int32_t SegmentSize = 0;      // S: keys held in memory at once
    std::int32_t SegmentNumber = 0;    // 0 the short first segment, 1.. the full ones
};

// The entries of SortStatistics.
enum SortStatisticsEntry : int {
    kClockStart = 0,  // timer reading at the last clock restart
    // 1 to 5: seconds of the steps IN, Sort, Work, Merge, OUT (the SortStep numbers).
    kPersonsRead = 6,
    kKeysWritten = 7,
    kKeysReadBack = 9,
    kIdsOutput = 10,
};

// The steps whose entries receive elapsed time.
enum SortStepNumber : std::int16_t {
    kNoStep = 0,
    kStepIn = 1,
    kStepSort = 2,
    kStepWork = 3,
    kStepMerge = 4,
    kStepOut = 5,
};

// The key budget of a generation when nothing else is set: about 500,000 bytes of keys, each
// counted as its length + 10.
inline constexpr std::int32_t kDefaultSortKeyBudget = 500000;

struct IndexState {
    // Left by OpenIndexFile: the header as read (or as written by "CREATE"), the key words in
    // entries 1..IndexKeyCount, and ("READ", "WRITE") the ids in index order from entry 1.
    IndexFileHeader IndexHeader;
    std::array<std::int16_t, 13> IndexKeyWords{};
    std::int16_t IndexKeyCount = 0;
    std::vector<std::int16_t> PersonList;

    // The key definition by field type (entries 1..9): sequence * 256 + 128 when descending +
    // the entered length. Sequence 0 leaves the field out of the key.
    std::array<std::int16_t, 10> IndexKeyFields{};
    // Bits 0-1 text option, 2-4 date option, 32 husband's surname, 64 SORTSEQ collation.
    std::int16_t IndexOptionsWord = 0;
    // Character c (1..255) at position c - 1: the weight character of code c, chr(0) dropped.
    // Empty until a generation builds it.
    std::string CollatingTable;

    // -1: the next generation shows its statistics (the list program sets it).
    std::int16_t SortStatisticsFlag = 0;
    // The memory the keys of a segment may take, in bytes, each key counted as its length + 10.
    std::int32_t SortKeyBudget = kDefaultSortKeyBudget;

    SortSizes Sort;
    std::array<double, 11> SortStatistics{};
    std::int16_t SortStep = kNoStep;
    std::string SortBeginTime;  // time of day at the start, "HH:MM:SS"
    std::string SortEndTime;    // time of day at the last refresh
};

namespace state_slots {
inline constinit StateSlot<IndexState> Index;
}  // namespace state_slots

// The name index: made on first use, fresh after each ResetState().
inline IndexState& Index() {
    return state_slots::Index.Get();
}

}  // namespace jqv
