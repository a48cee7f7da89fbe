/*
 * Narrows the current selection by the search rules or adds relatives to it, depending on the word
 * given to SelectSET. It first settles which groups to work on and the range of ids, then marks
 * the persons concerned, and then tests or extends each marked person. Recount finally turns the
 * flags back into plain 0, 1 or 2 and renews the counts in the shared state. Marks must not
 * outlive the call, so the recount comes after all work on the flags.
 */
#include "relations/SelectSet.h"

#include <algorithm>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "relations/RuleEvaluation.h"
#include "relations/SecondarySelections.h"
#include "store/FamilyFile.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kPrimary = 1;
constexpr std::int16_t kSecondary = 2;
// The groups are bits, so one mask can stand for either group or both: 1 | 2 = 3.
constexpr std::int16_t kBothGroups = kPrimary | kSecondary;

std::int32_t PersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

// The groups to work on as a bit mask against the flag values; 0 when the person cancelled.
std::int16_t ChooseGroups() {
    const SelectionState& sel = state().Selection;
    // With one group empty there is no choice to make, so the question is skipped.
    if (sel.SelectedPrimaryCount < 1 || sel.SelectedSecondaryCount < 1) return kBothGroups;
    ShowMessage("LISTM017");
    if (AnsweredEsc()) return 0;
    const std::string& answer = state().AnswerText;
    // The digits are the group bits themselves: "1" is primary, "2" secondary and "3" both. Any
    // other answer except Esc also means both.
    if (answer.size() == 1 && answer[0] >= '1' && answer[0] <= '3')
        return static_cast<std::int16_t>(answer[0] - '0');
    return kBothGroups;
}

std::int32_t ChosenCount(std::int16_t groups) {
    const SelectionState& sel = state().Selection;
    return ((groups & kPrimary) != 0 ? sel.SelectedPrimaryCount : 0) +
           ((groups & kSecondary) != 0 ? sel.SelectedSecondaryCount : 0);
}

// The defaults describe an empty range, as Low is above High.
struct IdRange {
    std::int32_t Low = 1;
    std::int32_t High = 0;
};

// The ids to work through: the selection's, narrowed to the rules' id ranges when rules apply,
// within the person count.
IdRange ScanRange(const SelectRuleModel& rules, bool narrowToRules, std::int32_t count) {
    const SelectionState& sel = state().Selection;
    IdRange range{sel.SelectedLowId, sel.SelectedHighId};
    if (narrowToRules) {
        // The start values are reversed so that the first rule replaces them. Rules for 10 to 20
        // and 50 to 60 give 10 to 60; the gap stays in, and the evaluator decides on the persons
        // there.
        std::int32_t lowest = kRuleHighestId;
        std::int32_t highest = 0;
        for (std::int16_t n = 1; n <= rules.HighestRule && n <= kRuleSlotCount; ++n) {
            const SelectRule& rule = rules.Rules[static_cast<std::size_t>(n)];
            lowest = std::min<std::int32_t>(lowest, rule.LowId);
            highest = std::max<std::int32_t>(highest, rule.HighId);
        }
        range.Low = std::max(range.Low, lowest);
        range.High = std::min(range.High, highest);
    }
    range.High = std::min(range.High, count);
    // Keeps Low at 1 or more and at most one above High, which the two fills in SelectSET rely on.
    // A High of 0 gives Low 1, an empty range.
    range.Low = std::max(std::min(range.Low, range.High), 1);
    return range;
}

// Primary wins: a flag with the primary bit becomes 1 whatever else it holds. Otherwise the
// secondary bit or kAddedRelativeMark makes it 2, and a flag with neither becomes 0. The low id is
// 0 when nobody is left.
void Recount(std::vector<std::int16_t>& flags, std::int32_t count) {
    SelectionState& sel = state().Selection;
    std::int32_t primary = 0;
    std::int32_t secondary = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    for (std::int32_t id = 1; id <= count; ++id) {
        std::int16_t& flag = flags[static_cast<std::size_t>(id)];
        if ((flag & kPrimary) != 0) {
            flag = kPrimary;
            ++primary;
        } else if ((flag & (kSecondary | kAddedRelativeMark)) != 0) {
            flag = kSecondary;
            ++secondary;
        } else {
            flag = 0;
            continue;
        }
        if (low == 0) low = id;
        high = id;
    }
    sel.SelectedPrimaryCount = primary;
    sel.SelectedSecondaryCount = secondary;
    sel.SelectedCount = primary + secondary;
    sel.SelectedLowId = low;
    sel.SelectedHighId = high;
}

// Opens the family file only when it is not open yet, then looks at the state again, since the
// opening may have failed.
bool FamilyFileReadable() {
    if (state().FamilyFileOpen != -1) OpenFamilyFile(FamilyFileMode::Read);
    return state().FamilyFileOpen == -1;
}

}  // namespace

void SelectSET(std::string_view OPT, SelectRuleModel& rules) {
    SharedState& s = state();
    const bool applyRules = OPT == "AppRule";
    const bool addRelatives = OPT == "App2ndS";
    // Both operations end here without a message when there is nothing to apply: no rules in use,
    // or no relatives chosen.
    if (applyRules && rules.HighestRule <= 0) return;
    if (addRelatives && (rules.SecondarySelectionBits & secondary::kAll) == 0) return;
    if (!applyRules && !addRelatives) return;

    const std::int32_t count = PersonCount();
    if (count <= 0) {
        ShowMessage("LISTM016");
        CloseMessageWindow();
        return;
    }
    const std::int16_t groups = ChooseGroups();
    if (groups == 0) {
        CloseMessageWindow();
        return;
    }
    // Catches an empty selection and a chosen group without members before any flag is touched.
    if (ChosenCount(groups) <= 0) {
        ShowMessage("LISTM018");
        CloseMessageWindow();
        return;
    }

    std::vector<std::int16_t>& flags = s.Selection.SelectionFlags;
    // Element 0 is no person, so the array needs one element more than the person count; the fills
    // below run up to that last element.
    if (flags.size() < static_cast<std::size_t>(count) + 1)
        flags.resize(static_cast<std::size_t>(count) + 1, 0);
    const IdRange range = ScanRange(rules, applyRules, count);
    // Only the rules drop the persons outside their id ranges, whatever their group.
    if (applyRules) {
        std::fill(flags.begin() + 1, flags.begin() + range.Low, 0);
        std::fill(flags.begin() + range.High + 1, flags.begin() + count + 1, 0);
    }
    IdRange marked{0, 0};
    for (std::int32_t id = range.Low; id <= range.High; ++id) {
        std::int16_t& flag = flags[static_cast<std::size_t>(id)];
        // Persons of a group that was not chosen get no mark, so inside the range they keep their
        // selection without being tested.
        if ((flag & groups) == 0) continue;
        // The mark is added beside the group bits, so a person who passes, or cannot be tested,
        // still has the old group at the recount.
        flag = static_cast<std::int16_t>(flag | kToBeTestedMark);
        if (marked.Low == 0) marked.Low = id;
        marked.High = id;
    }

    // The family file is needed only when somebody is marked. If it cannot be opened, the marked
    // persons stay selected, though the rules have already dropped those outside the range.
    if (marked.Low != 0 && FamilyFileReadable()) {
        RuleEvaluator evaluator(rules);
        for (std::int32_t id = marked.Low; id <= marked.High; ++id) {
            std::int16_t& flag = flags[static_cast<std::size_t>(id)];
            // The range from the first to the last marked id can hold unmarked persons, and these
            // are passed over.
            if ((flag & kToBeTestedMark) == 0) continue;
            if (applyRules) {
                if (!evaluator.Passes(id)) flag = 0;
            } else {
                // The whole flag array is handed over because relatives can have ids anywhere,
                // also outside the marked range.
                AddSecondarySelections(id, rules.SecondarySelectionBits, flags);
            }
        }
    }
    // The recount also removes the marks of persons that could not be tested.
    Recount(flags, count);
    // Runs whether or not the file could be opened; the earlier returns close only the message
    // window, as this function has not opened the file by then.
    CloseFamilyFile();
    CloseMessageWindow();
}

}  // namespace jqv
