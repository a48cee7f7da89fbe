#pragma once
// The select window's work with select files: saving the selection with its rules and
// secondary choices, loading one, and combining the selection with a stored one.

#include <functional>
#include <string_view>

#include "relations/SelectRuleModel.h"

namespace jqv {

// "SAVE" writes the selection, rules 1 to HighestRule and the secondary choices; "LOAD" replaces
// the selection with the stored one; "MERG" joins them (primary wins), "AND" keeps the persons
// of both, "EXCL" removes the stored persons. Loading and combining take the file's secondary
// choices and, when it holds rules, its rules. An empty word asks LISTM009 which operation to
// run, again after each, until Esc answers it or cancels a file dialog. afterEach runs after
// every operation (the window shows its counters).
void SelectFILE(std::string_view OPT, SelectRuleModel& rules,
                const std::function<void()>& afterEach = {});

}  // namespace jqv
