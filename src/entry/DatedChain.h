#pragma once
// The chains of addresses and of misc items, held by an editor as a list in chain order
// (position 1 the newest) with the shown record. The stored chain is never sorted: an entry is
// placed by its date before the first record whose date is not later than its own (so before
// records of an equal date, and undated records last), and taken out again, and only the links
// around it are written.

#include <cstdint>
#include <vector>

#include "store/RecordNumber.h"

namespace jqv {

// How a dated chain's records are read and written: Read fills the store's buffer and is false
// on failure or a record of another kind; Year, MonthDay and Next look at the buffer.
struct DatedChainAccess {
    bool (*Read)(RecordNumber id);
    std::int16_t (*Year)();
    std::int16_t (*MonthDay)();
    RecordNumber& (*Next)();
    bool (*Write)();
    std::int32_t (*WalkLimit)();
};

struct DatedChainList {
    std::vector<RecordNumber> List;  // chain order, List[0] the newest
    int Index = 0;                   // 1-based position of the shown record, 0 for none
    RecordNumber Shown = 0;
    RecordNumber Head = 0;

    int Count() const { return static_cast<int>(List.size()); }
    // The position box: the newest reads as Count of Count, the oldest as 1.
    int PositionShown() const { return Index == 0 ? 0 : Count() - Index + 1; }
    bool HasOlder() const { return Index > 0 && Index < Count(); }
    bool HasNewer() const { return Index > 1; }
    // Shows position (1 to Count) of the list.
    void ShowAt(int position);
};

// Collects the chain from head in its stored order; the walk ends at a record that cannot be
// read. The newest becomes the shown record.
void CollectDatedChain(DatedChainList& chain, RecordNumber head, const DatedChainAccess& access);

// Places record x by its date in the chain from chain.Head and links it there; x becomes the
// shown record and, with an empty chain, the head. False when a write failed.
bool PlaceByDate(DatedChainList& chain, RecordNumber x, const DatedChainAccess& access);

// Takes the shown record out of the list: its predecessor gets its successor as next link;
// the shown record is read again into the buffer. The next record at the same index (or the
// new last one) is shown; the head follows position 1. False when a read or write failed.
bool TakeOutShown(DatedChainList& chain, const DatedChainAccess& access);

}  // namespace jqv
