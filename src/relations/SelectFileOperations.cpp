/*
 * Runs the save, load and combine operations between select files and the selection flags in the
 * shared state. SelectFILE takes an operation word, or asks for one in a loop, and RunOperation
 * sends it to SaveSelection or CombineSelection. A save builds rules and values in memory before
 * handing them to FinishSelectFile. A load or combination reads the whole stored selection first,
 * then replaces the rules, merges the flags id by id and recounts. A failed open or read therefore
 * leaves rules and flags as they were.
 */
#include "relations/SelectFileOperations.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/RunTimeError.h"
#include "relations/SelectFile.h"
#include "relations/SelectFileState.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

enum class Combine { Load, Merge, And, Exclude };

std::int32_t PersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

// The flags are indexed by person id with element 0 apart, so 100 persons need 101 elements. The
// array only grows here; new elements are 0, and existing ones keep their values.
std::vector<std::int16_t>& SizedFlags() {
    std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    const auto size = static_cast<std::size_t>(PersonCount()) + 1;
    if (flags.size() < size) flags.resize(size, 0);
    return flags;
}

// With nobody selected the tally still has its starting values, so the low id becomes 32767 and
// the high id 0.
void TakeCounts(const SelectionTally& tally) {
    SelectionState& sel = state().Selection;
    sel.SelectedPrimaryCount = tally.Primary;
    sel.SelectedSecondaryCount = tally.Secondary;
    sel.SelectedCount = tally.Total();
    sel.SelectedLowId = tally.Lowest;
    sel.SelectedHighId = tally.Highest;
}

// The new file has status 255 from OpenSelectFile until FinishSelectFile writes the header again
// as saved. A cancelled or failed open ends the save before anything is changed here.
void SaveSelection(const SelectRuleModel& rules) {
    SharedState& s = state();
    OpenSelectFile(WorkFileMode::New);
    if (s.LastStatus != -1) return;
    try {
        // This is a reference, not a copy: the fields set below go into the header that
        // FinishSelectFile writes, and the counts it puts there are read back through the same
        // name afterwards.
        SelectFileHeader& header = SelectFiles().SelectHeader;
        // HighestRule can be 0 after BeginSearch, which stores no rules. The upper limit keeps the
        // loop within slots 1 to 10.
        const std::int16_t ruleCount =
            std::clamp<std::int16_t>(rules.HighestRule, 0, kRuleSlotCount);
        header.ProgramGroup = SavingProgramGroup();
        header.RuleCount = static_cast<std::uint8_t>(ruleCount);
        header.SecondaryBits = static_cast<std::uint8_t>(rules.SecondarySelectionBits);

        std::string bytes;
        for (std::int16_t n = 1; n <= ruleCount; ++n)
            bytes += EncodeSelectRule(rules.Rules[static_cast<std::size_t>(n)]);
        SelectionTally tally;
        // The values go straight after the last rule, where SelectValuesOffset looks for them.
        // They stop at the highest selected id, since nobody above it is selected.
        bytes += SelectionValueBytes(s.Selection.SelectionFlags, s.Selection.SelectedHighId, tally);
        FinishSelectFile(bytes, tally);

        SelectionState& sel = s.Selection;
        sel.SelectedCount = header.TotalCount;
        sel.SelectedPrimaryCount = header.PrimaryCount;
        sel.SelectedSecondaryCount = header.SecondaryCount;
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
    }
}

// Works out one person's new flag. For a merge, stored 2 with current 1 gives 3, whose low bit
// makes it plain primary 1, while 2 with 0 stays 2. AND works on the bits: 1 with 1 stays 1, 1
// with 2 becomes 0. Exclude clears the flag for any stored value other than 0.
std::int16_t Combined(Combine how, std::int16_t stored, std::int16_t current) {
    switch (how) {
        case Combine::Load:
            return stored;
        case Combine::Merge:
            return ((stored | current) & 1) != 0 ? 1 : static_cast<std::int16_t>(stored | current);
        case Combine::And:
            return static_cast<std::int16_t>(stored & current);
        case Combine::Exclude:
            return stored != 0 ? 0 : current;
    }
    return current;
}

// What a stored selection holds: its rules and the values of ids 1 to n.
struct StoredSelection {
    std::vector<SelectRule> Rules;
    std::string Values;
};

// Reads the rules and values of the open file, all or nothing.
StoredSelection ReadStoredSelection(const SelectFileHeader& header) {
    const std::int32_t n = ReadableSelectIds(header);
    const std::int64_t start = SelectValuesOffset(header.RuleCount);
    // Checked before anything is read, so a file too short for its header goes the same way as a
    // read error. One rule and 50 values need at least 32 + 159 + 50 = 241 bytes.
    if (ChannelLength(kSelectFileChannel) < start + n) throw RunTimeError(err::kInputPastEndOfFile);
    StoredSelection stored;
    // A header can count up to 255 rules, but the model has 10 slots. Rules past the tenth are
    // left unread, while the start of the values still counts all of them.
    const std::int32_t kept = std::min<std::int32_t>(header.RuleCount, kRuleSlotCount);
    if (kept > 0) {
        // ReadBytes takes positions from 1 and SelectValuesOffset gives offsets from 0, hence the
        // 1 added here and for the values.
        const std::string bytes = ReadBytes(kSelectFileChannel, SelectValuesOffset(0) + 1,
                                            static_cast<std::size_t>(kept) * kSelectRuleSize);
        for (std::int32_t n = 0; n < kept; ++n)
            stored.Rules.push_back(DecodeSelectRule(
                std::string_view(bytes).substr(static_cast<std::size_t>(n) * kSelectRuleSize)));
    }
    stored.Values = ReadBytes(kSelectFileChannel, start + 1, static_cast<std::size_t>(n));
    return stored;
}

void TakeStoredRules(const SelectFileHeader& header, const StoredSelection& stored,
                     SelectRuleModel& rules) {
    // The secondary choices are taken even from a file without rules; the rules in the window are
    // then kept.
    rules.SecondarySelectionBits = header.SecondaryBits;
    if (header.RuleCount == 0) return;
    rules.ClearRules();
    for (std::size_t n = 0; n < stored.Rules.size(); ++n)
        rules.StoreRule(static_cast<std::int16_t>(n + 1), stored.Rules[n]);
    // Set outright because StoreRule only raises HighestRule, and ClearRules leaves it alone.
    // Without this, a file with two rules loaded over five would still count five.
    rules.HighestRule = static_cast<std::int16_t>(stored.Rules.size());
}

void CombineSelection(Combine how, SelectRuleModel& rules) {
    SharedState& s = state();
    OpenSelectFile(WorkFileMode::Read);
    if (s.LastStatus != -1) return;
    StoredSelection stored;
    // A copy, so the values used below do not depend on the shared header staying unchanged.
    const SelectFileHeader header = SelectFiles().SelectHeader;
    try {
        stored = ReadStoredSelection(header);
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        return;
    }
    TakeStoredRules(header, stored, rules);

    std::vector<std::int16_t>& flags = SizedFlags();
    const auto n = static_cast<std::int32_t>(stored.Values.size());
    // Taken before TakeCounts overwrites the high id, and held to the person count so that the
    // last loop stays inside the flags.
    const std::int32_t rememberedHigh = std::min(s.Selection.SelectedHighId, PersonCount());
    // A load clears everybody first, so persons above the stored values end up unselected and need
    // no counting later.
    if (how == Combine::Load) std::fill(flags.begin(), flags.end(), 0);
    SelectionTally tally;
    for (std::int32_t id = 1; id <= n; ++id) {
        std::int16_t& flag = flags[static_cast<std::size_t>(id)];
        const auto value =
            static_cast<std::uint8_t>(stored.Values[static_cast<std::size_t>(id - 1)]);
        // The stored byte is taken as unsigned, so 200 stays 200 and does not turn negative, which
        // the tally would skip.
        flag = Combined(how, value, flag);
        tally.Count(id, flag);
    }
    // The stored selection ends at n: the persons above it are kept, except by "AND".
    for (std::int32_t id = n + 1; id <= rememberedHigh; ++id) {
        std::int16_t& flag = flags[static_cast<std::size_t>(id)];
        if (how == Combine::And) {
            flag = 0;
        } else if (how != Combine::Load) {
            // Counting the kept persons matters: with stored values to id 50 and a selected person
            // 80, a merge must still report 80 as the high id.
            tally.Count(id, flag);
        }
    }
    // Element 0 belongs to no person; it carries the lowest selected id, or 32767 when there is
    // none.
    flags[0] = static_cast<std::int16_t>(tally.Lowest);
    TakeCounts(tally);
}

void RunOperation(std::string_view OPT, SelectRuleModel& rules) {
    if (OPT == "SAVE") {
        SaveSelection(rules);
    } else if (OPT == "LOAD") {
        CombineSelection(Combine::Load, rules);
    } else if (OPT == "MERG") {
        CombineSelection(Combine::Merge, rules);
    } else if (OPT == "AND") {
        CombineSelection(Combine::And, rules);
    } else if (OPT == "EXCL") {
        CombineSelection(Combine::Exclude, rules);
    } else {
        return;
    }
    // Reached after failed and cancelled operations too, since those return normally. An unknown
    // word returns before it.
    CloseFamilyFile();
}

// The operation of a LISTM009 answer, empty for any other answer.
std::string_view OperationOfAnswer(const std::string& answer) {
    static constexpr std::array<std::string_view, 5> kOperations = {"SAVE", "LOAD", "MERG", "AND",
                                                                    "EXCL"};
    // The order of the words must match the numbering of the answers: "3" picks index 2, "MERG".
    if (answer.size() != 1 || answer[0] < '1' || answer[0] > '5') return {};
    return kOperations[static_cast<std::size_t>(answer[0] - '1')];
}

}  // namespace

void SelectFILE(std::string_view OPT, SelectRuleModel& rules,
                const std::function<void()>& afterEach) {
    SharedState& s = state();
    // A given word runs once and asks nothing. afterEach is called even when the word is unknown
    // or the operation failed.
    if (!OPT.empty()) {
        RunOperation(OPT, rules);
        if (afterEach) afterEach();
        return;
    }
    for (;;) {
        ShowMessage("LISTM009");
        if (AnsweredEsc()) return;
        const std::string_view operation = OperationOfAnswer(s.AnswerText);
        // An answer outside 1 to 5 shows the list again without calling afterEach.
        if (operation.empty()) continue;
        RunOperation(operation, rules);
        if (afterEach) afterEach();
        // Ends the loop when the file dialog of the operation was cancelled, instead of showing
        // the list again.
        if (AnsweredEsc()) return;
    }
}

}  // namespace jqv
