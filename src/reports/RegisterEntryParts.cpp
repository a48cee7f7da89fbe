// What the parts of a register entry share: the label slots and the small lookups of register
// values, generation codes and work records.

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/LineageNumberText.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reports/FlowingText.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/GroupSheetOptions.h"
#include "reports/RegisterEntryParts.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterState.h"
#include "store/ChainWalk.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

const std::string& Label(int slot) {
    return RegisterLabel(slot);
}

std::int64_t LabelWidth(int slot) {
    return RegisterLabelWidth(slot);
}

bool NotBlank(std::string_view text) {
    return !RTrimView(text).empty();
}

// Cutting before trimming also removes blanks that the cut leaves at the end. A text shorter than
// the width comes back without padding. With width 5, "12345-6789" gives "12345".
std::string FieldText(std::string_view text, std::size_t width) {
    return RTrim(text.substr(0, std::min(width, text.size())));
}

// Only a date with both parts zero is empty; a year alone or a month and day alone still goes to
// the formatter.
std::string MonthNameDate(std::int16_t mmdd, std::int16_t year) {
    if (year == 0 && mmdd == 0) return std::string();
    return Trim(FormatDateWithMonthName(mmdd, year, 1));
}

std::string IdGroup(RecordNumber id) {
    return "(" + Label(regrslot::kIdLabel) + Decimal(DecodeRecordNumber(id)) + ")";
}

// The sign of the lineage value is dropped, so -12 and 12 give the same number. It reads the
// record that RereadAncestorRecord leaves behind, so that call must have succeeded first.
std::string AncestorNumberText() {
    return LineageNumberText(std::fabs(RelationshipWork().CurrentAncestorRecord.Lineage));
}

bool RereadAncestorRecord(RecordNumber person) {
    const std::vector<std::int32_t>& positions = CurrentRegister().AncestorPositions;
    const std::int32_t id = DecodeRecordNumber(person);
    // The decoded id is the index into the positions, so ids of zero or less, or beyond the table,
    // count as no ancestor.
    if (id <= 0 || static_cast<std::size_t>(id) >= positions.size()) return false;
    std::int32_t position = positions[static_cast<std::size_t>(id)];
    // A position of zero or less marks a person without an ancestor record.
    if (position <= 0) return false;
    std::int16_t kind = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::RelationRecord, kind, position);
    return kind != workrecord::kFailure;
}

std::int32_t PersonChainLimit() {
    return ChainLimit(ChainDataset::Persons);
}

RecordNumber NextChildOf(const PersonRecord& c, RecordNumber parent) {
    return SameRecord(c.Mother, parent) ? c.NextSiblingViaMother : c.NextSiblingViaFather;
}

std::int32_t ChildListNumber(RecordNumber parent, RecordNumber child) {
    // Only the links of each person are needed: the persons are seen in place, the last one
    // read left in CurrentPerson as reading each whole would leave it.
    PersonReadsInPlace reads;
    const std::optional<PersonRecordView> p = reads.Read(parent);
    if (!p) return 0;
    RecordNumber at = p->FirstChild();
    ChainWalk children(ChainDataset::Persons);
    for (std::int32_t index = 1; children.Visit(at); ++index) {
        // The match is tested before the child is read, so the child itself is not read here:
        // CurrentPerson then holds the sibling before it, or the parent for a first child. In a
        // list A, B, C, asking for C reads the parent, A and B and returns 3.
        if (SameRecord(at, child)) return index;
        const std::optional<PersonRecordView> c = reads.Read(at);
        if (!c) return 0;
        // Each child has one sibling link per parent. Following the link of this parent's side
        // keeps the walk in this parent's list when half-siblings are in it.
        at =
            SameRecord(c->Mother(), parent) ? c->NextSiblingViaMother() : c->NextSiblingViaFather();
    }
    return 0;
}

std::int32_t ListedChildNumber(RecordNumber parent, RecordNumber child) {
    const StoreState& store = Store();
    // Kept numbers are used only once the loop marks have been read and none was found; otherwise
    // the chain is walked again.
    const bool noLoops = store.AncestorLoopsRead && store.AncestorLoopMarks.empty();
    const RegisterListedChild* listed =
        noLoops ? CurrentRegister().ListedChildren.Find(DecodeRecordNumber(child)) : nullptr;
    if (listed != nullptr) {
        for (std::size_t k = 0; k < listed->Parents.size(); ++k)
            if (listed->Parents[k] == parent) return listed->Numbers[k];
    }
    return ChildListNumber(parent, child);
}

void KeepListedChildNumber(RecordNumber parent, RecordNumber child, std::int32_t number) {
    KeptValues<RegisterListedChild>& kept = CurrentRegister().ListedChildren;
    const std::int32_t id = DecodeRecordNumber(child);
    RegisterListedChild* listed = kept.Find(id);
    if (listed == nullptr) {
        // When the store does not hold this id, nothing is kept and ListedChildNumber walks the
        // chain instead.
        if (!kept.Holds(id)) return;
        listed = &kept.Keep(id, {});
    }
    // A child is listed in the entries of its two parents (each list numbers it as before when it
    // prints again).
    for (std::size_t k = 0; k < listed->Parents.size(); ++k) {
        // Slots fill from the front, so a known parent is met before a free slot, which is marked
        // by 0. The first number kept for a parent stays. When no slot is free, the number is
        // dropped and the chain answers for that parent.
        if (listed->Parents[k] == parent) return;
        if (listed->Parents[k] == 0) {
            listed->Parents[k] = parent;
            listed->Numbers[k] = number;
            return;
        }
    }
}

}  // namespace jqv
