// Rebuilding the chains that the person phase cut: a record that no chain reaches any more but
// that still names its owner, and that no chain gave to another owner, goes back into that
// owner's chain behind the records the chain still holds. Families go back into the chain of
// each spouse they name; events, items, addresses and note lines into their owner's chain, each
// run of them that still links together kept in its order, note lines by their line numbers.
// Runs when every person was examined, before the whole-file phases free what nobody uses.

#include <algorithm>
#include <compare>
#include <map>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "store/AddressStore.h"
#include "store/ChainWalk.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"
#include "utilities/PointerRun.h"
#include "utilities/ValidationErrors.h"
#include "utilities/ValidationState.h"

namespace jqv {

namespace {

constexpr std::int16_t kSpouseBits = 3;

// A record no chain reaches: its number, its next link and its place in its chain (a note
// line's line number, else its record number).
struct LostRecord {
    std::int32_t Number = 0;
    std::int32_t Next = 0;
    std::int32_t Place = 0;
};

// The chain a lost record names: the type of its records (note lines, addresses, events,
// items) and its owner.
struct LostChainKey {
    std::uint8_t Type = 0;
    std::uint8_t OwnerKind = 0;
    std::int32_t Owner = 0;
    auto operator<=>(const LostChainKey&) const = default;
};
using LostChains = std::map<LostChainKey, std::vector<LostRecord>>;

bool InRange(std::int32_t n, std::int32_t highest) {
    return n >= 1 && n <= highest;
}

void ChargeTo(std::int32_t person) {
    Validation().ErrorPersonId = static_cast<std::int16_t>(person);
}

// The owner kind a kind byte names, its old form included; 0 for none.
std::uint8_t OwnerKindOf(std::uint8_t byte) {
    for (std::uint8_t kind = kOwnerPerson; kind <= kOwnerMedical; ++kind) {
        std::uint8_t taken = byte;
        if (byte == kind || TakeLegacyForm(taken, kind)) return kind;
    }
    return 0;
}

// Whether the owner's chains were walked: a person, or an address, family, event or item that
// a chain reached.
bool OwnerWalked(const PointerRun& run, std::uint8_t kind, std::int32_t owner) {
    switch (kind) {
        case kOwnerPerson:
            return InRange(owner, run.P);
        case kOwnerAddress: {
            if (!InRange(owner, run.A)) return false;
            const std::int16_t mark = run.AddressMarks[static_cast<std::size_t>(owner)];
            return mark == marks::kPersonAddress || mark == marks::kOtherAddress;
        }
        case kOwnerFamily: {
            if (!InRange(owner, run.M)) return false;
            const std::int16_t mark = MiscMark(owner);
            return mark / 256 == kFamilyType && (mark & kSpouseBits) != 0;
        }
        case kOwnerEvent:
        case kOwnerEducation:
        case kOwnerOccupation:
        case kOwnerMilitary:
        case kOwnerMedical:
            return InRange(owner, run.M) && MiscMark(owner) == marks::PersonItem(kind);
        default:
            return false;
    }
}

// The lost records of a chain in the order they go back: each run of records that still link
// to each other stays together, the runs by the place of their first record. Every record is
// taken once, so a run that loops ends where it comes back.
std::vector<std::int32_t> OrderLost(std::vector<LostRecord> lost) {
    std::sort(lost.begin(), lost.end(),
              [](const LostRecord& a, const LostRecord& b) { return a.Number < b.Number; });
    const auto indexOf = [&lost](std::int32_t number) -> std::size_t {
        const auto at =
            std::lower_bound(lost.begin(), lost.end(), number,
                             [](const LostRecord& r, std::int32_t n) { return r.Number < n; });
        return at != lost.end() && at->Number == number
                   ? static_cast<std::size_t>(at - lost.begin())
                   : lost.size();
    };
    std::vector<bool> named(lost.size(), false);
    for (const LostRecord& r : lost) {
        const std::size_t next = indexOf(r.Next);
        if (next < lost.size() && lost[next].Number != r.Number) named[next] = true;
    }
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < lost.size(); ++i)
        if (!named[i]) starts.push_back(i);
    std::stable_sort(starts.begin(), starts.end(), [&lost](std::size_t a, std::size_t b) {
        return lost[a].Place < lost[b].Place;
    });
    // Records that only loop among themselves follow in ascending order.
    for (std::size_t i = 0; i < lost.size(); ++i)
        if (named[i]) starts.push_back(i);
    std::vector<bool> taken(lost.size(), false);
    std::vector<std::int32_t> order;
    for (std::size_t i : starts) {
        while (i < lost.size() && !taken[i]) {
            taken[i] = true;
            order.push_back(lost[i].Number);
            i = indexOf(lost[i].Next);
        }
    }
    return order;
}

// The owner kind, owner id and next link of a misc record of type t in the store's buffers.
struct MiscChainFields {
    std::uint8_t* OwnerKind;
    RecordNumber* OwnerId;
    RecordNumber* Next;
};

MiscChainFields ChainFieldsOf(std::uint8_t type) {
    StoreState& store = Store();
    if (type == kNoteLineType) {
        NoteLineRecord& r = store.CurrentNoteLine;
        return {&r.OwnerKind, &r.OwnerId, &r.Next};
    }
    if (type == kEventType) {
        EventRecord& r = store.CurrentEvent;
        return {&r.OwnerKind, &r.OwnerId, &r.Next};
    }
    MiscItemHeader& r = store.CurrentMiscItem;
    return {&r.OwnerKind, &r.OwnerId, &r.Next};
}

// Reads record n of a chain (an address or a misc record of the type) and gives its next link.
std::int32_t NextOf(std::int32_t n, std::uint8_t type) {
    if (type == kAddressRecordType) return DecodeRecordNumber(LoadAddress(n).Next);
    LoadMisc(n);
    return DecodeRecordNumber(*ChainFieldsOf(type).Next);
}

void WriteNext(std::int32_t n, std::uint8_t type, std::int32_t next) {
    if (type == kAddressRecordType) {
        LoadAddress(n);
        Store().CurrentAddressPrefix.Next = EncodeRecordNumber(next);
        WriteAddressRecord();
        return;
    }
    LoadMisc(n);
    *ChainFieldsOf(type).Next = EncodeRecordNumber(next);
    WriteMiscRecord();
}

// The last record of a chain and the number it holds. The person phase left the chain sound;
// should it not be, the walk ends at the damage and the chain takes nothing.
struct ChainEnd {
    std::int32_t Last = 0;
    std::int32_t Count = 0;
    bool Sound = true;
};

ChainEnd EndOfChain(RecordNumber head, std::uint8_t type) {
    const bool addresses = type == kAddressRecordType;
    const std::int32_t highest =
        ChainLimit(addresses ? ChainDataset::Addresses : ChainDataset::Misc);
    ChainWalk walk(addresses ? ChainDataset::Addresses : ChainDataset::Misc);
    ChainEnd end;
    for (RecordNumber link = head; walk(link);) {
        const std::int32_t n = DecodeRecordNumber(link);
        if (!InRange(n, highest)) {
            end.Sound = false;
            break;
        }
        end.Last = n;
        ++end.Count;
        link = EncodeRecordNumber(NextOf(n, type));
    }
    end.Sound = end.Sound && !walk.Damaged();
    return end;
}

// Rewrites the lost records as the chain's tail, in order, and links the tail in.
void Relink(PointerRun& run, const LostChainKey& key, const std::vector<std::int32_t>& order) {
    StoreState& store = Store();
    const ChainOwner owner{key.OwnerKind, key.Owner};
    const RecordNumber head = OwnerHeadField(run, owner, key.Type);
    const ChainEnd end = EndOfChain(head, key.Type);
    if (!end.Sound) return;
    const auto total = static_cast<std::int32_t>(end.Count + order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::int32_t n = order[i];
        const std::int32_t next = i + 1 < order.size() ? order[i + 1] : 0;
        if (key.Type == kAddressRecordType) {
            LoadAddress(n);
            AddressRecordPrefix& prefix = store.CurrentAddressPrefix;
            prefix.RecordType = kAddressRecordType;
            prefix.OwnNumber = EncodeRecordNumber(n);
            prefix.OwnerKind = key.OwnerKind;
            prefix.OwnerId = EncodeRecordNumber(key.Owner);
            prefix.Next = EncodeRecordNumber(next);
            WriteAddressRecord();
            continue;
        }
        LoadMisc(n);
        store.CurrentMiscPrefix = MiscRecordPrefix{key.Type, EncodeRecordNumber(n)};
        const MiscChainFields fields = ChainFieldsOf(key.Type);
        *fields.OwnerKind = key.OwnerKind;
        *fields.OwnerId = EncodeRecordNumber(key.Owner);
        *fields.Next = EncodeRecordNumber(next);
        if (key.Type == kNoteLineType) {
            const std::int32_t line = end.Count + static_cast<std::int32_t>(i) + 1;
            store.CurrentNoteLine.Previous = EncodeRecordNumber(i == 0 ? end.Last : order[i - 1]);
            store.CurrentNoteLine.Sequence = static_cast<std::int16_t>(line == 1 ? total : line);
        }
        WriteMiscRecord();
    }
    if (end.Last == 0) {
        OwnerHeadField(run, owner, key.Type) = EncodeRecordNumber(order.front());
        WriteOwner(run, owner);
    } else {
        WriteNext(end.Last, key.Type, order.front());
    }
    if (key.Type == kNoteLineType && end.Count > 0) {
        // The first line counts the lines of the chain.
        LoadMisc(DecodeRecordNumber(head));
        store.CurrentNoteLine.Sequence = static_cast<std::int16_t>(total);
        WriteMiscRecord();
    }
}

// The line that says which records go back into which chain.
void ReportRejoined(const PointerRun& run, const LostChainKey& key,
                    const std::vector<std::int32_t>& order) {
    ChargeTo(key.OwnerKind == kOwnerPerson ? key.Owner : 0);
    SetNvar(1, key.Owner);
    SetNvar(2, static_cast<std::int64_t>(order.size()));
    SetNvar(3, order.front());
    if (key.Type == kNoteLineType) {
        SetMvar(run, key.OwnerKind);
        ReportPointerError(category::kComment, 83);
    } else if (key.Type == kAddressRecordType) {
        SetMvar(run, key.OwnerKind);
        ReportPointerError(category::kAddress, 85);
    } else {
        SetMvar(run, key.Type);
        ReportPointerError(key.Type == kEventType ? category::kEvent : category::kMisc, 84);
    }
}

// Each lost chain goes back (written when repairing); its records are marked as reached and
// the chains they own walked.
void Rejoin(PointerRun& run, const LostChains& chains) {
    for (const auto& [key, lost] : chains) {
        if (AnsweredEsc()) return;
        const std::vector<std::int32_t> order = OrderLost(lost);
        if (order.empty()) continue;
        ReportRejoined(run, key, order);
        if (run.Repair) Relink(run, key, order);
        for (const std::int32_t n : order) {
            if (key.Type == kAddressRecordType) {
                run.AddressMarks[static_cast<std::size_t>(n)] =
                    key.OwnerKind == kOwnerPerson ? marks::kPersonAddress : marks::kOtherAddress;
                const RecordNumber notes = LoadAddress(n).NotesHead;
                if (notes != 0) WalkNotesChain(run, ChainOwner{kOwnerAddress, n}, notes);
            } else if (key.Type == kNoteLineType) {
                SetMiscMark(n, NotesMark(key.OwnerKind));
            } else {
                SetMiscMark(n, marks::PersonItem(key.Type));
                WalkItemOwnChains(run, key.Type, n);
            }
        }
    }
}

// The misc records of a type no chain reached, each under the chain it names: note lines of
// any owner whose chains were walked, events and items of a person.
LostChains FindLostMisc(PointerRun& run, bool notes) {
    LostChains chains;
    for (std::int32_t k = 1; k <= run.M && !AnsweredEsc(); ++k) {
        if (MiscMark(k) != 0 || Disputed(run.DisputedMisc, k)) continue;
        MiscRecordPrefix prefix;
        const MiscItemHeader layout = ReadMiscItemLayout(k, prefix);
        const std::uint8_t type =
            prefix.RecordType == kSecondEventType ? kEventType : prefix.RecordType;
        const bool item = type >= kEventType && type <= kMedicalType;
        if (notes ? type != kNoteLineType : !item) continue;
        const std::uint8_t kind = OwnerKindOf(layout.OwnerKind);
        const std::int32_t owner = DecodeRecordNumber(layout.OwnerId);
        if ((!notes && kind != kOwnerPerson) || !OwnerWalked(run, kind, owner)) continue;
        LostRecord lost{k, DecodeRecordNumber(layout.Next), k};
        if (notes) {
            LoadMisc(k);
            const NoteLineRecord& line = Store().CurrentNoteLine;
            lost.Place = line.Previous == 0 ? 1 : line.Sequence;
        }
        chains[LostChainKey{type, kind, owner}].push_back(lost);
    }
    return chains;
}

LostChains FindLostAddresses(PointerRun& run) {
    LostChains chains;
    for (std::int32_t a = 1; a <= run.A && !AnsweredEsc(); ++a) {
        if (run.AddressMarks[static_cast<std::size_t>(a)] != 0 ||
            Disputed(run.DisputedAddresses, a))
            continue;
        const AddressRecordPrefix prefix = LoadAddress(a);
        std::uint8_t type = prefix.RecordType;
        TakeLegacyForm(type, kAddressRecordType);
        const std::uint8_t kind = OwnerKindOf(prefix.OwnerKind);
        const std::int32_t owner = DecodeRecordNumber(prefix.OwnerId);
        if (type != kAddressRecordType || kind == kOwnerAddress || kind == kOwnerEvent ||
            !OwnerWalked(run, kind, owner))
            continue;
        chains[LostChainKey{kAddressRecordType, kind, owner}].push_back(
            {a, DecodeRecordNumber(prefix.Next), a});
    }
    return chains;
}

// A family that the chain of a spouse it names does not reach goes into that spouse's chain
// (by its marriage date); a spouse field outside the persons that no chain restored is cleared.
// A family met for the first time has its places, notes and addresses walked.
void RejoinFamily(PointerRun& run, std::int32_t k, std::int16_t g) {
    StoreState& store = Store();
    LoadMisc(k);
    const FamilyRecord f = store.CurrentFamily;
    const RecordNumber spouses[] = {f.FirstSpouse, f.SecondSpouse};
    const auto named = [&run](RecordNumber spouse) { return InRange(spouse, run.P); };
    // A family that names no person and that no chain reached is left to be freed.
    if (g == 0 && !named(spouses[0]) && !named(spouses[1])) return;
    const bool firstVisit = (g & kSpouseBits) == 0;
    for (std::int16_t slot = 1; slot <= 2; ++slot) {
        const RecordNumber spouse = spouses[slot - 1];
        if ((g & slot) != 0 || spouse == 0 || (slot == 2 && spouse == spouses[0])) continue;
        SetNvar(1, k);
        SetNvar(2, spouse);
        if (!named(spouse)) {
            ChargeTo(0);
            ReportPointerError(category::kSpouse, 82);
            if (!run.Repair) continue;
            LoadMisc(k);
            FamilyRecord& held = store.CurrentFamily;
            (slot == 1 ? held.FirstSpouse : held.SecondSpouse) = 0;
            (slot == 1 ? held.FirstSpouseNextFamily : held.SecondSpouseNextFamily) = 0;
            WriteMiscRecord();
            continue;
        }
        ChargeTo(spouse);
        SetNvar(2, spouses[0]);
        SetNvar(3, spouses[1]);
        SetNvar(4, spouse);
        ReportPointerError(category::kSpouse, 81);
        if (run.Repair) {
            LoadMisc(k);
            FamilyRecord& held = store.CurrentFamily;
            (slot == 1 ? held.FirstSpouseNextFamily : held.SecondSpouseNextFamily) = 0;
            WriteMiscRecord();
            EditFamilyChain(ChainEdit::Add, spouse, EncodeRecordNumber(k));
        }
        g = static_cast<std::int16_t>(g | slot | marks::kFamilyBase);
        SetMiscMark(k, g);
    }
    if (!firstVisit || (g & kSpouseBits) == 0) return;
    WalkFamilyPlaceChain(run, k, f.PlaceRecord);
    WalkFamilyNotesAndAddresses(run, k);
}

void RejoinFamilies(PointerRun& run) {
    for (std::int32_t k = 1; k <= run.M && !AnsweredEsc(); ++k) {
        const std::int16_t g = MiscMark(k);
        if (g != 0 && (g / 256 != kFamilyType || (g & kSpouseBits) == kSpouseBits)) continue;
        MiscRecordPrefix prefix;
        ReadMiscItemLayout(k, prefix);
        if (prefix.RecordType == kFamilyType) RejoinFamily(run, k, g);
    }
}

}  // namespace

void RejoinLostRecords(PointerRun& run) {
    // Owners first: families, then the events and items of persons, then addresses, whose owners
    // may be any of these, then note lines, whose owners may be addresses too.
    RejoinFamilies(run);
    Rejoin(run, FindLostMisc(run, false));
    Rejoin(run, FindLostAddresses(run));
    Rejoin(run, FindLostMisc(run, true));
    ChargeTo(0);
}

}  // namespace jqv
