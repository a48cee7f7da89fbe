/*
 * Keeps loaded report definitions in four shared pools and a list of record slots, with each
 * directory entry holding the chain ends and slot number. StoreDefinition links the items first,
 * then takes a slot, and marks the entry loaded only when both worked. A definition that waits is
 * stored with empty items and gets its chains later from PlaceDefinitionItems.
 * ReleaseReportDefinition gives chains and slot back, so that the next load reads the file again.
 */
#include "reportkit/ReportDefinitionStore.h"

#include <algorithm>
#include <utility>

#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ReportDefinitionFile.h"
#include "reportkit/ReportOptionEntry.h"
#include "reportkit/ReportState.h"
#include "reportkit/ReportTextsState.h"

namespace jqv {

namespace {

// Links the run's items as a new chain of the pool owned by owner; no half-built chain stays
// behind.
void PlaceChain(TextPool& pool, const RdfItemRun& items, int owner, std::int16_t& head,
                std::int16_t& tail) {
    ForgetReportTextIndexes();
    // Whatever chain these named is dropped here, not returned, so the entry must own none when it
    // is filled.
    head = 0;
    tail = 0;
    ByteReader in(items.Bytes);
    // The callback ignores its index and reads on through the run, so it depends on one call per
    // item, in order.
    LinkTextsIntoChain(pool, items.Count, static_cast<std::int16_t>(owner), head, tail,
                       [&](int) { return NextStoredItem(items.Kind, in); });
}

// Both ends must lie within 1 to Size() for the chain to go back; otherwise they are only cleared.
// Since both end at 0, calling it again returns nothing twice.
void ReturnChain(TextPool& pool, std::int16_t& head, std::int16_t& tail) {
    ForgetReportTextIndexes();
    if (head > 0 && head <= pool.Size() && tail > 0 && tail <= pool.Size()) {
        ReturnChainToFreeChain(pool, head, tail);
    }
    head = 0;
    tail = 0;
}

// Hands entry i's four chains back to their pools.
void ReturnDefinitionItems(ReportDirectoryEntry& e) {
    ReportState& r = Reports();
    ReturnChain(r.OptionStrings, e.OptionHead, e.OptionTail);
    ReturnChain(r.HeadingLinePool, e.HeadingHead, e.HeadingTail);
    ReturnChain(r.ReportTexts, e.TextHead, e.TextTail);
    ReturnChain(r.FieldLabels, e.LabelHead, e.LabelTail);
}

// Pops the free chain or, when that is empty, appends a slot. After RebuildRecordSlots(0) only
// element 0 exists, so the first call returns 1; 0 keeps meaning no slot.
std::int16_t TakeRecordSlot() {
    ReportState& r = Reports();
    std::int16_t slot = r.ReportRecordFreeHead;
    if (slot <= 0 || static_cast<std::size_t>(slot) >= r.ReportRecords.size()) {
        if (r.ReportRecords.size() > static_cast<std::size_t>(kMaxPoolCells))
            throw RunTimeError(err::kOverflow);
        r.ReportRecords.emplace_back();
        r.ReportRecordLinks.emplace_back();
        return static_cast<std::int16_t>(r.ReportRecords.size() - 1);
    }
    r.ReportRecordFreeHead = r.ReportRecordLinks[slot].Next;
    r.ReportRecordLinks[slot] = ListLink{};
    return slot;
}

void ReturnRecordSlot(std::int16_t slot) {
    ReportState& r = Reports();
    if (slot <= 0 || static_cast<std::size_t>(slot) >= r.ReportRecords.size()) return;
    r.ReportRecords[slot] = ReportRecord{};
    r.ReportRecordLinks[slot] = ListLink{r.ReportRecordFreeHead, 0};
    r.ReportRecordFreeHead = slot;
}

}  // namespace

// The size is made signed before 1 is taken off, so an empty directory gives -1 and loops from 1
// do not run.
int LastReportIndex() {
    const ReportState& r = Reports();
    return std::min<int>(r.ReportCount, static_cast<int>(r.ReportDirectory.size()) - 1);
}

// Element 0 is extra and stays off the free chain. Earlier records are lost, so directory entries
// must drop their slot numbers first, as ReadHead does.
void RebuildRecordSlots(int n) {
    ReportState& r = Reports();
    r.ReportRecords.assign(static_cast<std::size_t>(n) + 1, ReportRecord{});
    r.ReportRecordLinks.assign(static_cast<std::size_t>(n) + 1, ListLink{});
    InitFreeChain(r.ReportRecordLinks, 1, n);
    r.ReportRecordFreeHead = n > 0 ? 1 : 0;
}

std::string NextStoredItem(RdfItemKind kind, ByteReader& in) {
    const std::string_view item = NextRdfItem(in, kind);
    return kind == RdfItemKind::Option ? LoadedOptionEntry(item) : StoredRdfItem(kind, item);
}

void PlaceDefinitionItems(int i, const DefinitionItems& items) {
    ReportState& r = Reports();
    ReportDirectoryEntry& e = r.ReportDirectory[i];
    try {
        PlaceChain(r.OptionStrings, items.Options, i, e.OptionHead, e.OptionTail);
        PlaceChain(r.HeadingLinePool, items.HeadingLines, i, e.HeadingHead, e.HeadingTail);
        PlaceChain(r.ReportTexts, items.Texts, i, e.TextHead, e.TextTail);
        PlaceChain(r.FieldLabels, items.Labels, i, e.LabelHead, e.LabelTail);
    } catch (const RunTimeError&) {
        // Chains not reached yet still have head 0 and are passed over.
        ReturnDefinitionItems(e);
        throw;
    }
}

void StoreDefinition(int i, ReportRecord record, const DefinitionItems& items) {
    SharedState& s = state();
    PlaceDefinitionItems(i, items);
    std::int16_t slot = 0;
    try {
        slot = TakeRecordSlot();
    } catch (const RunTimeError&) {
        ReturnDefinitionItems(Reports().ReportDirectory[i]);
        throw;
    }
    ReportDirectoryEntry& e = Reports().ReportDirectory[i];
    e.ChangeCounter = record.ChangeCounter;
    e.RecordSlot = slot;
    e.Loaded = -1;
    // Copied here because the move below gives the record away.
    s.CurrentReport = record;
    Reports().ReportRecords[slot] = std::move(record);
}

void ReleaseReportDefinition(std::string_view code) {
    SharedState& s = state();
    if (s.ProgramContext.LoadAllDefinitions != 0) return;
    const std::string key = Fit(code, 4);
    for (int i = LastReportIndex(); i >= 1; --i) {
        ReportDirectoryEntry& e = Reports().ReportDirectory[i];
        if (e.Code != key) continue;
        // A negative change counter keeps the definition loaded and leaves LastStatus as it was.
        if (e.ChangeCounter < 0) return;
        ReturnDefinitionItems(e);
        ReturnRecordSlot(e.RecordSlot);
        // A mark left standing would make a later placing take its item counts from record slot 0.
        e.PendingItemsAt = 0;
        e.RecordSlot = 0;
        e.Loaded = 0;
        s.LastStatus = -1;
        return;
    }
}

}  // namespace jqv
