#pragma once
// Relationship names from two generation distances, a sex and a list of relationship words.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jqv {

// The longest relationship name.
inline constexpr std::size_t kRelationshipNameLimit = 50;

// The relationship rule in bits 0-1 of ProgramContext.RelationshipSetting.
inline constexpr std::int16_t kRelationshipRuleMask = 0x03;
inline constexpr std::int16_t kRuleCommon = 0;
inline constexpr std::int16_t kRuleCivil = 1;
inline constexpr std::int16_t kRuleLatin = 2;

// What the second of two persons is to the first, named with the words of `words` (entries by
// number, characters 3-5 the short word and 6-17 the long word, as RelationshipCodes holds them)
// under the relationship rule of ProgramContext.RelationshipSetting.
//
// For a common ancestor g1 generations above the first person and g2 above the second,
// a = -g1 and b = g2 - g1. style "S" writes short words only, "L" long words separated by
// blanks, any other style a long main word after short qualifiers. sex is a sex code of
// GenderCodes, or "X" for the sex-neutral parent and child words of style "L". The result
// ends with one blank and holds at most 50 characters.
std::string FormatRelationshipName(std::string_view style, std::string_view sex, std::int16_t a,
                                   std::int16_t b, const std::vector<std::string>& words);

}  // namespace jqv
