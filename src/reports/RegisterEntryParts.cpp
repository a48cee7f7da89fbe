// What the parts of a register entry share: the paragraph composer, the label slots and the
// small lookups of register values, generation codes and work records.

#include <algorithm>
#include <cmath>

#include "core/DateTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/LineageNumberText.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/GroupSheetOptions.h"
#include "reports/RegisterEntryParts.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterState.h"
#include "store/ChainWalk.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kComposeLength = 512;

}  // namespace

RegisterProse::RegisterProse() : text_(kComposeLength, ' ') {}

void RegisterProse::Put(std::string_view text, std::size_t blanks) {
    PutAt(at_, text, blanks);
}

void RegisterProse::PutAfterBlank(std::string_view text, std::size_t blanks) {
    PutAt(at_ + 1, text, blanks);
}

void RegisterProse::PutLabelled(int slot, std::string_view value, std::size_t blanks) {
    Put(Label(slot));
    PutAt(at_ + 1, value, blanks);
}

void RegisterProse::PutAt(std::int64_t column, std::string_view text, std::size_t blanks) {
    if (text.empty()) {
        at_ = std::max<std::int64_t>(column, 1);
        return;
    }
    const auto end = static_cast<std::size_t>(column) + text.size() + blanks;
    if (end > text_.size()) text_.resize(end, ' ');
    PutText(text_, column, text);
    at_ = NextBlankRun(text_, column, blanks);
}

void RegisterProse::PutWhole(std::int64_t column, std::string_view text) {
    const auto end = static_cast<std::size_t>(std::max<std::int64_t>(column, 1)) + text.size();
    if (end > text_.size()) text_.resize(end + 1, ' ');
    PutText(text_, column, text);
    at_ = column + static_cast<std::int64_t>(text.size());
}

void RegisterProse::Skip(std::int64_t n) {
    at_ += n;
    if (static_cast<std::size_t>(at_) >= text_.size())
        text_.resize(static_cast<std::size_t>(at_) + 1, ' ');
}

bool RegisterProse::Empty() const {
    return RTrimView(text_).empty();
}

void RegisterProse::Refer(RecordNumber person, std::int16_t kind) {
    referPerson_ = person;
    referKind_ = kind;
}

void RegisterProse::Write() {
    PageState& page = state().ReportPage;
    if (referPerson_ > 0) {
        page.ReferencePerson = referPerson_;
        page.ReferenceKind = referKind_;
        referPerson_ = 0;
    }
    WriteWrapped(RTrimView(text_));
    text_.assign(kComposeLength, ' ');
    at_ = 1;
}

RegisterProse& EntryProse() {
    static RegisterProse prose;
    return prose;
}

const std::string& Label(int slot) {
    return RegisterLabel(slot);
}

std::int64_t LabelWidth(int slot) {
    return RegisterLabelWidth(slot);
}

bool NotBlank(std::string_view text) {
    return !RTrimView(text).empty();
}

std::string FieldText(std::string_view text, std::size_t width) {
    return RTrim(text.substr(0, std::min(width, text.size())));
}

std::string MonthNameDate(std::int16_t mmdd, std::int16_t year) {
    if (year == 0 && mmdd == 0) return std::string();
    return Trim(FormatDateWithMonthName(mmdd, year, 1));
}

bool PersonIdsOn() {
    const std::int16_t ids = state().ReportOptions.PersonIds;
    return ids != 0 && ids != 2;
}

std::string IdGroup(RecordNumber id) {
    return "(" + Label(regrslot::kIdLabel) + Decimal(DecodeRecordNumber(id)) + ")";
}

std::string AncestorNumberText() {
    return LineageNumberText(std::fabs(RelationshipWork().CurrentAncestorRecord.Lineage));
}

bool RereadAncestorRecord(RecordNumber person) {
    const std::vector<std::int32_t>& positions = CurrentRegister().AncestorPositions;
    const std::int32_t id = DecodeRecordNumber(person);
    if (id <= 0 || static_cast<std::size_t>(id) >= positions.size()) return false;
    std::int32_t position = positions[static_cast<std::size_t>(id)];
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
    if (!ReadPersonRecord(parent)) return 0;
    RecordNumber at = Store().CurrentPerson.FirstChild;
    ChainWalk children(ChainDataset::Persons);
    for (std::int32_t index = 1; children.Visit(at); ++index) {
        if (SameRecord(at, child)) return index;
        if (!ReadPersonRecord(at)) return 0;
        at = NextChildOf(Store().CurrentPerson, parent);
    }
    return 0;
}

}  // namespace jqv
