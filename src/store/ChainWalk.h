#pragma once
// The one walker of the family file's chains (a spouse's families, children, siblings, events,
// notes, addresses, misc records, free records). A walk ends at the chain's end, at its first
// repeat or after as many records as its dataset holds, whichever comes first; a repeat or an
// overlong chain is damage, shown once while the family file stays open, so that one bad link
// never multiplies a report. A walk of a person dataset's chain (children, siblings) also
// notices a person who is their own ancestor (store/AncestorLoops.h).

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "store/RecordNumber.h"

namespace jqv {

// The dataset a chain runs through.
enum class ChainDataset : int { Persons = 1, Addresses = 2, Misc = 3 };

// The records a chain of the dataset can visit: the highest record number of its header.
std::int32_t ChainLimit(ChainDataset dataset);

class ChainWalk {
public:
    // A walk that visits nothing, to be replaced by a real one.
    ChainWalk() = default;
    explicit ChainWalk(ChainDataset dataset);
    // A walk bounded by limit records instead of the dataset's size.
    ChainWalk(ChainDataset dataset, std::int32_t limit);

    // True when record is the next one to visit: not 0, not met before in this walk and within
    // the bound. A repeat or a record past the bound reports the damage and ends the walk: every
    // later call is false.
    bool Visit(RecordNumber record);
    // Visit as a loop's test: the walk goes on while link is visited.
    bool operator()(RecordNumber link) { return Visit(link); }

    // True once the walk met a repeat or ran past its bound.
    bool Damaged() const { return damaged_; }
    // The records visited so far.
    std::int32_t Steps() const { return steps_; }

private:
    bool Met(std::int32_t record);
    bool MetAmongMany(std::int32_t record);
    void Damage(std::int32_t record);

    ChainDataset dataset_ = ChainDataset::Misc;
    std::int32_t limit_ = 0;
    std::int32_t steps_ = 0;
    bool damaged_ = false;
    // Short chains are searched in a small list held in the walk itself; long ones move into a
    // set, made only then, as most walks are short and many are made.
    static constexpr std::size_t kFewRecords = 32;
    std::array<std::int32_t, kFewRecords> few_{};
    std::size_t fewCount_ = 0;
    std::optional<std::unordered_set<std::int32_t>> many_;
};

// Reports a damaged chain of the dataset at record as a walk does: XXXXM057 the first time
// while the family file stays open, and counted for the run's result every time. LastStatus is
// left as it was.
void ReportChainDamage(ChainDataset dataset, std::int32_t record);

}  // namespace jqv
