#pragma once
// The indexes of the named texts and column labels of the loaded report definitions: for each
// directory entry, the first cell of its chain under each name, made on the first look-up and
// forgotten whenever the stores' chains change.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/StateSlot.h"

namespace jqv {

// One chain's index, with the head, tail and pool size it was made from: a chain found with
// others is made again.
struct ReportKeyIndex {
    bool Made = false;
    std::int16_t Head = 0;
    std::int16_t Tail = 0;
    std::int16_t PoolSize = 0;
    // The name, as the bytes of its blank-padded field, to the first cell that holds it.
    std::unordered_map<std::uint64_t, std::int16_t> Cells;
};

struct ReportTextsState {
    // By directory entry.
    std::vector<ReportKeyIndex> Texts;
    std::vector<ReportKeyIndex> Labels;
};

namespace state_slots {
inline constinit StateSlot<ReportTextsState> ReportTexts;
}  // namespace state_slots

inline ReportTextsState& ReportTextsKept() {
    return state_slots::ReportTexts.Get();
}

// Forgets the indexes, whenever texts or labels are placed into, or handed back from, the
// chains of the report definitions or their stores are made again.
inline void ForgetReportTextIndexes() {
    ReportTextsState& kept = ReportTextsKept();
    kept.Texts.clear();
    kept.Labels.clear();
}

}  // namespace jqv
