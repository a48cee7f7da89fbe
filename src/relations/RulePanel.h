#pragma once
// The rule panel of the select window as texts: the 21 rule fields txtRule(0) to txtRule(20),
// read into a rule when the panel is stored and written from a rule when one is shown.
//
//   0, 1   lowest and highest id          11, 12 death from, death to
//   2      sex code                       13     death-date qualifier mark
//   3, 4   father-link and mother-link    14     death place pattern
//          marks                          15     married: yes, no or "C"
//   5      given-name pattern             16     children: yes or no
//   6      surname pattern                17     residence: yes, no or "C"
//   7, 8   birth from, birth to           18     comments: yes or no
//   9      birth-date qualifier mark      19     events: yes or no
//   10     birth place pattern            20     changed: yes, no or "A"

#include <array>
#include <cstdint>
#include <string>

#include "relations/SelectRule.h"

namespace jqv {

inline constexpr int kRuleFieldCount = 21;
using RulePanelTexts = std::array<std::string, kRuleFieldCount>;

namespace rulefield {
inline constexpr int kLowId = 0;
inline constexpr int kHighId = 1;
inline constexpr int kSex = 2;
inline constexpr int kFatherMark = 3;
inline constexpr int kMotherMark = 4;
inline constexpr int kGivenNames = 5;
inline constexpr int kSurname = 6;
inline constexpr int kBirthFrom = 7;
inline constexpr int kBirthTo = 8;
inline constexpr int kBirthMark = 9;
inline constexpr int kBirthPlace = 10;
inline constexpr int kDeathFrom = 11;
inline constexpr int kDeathTo = 12;
inline constexpr int kDeathMark = 13;
inline constexpr int kDeathPlace = 14;
inline constexpr int kMarried = 15;
inline constexpr int kChildren = 16;
inline constexpr int kResidence = 17;
inline constexpr int kComments = 18;
inline constexpr int kEvents = 19;
inline constexpr int kChanged = 20;
}  // namespace rulefield

// The edit kind of a rule field (core/MaskedEntry.h): digits for the ids, dates in the current
// date format, one upper-case character for the sex code, the link marks and the flags, plain
// text for the patterns and the qualifier marks.
std::int16_t RuleFieldKind(int field);
// The most characters a rule field holds.
int RuleFieldLength(int field);

// The rule the panel's texts describe. Texts are trimmed on both sides; ids are capped at 32767,
// dates are read in the current date format, and each flag field sets the bit of the letter
// typed (the yes and no keys, "C" for married or residence now, "A" for any change).
SelectRule ReadRulePanel(const RulePanelTexts& texts);

// The texts that show a rule: ids as numbers, dates in the configured format, each flag field
// the letter of its bit or a blank, every text trimmed.
RulePanelTexts ShowRulePanel(const SelectRule& rule);

}  // namespace jqv
