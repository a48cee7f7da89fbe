// The whole-file phases of pointer validation: each dataset's free chain, the records that no
// chain reached and that are not free, and, when repairing, a free chain rebuilt from all
// records that nobody uses. Their errors belong to no person.

#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "store/DatasetHeaders.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"
#include "utilities/PointerRun.h"
#include "utilities/ValidationErrors.h"
#include "utilities/ValidationState.h"

namespace jqv {

namespace {

// A misc mark holds the record class in its high part and, for a family, the spouses whose chains
// reached it in the low four bits. 769 is 3 * 256 + 1, a family reached through the first spouse
// only; 771 is one reached through both.
constexpr std::int16_t kFamilyRecordClass = 3;
constexpr std::int16_t kBothSpouses = 3;

// The header changed in memory: the close rewrites it.
void MarkHeaderChanged(DatasetHeader& header) {
    header.Version = static_cast<std::int16_t>(header.Version | kChangeMark);
    Store().FamilyFileChanged = -1;
}

// Takes records that nothing reached as well as those already free, because the rebuilt chain
// replaces the old one completely.
bool JoinsFreeChain(std::int16_t mark) {
    return mark < 1 || mark == marks::kFree;
}

// Rewrites the records as one free chain in ascending order and points the header at it.
void RebuildFreeChain(const std::vector<std::int32_t>& joined, DatasetHeader& header,
                      void (*writeFree)(std::int32_t, std::int32_t)) {
    // Each record is linked to the next in the list and the last one to 0, which ends the chain:
    // 3, 7, 9 becomes 3 to 7, 7 to 9, 9 to 0.
    for (std::size_t i = 0; i < joined.size(); ++i)
        writeFree(joined[i], i + 1 < joined.size() ? joined[i + 1] : 0);
    const RecordNumber head = joined.empty() ? RecordNumber{0} : EncodeRecordNumber(joined[0]);
    const RecordNumber count = EncodeRecordNumber(static_cast<std::int32_t>(joined.size()));
    // The header is marked only if its head or count really changes, even though the records have
    // been written.
    if (header.FreeChainHead == head && header.FreeCount == count) return;
    header.FreeChainHead = head;
    header.FreeCount = count;
    MarkHeaderChanged(header);
}

void StartPhase(std::string_view message) {
    ShowMessage(message);
    ValidationState& v = Validation();
    // Clears the person left over from earlier checks, so that the errors that follow are not
    // charged to anyone.
    v.ErrorPersonId = 0;
}

}  // namespace

void CheckAddressFreeChain(PointerRun& run) {
    StartPhase("VLDTM005");
    StoreState& store = Store();
    DatasetHeader& header = store.AddressHeader;
    std::int32_t counted = 0;
    std::int32_t previous = 0;
    std::int32_t link = DecodeRecordNumber(header.FreeChainHead);
    bool cut = false;
    while (link != 0 && !AnsweredEsc()) {
        ++counted;
        SetNvar(1, counted);
        // Has to come before the mark is read, since a link beyond the last record would index
        // outside the marks.
        if (link > run.A) {
            SetNvar(2, link);
            ReportPointerError(category::kOther, 59);
            cut = true;
            break;
        }
        std::int16_t& mark = run.AddressMarks[static_cast<std::size_t>(link)];
        if (mark >= 1) {
            SetNvar(2, mark);
            ReportPointerError(category::kDuplicate, 60);
            cut = true;
            break;
        }
        mark = marks::kFree;
        previous = link;
        // The record's own link is read before the repair rewrites it, so the walk can go on and
        // the chain keeps its order.
        const AddressRecordPrefix prefix = LoadAddress(link);
        const std::int32_t next = DecodeRecordNumber(prefix.Next);
        if (run.Repair &&
            (prefix.RecordType != kFreeRecordType || DecodeRecordNumber(prefix.OwnNumber) != link))
            WriteFreeAddress(link, next);
        link = next;
    }
    // The link that failed was already counted, so it is taken off again. If 5 leads to 8 and 8 to
    // a number beyond A, counted goes from 3 back to 2 and record 8 becomes the end of the chain.
    if (cut) {
        --counted;
        if (previous != 0) {
            if (run.Repair) WriteFreeAddress(previous, 0);
        } else {
            header.FreeChainHead = 0;
        }
    }
    // After Esc the walk may be incomplete, and comparing its count with the header's would report
    // a false difference.
    if (AnsweredEsc()) return;
    const std::int32_t count = DecodeRecordNumber(header.FreeCount);
    if (count != counted) {
        SetNvar(2, count);
        ReportPointerError(category::kOther, 61);
        header.FreeCount = EncodeRecordNumber(counted);
        if (run.Repair) MarkHeaderChanged(header);
    }
}

// Relies on the marks of the earlier phases, including CheckAddressFreeChain: a free record not
// yet marked would be listed here as unreferenced.
void CheckUnreferencedAddresses(PointerRun& run) {
    StartPhase("VLDTM006");
    std::int32_t found = 0;
    for (std::int32_t a = 1; a <= run.A && !AnsweredEsc(); ++a) {
        if (run.AddressMarks[static_cast<std::size_t>(a)] != 0) continue;
        const AddressRecordPrefix prefix = LoadAddress(a);
        SetNvar(1, a);
        SetNvar(2, prefix.RecordType);
        SetNvar(3, DecodeRecordNumber(prefix.OwnerId));
        SetNvar(4, prefix.OwnerKind);
        ReportPointerError(category::kUnreferenced, 62);
        ++found;
    }
    if (found == 0 || AnsweredEsc()) return;
    SetNvar(1, found);
    ReportPointerError(category::kNote, 63);
    if (!run.Repair) return;
    std::vector<std::int32_t> joined;
    // A second pass is needed because the loop above looks only at unmarked records, while the new
    // chain must also take in those already free.
    for (std::int32_t a = 1; a <= run.A; ++a)
        if (JoinsFreeChain(run.AddressMarks[static_cast<std::size_t>(a)])) joined.push_back(a);
    RebuildFreeChain(joined, Store().AddressHeader, &WriteFreeAddress);
}

void CheckMiscFreeChain(PointerRun& run) {
    StartPhase("VLDTM007");
    DatasetHeader& header = Store().MiscHeader;
    std::int32_t head = DecodeRecordNumber(header.FreeChainHead);
    // A head beyond the last record is treated as an empty chain. The header still holds the old
    // head, so the comparison at the end notices the difference and a repair writes 0.
    if (head > run.M) head = 0;
    const std::int32_t count = DecodeRecordNumber(header.FreeCount);
    std::int32_t counted = 0;
    std::int32_t previous = 0;
    std::int32_t link = head;
    bool cut = false;
    while (link != 0 && !AnsweredEsc()) {
        ++counted;
        SetNvar(1, counted);
        if (link > run.M) {
            SetNvar(2, link);
            ReportPointerError(category::kOther, 64);
            cut = true;
            break;
        }
        const std::int16_t mark = MiscMark(link);
        // Any mark ends the walk, including the free mark set below, so a chain that leads back
        // into itself stops at the first record it meets again.
        if (mark != 0) {
            SetNvar(2, mark);
            ReportPointerError(category::kDuplicate, 65);
            cut = true;
            break;
        }
        SetMiscMark(link, marks::kFree);
        previous = link;
        MiscRecordPrefix prefix;
        const MiscItemHeader item = ReadMiscItemLayout(link, prefix);
        const std::int32_t next = DecodeRecordNumber(item.Next);
        if (run.Repair &&
            (prefix.RecordType != kFreeRecordType || DecodeRecordNumber(prefix.OwnNumber) != link))
            WriteFreeMisc(link, next);
        link = next;
    }
    if (cut) {
        --counted;
        if (previous != 0) {
            if (run.Repair) WriteFreeMisc(previous, 0);
        } else {
            head = 0;
        }
    }
    if (AnsweredEsc()) return;
    if (count != counted) {
        SetNvar(2, count);
        ReportPointerError(category::kOther, 66);
    }
    // Unlike the error above, this also covers a wrong head with a matching count. Without repair
    // the header is left as it was.
    if (run.Repair && (DecodeRecordNumber(header.FreeChainHead) != head || count != counted)) {
        header.FreeChainHead = EncodeRecordNumber(head);
        header.FreeCount = EncodeRecordNumber(counted);
        MarkHeaderChanged(header);
    }
}

void CheckUnreferencedMiscRecords(PointerRun& run) {
    StartPhase("VLDTM008");
    std::vector<std::int32_t> joined;
    std::int32_t found = 0;
    for (std::int32_t k = 1; k <= run.M && !AnsweredEsc(); ++k) {
        const std::int16_t g = MiscMark(k);
        // Collected for all records before the tests below skip any. Esc can leave the list
        // incomplete, but then the function returns before using it.
        if (JoinsFreeChain(g)) joined.push_back(k);
        // Lets through only records nobody reached and families that were not reached through both
        // spouses.
        if (g != 0 && (g / 256 != kFamilyRecordClass || (g & 15) == kBothSpouses)) continue;
        MiscRecordPrefix prefix;
        const MiscItemHeader layout = ReadMiscItemLayout(k, prefix);
        const bool family = MiscRecordKind(prefix.RecordType) == kFamilyType;
        if (g != 0) {
            if (!family) continue;
            LoadMisc(k);
            const FamilyRecord& f = Store().CurrentFamily;
            // A family with a single spouse has no second chain that could have missed it.
            if (f.FirstSpouse == 0 || f.SecondSpouse == 0) continue;
            // A spouse outside the persons was listed and cleared with the rebuilt chains.
            const RecordNumber unreached = (g & 1) == 0 ? f.FirstSpouse : f.SecondSpouse;
            if (unreached < 1 || unreached > run.P) continue;
            SetNvar(1, f.FirstSpouse);
            SetNvar(2, f.SecondSpouse);
            SetNvar(3, g & 15);
            ReportPointerError(category::kSpouse, 67);
            continue;
        }
        // For a family the owner reported is a spouse, the first if there is one, instead of the
        // owner in the item layout.
        std::int32_t owner = DecodeRecordNumber(layout.OwnerId);
        if (family) {
            LoadMisc(k);
            const FamilyRecord& f = Store().CurrentFamily;
            owner = f.FirstSpouse != 0 ? f.FirstSpouse : f.SecondSpouse;
        }
        SetNvar(1, k);
        SetNvar(2, prefix.RecordType);
        SetNvar(3, owner);
        SetNvar(4, layout.OwnerKind);
        ReportPointerError(category::kUnreferenced, 68);
        ++found;
    }
    if (found == 0 || AnsweredEsc()) return;
    SetNvar(1, found);
    ReportPointerError(category::kNote, 69);
    // Reached only when at least one unreferenced record was found; otherwise the existing free
    // chain is left alone.
    if (run.Repair) RebuildFreeChain(joined, Store().MiscHeader, &WriteFreeMisc);
}

}  // namespace jqv
