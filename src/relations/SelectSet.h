#pragma once
// Changing the record selection person by person: applying the search rules to the selected
// persons, or adding their relatives as secondary selections.

#include <string_view>

#include "relations/SelectRuleModel.h"

namespace jqv {

// While an operation works, a person to be tested or expanded carries this mark in
// SelectionFlags; the final recount removes it.
inline constexpr std::int16_t kToBeTestedMark = 8;

// "AppRule" keeps the selected persons of the chosen groups that pass one of the rules 1 to
// HighestRule, and drops every person outside the rules' id ranges; "App2ndS" adds the relatives
// of SecondarySelectionBits. With both groups selected, LISTM017 asks which to work on (Esc
// cancels). Any other word, "AppRule" without rules and "App2ndS" without a choice do nothing.
// The counters are recounted afterwards; the family file is closed again.
void SelectSET(std::string_view OPT, SelectRuleModel& rules);

}  // namespace jqv
