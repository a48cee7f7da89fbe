#pragma once
// The counters of one group of the indexed and decade summaries, and the totals over groups.

#include <array>
#include <cstdint>

namespace jqv {

// The counter words of a group (see IndexedSummary.cpp for their meaning). 32-bit: the families
// of a full family file pass 32,767.
struct SummaryGroupCounters {
    std::array<std::int32_t, 25> W{};

    SummaryGroupCounters() { W[10] = W[16] = W[21] = 10000; }
};

// What the counting of one person into a group takes into account (options AGES, PLCT, MCNT).
struct SummaryCounting {
    bool Ages = false;
    bool Places = false;
    bool Marriages = false;
};

// Counts the person id, read into CurrentPerson, into the group.
void CountSummaryPerson(SummaryGroupCounters& group, const SummaryCounting& counting,
                        std::int16_t id);

// Adds a group to the totals: sums, the lowest years above 0 and the highest, and the number
// of groups in word 4 when countGroup.
void AddSummaryGroup(SummaryGroupCounters& totals, const SummaryGroupCounters& group,
                     bool countGroup);

}  // namespace jqv
