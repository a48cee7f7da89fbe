/*
 * Asks which persons to select and turns the answer into one flag per person. AskRecordSelection
 * dispatches on the choice; the helpers set entries from 1 up, and the total goes into entry 0 at
 * the end. A helper that cannot deliver returns false before it has set a flag, so the question is
 * put again with the vector unchanged. Success and Esc are told apart by the shared LastStatus.
 */
#include "utilities/RecordSelection.h"

#include <algorithm>

#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "relations/SelectFile.h"

namespace jqv {

namespace {

enum Choice : std::int16_t { kAll = 1, kWorkFile = 2, kSelectFile = 3, kIdRange = 4 };

// Entry 0 is the count slot, so a vector of 101 entries covers persons 1 to 100.
std::int32_t PersonCount(const std::vector<std::int16_t>& flags) {
    return static_cast<std::int32_t>(flags.size()) - 1;
}

// Ids outside the vector are dropped; the lower bound also keeps entry 0, the count, from being
// overwritten.
void Flag(std::vector<std::int16_t>& flags, std::int32_t id) {
    if (id >= 1 && id <= PersonCount(flags)) flags[static_cast<std::size_t>(id)] = 1;
}

void FlagRange(std::vector<std::int16_t>& flags, std::int32_t first, std::int32_t last) {
    for (std::int32_t id = first; id <= last; ++id)
        Flag(flags, id);
}

// Every flag not 0 becomes 1; the count of them.
std::int32_t Normalize(std::vector<std::int16_t>& flags) {
    // Counting flags rather than records read means that a person met twice in the work file
    // counts once. Entry 0 is left out.
    std::int32_t count = 0;
    for (std::int32_t id = 1; id <= PersonCount(flags); ++id) {
        std::int16_t& flag = flags[static_cast<std::size_t>(id)];
        flag = flag != 0 ? 1 : 0;
        count += flag;
    }
    return count;
}

// The persons of the relationship work file; false when it does not open.
bool FlagWorkFilePersons(std::vector<std::int16_t>& flags) {
    SharedState& s = state();
    std::int16_t kind = 0;
    OpenRelationshipWorkFile(WorkFileMode::Read, kind);
    if (s.LastStatus != -1) return false;
    ShowMessage("XXXXM064");
    std::int16_t recordKind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, recordKind, position);
    while (recordKind >= 1 && recordKind <= 8) {
        // Repeated persons carry negative ids.
        Flag(flags, RelationshipWork().CurrentDescendantRecord.PersonId);
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, recordKind, position);
    }
    CloseMessageWindow();
    CloseChannel(kWorkFileChannel);
    return true;
}

bool FlagSelectFilePersons(std::vector<std::int16_t>& flags) {
    // Loaded into a scratch vector, so a failed load leaves flags as they were.
    std::vector<std::int16_t> loaded(flags.size(), 0);
    std::int32_t result = -1;
    LoadSelectFile(loaded, result);
    if (result < 0) return false;
    for (std::int32_t id = 1;
         id <= PersonCount(flags) && id < static_cast<std::int32_t>(loaded.size()); ++id)
        flags[static_cast<std::size_t>(id)] = loaded[static_cast<std::size_t>(id)];
    return true;
}

// The range asked with GetIDRange; false when cancelled. Ids out of range fall back to the
// whole file's ends.
bool FlagIdRange(std::vector<std::int16_t>& flags, std::int32_t& count) {
    std::int16_t first = 0;
    std::int16_t last = 0;
    GetIDRange(first, last);
    if (AnsweredEsc()) return false;
    const std::int32_t p = PersonCount(flags);
    // With 100 persons, first 50 and last 0 give 50 to 100, count 51; first 90 and last 20 give 1
    // to 20, because a start past the end falls back to 1. With no persons the range is 1 to 0 and
    // the count 0.
    const std::int32_t to = last <= 0 || last > p ? p : last;
    const std::int32_t from = first <= 0 || first > to ? 1 : first;
    FlagRange(flags, from, to);
    count = std::max(to - from + 1, 0);
    return true;
}

}  // namespace

void AskRecordSelection(std::int16_t selectionNumber, std::vector<std::int16_t>& flags,
                        std::int16_t& choice) {
    SharedState& s = state();
    if (flags.empty()) flags.assign(1, 0);
    for (;;) {
        s.MessageVars.NVAR[1] = selectionNumber;
        ShowMessage("VLDTM030");
        if (AnsweredEsc()) {
            s.LastStatus = 0;
            return;
        }
        const std::int64_t answer = Val(s.AnswerText);
        // An answer outside 1 to 4, such as 7, selects every person.
        choice = answer >= kAll && answer <= kIdRange ? static_cast<std::int16_t>(answer)
                                                      : static_cast<std::int16_t>(kAll);
        std::int32_t count = 0;
        bool made = true;
        switch (choice) {
            case kWorkFile:
                made = FlagWorkFilePersons(flags);
                count = Normalize(flags);
                break;
            case kSelectFile:
                made = FlagSelectFilePersons(flags);
                count = Normalize(flags);
                break;
            case kIdRange:
                made = FlagIdRange(flags, count);
                break;
            default:
                FlagRange(flags, 1, PersonCount(flags));
                count = PersonCount(flags);
                break;
        }
        if (!made) continue;
        // The count is computed in 32 bits but the entry holds 16, so more than 32767 persons are
        // recorded as 32767.
        flags[0] = static_cast<std::int16_t>(std::min<std::int32_t>(count, INT16_MAX));
        s.LastStatus = -1;
        return;
    }
}

}  // namespace jqv
