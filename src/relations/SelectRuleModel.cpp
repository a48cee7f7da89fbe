/*
 * Keeps the rule slots, their masks and the number of rules in use in step with each other.
 * StoreRule computes the mask with each stored rule, and StepTo and BeginSearch use the masks to
 * stop counting a blank last rule.
 */
#include "relations/SelectRuleModel.h"

namespace jqv {

void SelectRuleModel::Reset() {
    ClearRules();
    Rules[kHoldRule] = SelectRule{};
    Rules[kBlankRule] = SelectRule{};
    HighestRule = 1;
    CurrentRule = 1;
}

void SelectRuleModel::ClearRules() {
    for (std::int16_t n = 1; n <= kRuleSlotCount; ++n) {
        Rules[static_cast<std::size_t>(n)] = SelectRule{};
        RuleMask[static_cast<std::size_t>(n)] = 0;
    }
}

void SelectRuleModel::StoreRule(std::int16_t n, const SelectRule& rule) {
    if (n < 1 || n > kBlankRule) return;
    Rules[static_cast<std::size_t>(n)] = rule;
    // The hold and blank slots have no mask; RuleMask ends at slot 10.
    if (n > kRuleSlotCount) return;
    const std::int16_t mask = ComputeRuleMask(rule);
    RuleMask[static_cast<std::size_t>(n)] = mask;
    if (mask != 0 && n > HighestRule) HighestRule = n;
}

void SelectRuleModel::BeginSearch() {
    CurrentRule = 1;
    RuleMask[1] = ComputeRuleMask(Rules[1]);
    // With HighestRule 0, SelectSET applies no rules and returns at once.
    if (HighestRule == 1 && RuleMask[1] == 0) HighestRule = 0;
}

std::int16_t SelectRuleModel::StepTo(std::int16_t value) {
    // With rule 3 current, highest and blank, a step to 4 lowers HighestRule to 2 and returns 3,
    // so the scroll bar goes back to 3.
    if (CurrentRule == HighestRule && CurrentRule >= 1 && CurrentRule <= kRuleSlotCount &&
        RuleMask[static_cast<std::size_t>(CurrentRule)] == 0)
        --HighestRule;
    if (value > HighestRule + 1) return static_cast<std::int16_t>(HighestRule + 1);
    CurrentRule = value;
    return value;
}

}  // namespace jqv
