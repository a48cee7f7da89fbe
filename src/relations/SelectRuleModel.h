#pragma once
// What the select window keeps of its search rules while it is open: the rule slots 1 to 10, the
// hold slot 11 and the blank slot 12, the mask of each rule, the highest rule in use, the rule
// being edited and the secondary-selection choices. The window drives it; the rule evaluation
// and the select files read and replace it.

#include <array>
#include <cstdint>

#include "relations/SelectRule.h"
#include "relations/TextSearch.h"

namespace jqv {

inline constexpr std::int16_t kRuleSlotCount = 10;
inline constexpr std::int16_t kHoldRule = 11;
inline constexpr std::int16_t kBlankRule = 12;
// The rule scroll bar stops here; slot 10 is filled only by select files.
inline constexpr std::int16_t kLastEditableRule = 9;

// SecondarySelectionBits: the relatives added to the selected persons.
namespace secondary {
inline constexpr std::int16_t kParents = 2;
inline constexpr std::int16_t kSiblings = 4;
inline constexpr std::int16_t kChildren = 8;
inline constexpr std::int16_t kSpouse = 16;
inline constexpr std::int16_t kParentOfSpouse = 32;
inline constexpr std::int16_t kSpouseOfChild = 64;
inline constexpr std::int16_t kAll = 126;
}  // namespace secondary

struct SelectRuleModel {
    // Slots 1 to 12; entry 0 is not used.
    std::array<SelectRule, kBlankRule + 1> Rules{};
    // Masks of slots 1 to 10; entry 0 is not used.
    std::array<std::int16_t, kRuleSlotCount + 1> RuleMask{};
    std::int16_t HighestRule = 1;
    // The value of the rule scroll bar.
    std::int16_t CurrentRule = 1;
    std::int16_t SecondarySelectionBits = 0;
    // The pattern and text of each TEXTSearch.
    SearchBuffers Search;

    // Every slot blank, every mask 0, HighestRule and the current rule 1: the state of a new
    // window.
    void Reset();
    // Puts a rule into slot n (1 to 12). For n up to 10 the mask is computed, and a rule that
    // tests something above HighestRule raises HighestRule to n.
    void StoreRule(std::int16_t n, const SelectRule& rule);
    // Empties slots 1 to 10 and their masks before stored rules are read into them.
    void ClearRules();

    // "Search": rule 1 becomes current with its mask computed, and HighestRule drops to 0 when it
    // is 1 and rule 1 tests nothing.
    void BeginSearch();
    // The rule scroll bar moved to value, after the panel was stored into the current rule: the
    // value the scroll bar must show, which is the new current rule when it equals value. A
    // current rule that tests nothing and was the highest is no longer counted, and the person
    // can step at most one slot beyond the rules in use.
    std::int16_t StepTo(std::int16_t value);
};

}  // namespace jqv
