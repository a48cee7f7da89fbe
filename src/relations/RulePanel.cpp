/*
 * Converts a search rule to the panel's texts and back, and gives the edit kind and length of each
 * field. Reading first brings every text to a trimmed, non-empty form and then converts it by
 * field; showing does the reverse. The six flag fields go through one table of letters and bits
 * used in both directions, so a letter that is shown is read back as the same bit. The letters and
 * the date format come from the shared state at the time of the call, not from constants here.
 */
#include "relations/RulePanel.h"

#include <algorithm>
#include <span>

#include "core/DateTexts.h"
#include "core/MaskedEntry.h"
#include "core/SharedState.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// A flag field's letters: the SingleKeyTable entry of each and the bit it sets.
struct FlagLetter {
    int Entry;
    std::int16_t Bit;
};
constexpr int kYesKey = 1;
constexpr int kNoKey = 2;
constexpr int kAllKey = 4;
constexpr int kCurrentKey = 18;

// The arrays are static because the returned span points into them after the call. Their order
// matters to ShowRulePanel, which shows the first entry whose bit is set. A field that is not a
// flag field gives an empty span, so a loop over it does nothing.
std::span<const FlagLetter> LettersOf(int field) {
    using namespace ruleflag;
    static constexpr FlagLetter married[] = {
        {kYesKey, kMarried}, {kNoKey, kNotMarried}, {kCurrentKey, kMarriedNow}};
    static constexpr FlagLetter children[] = {{kYesKey, kChildren}, {kNoKey, kNoChildren}};
    static constexpr FlagLetter residence[] = {
        {kYesKey, kResidence}, {kNoKey, kNoResidence}, {kCurrentKey, kResidenceNow}};
    static constexpr FlagLetter comments[] = {{kYesKey, kComments}, {kNoKey, kNoComments}};
    static constexpr FlagLetter events[] = {{kYesKey, kEvents}, {kNoKey, kNoEvents}};
    static constexpr FlagLetter changed[] = {
        {kYesKey, kChanged}, {kNoKey, kUnchanged}, {kAllKey, kAnyChange}};
    switch (field) {
        case rulefield::kMarried:
            return married;
        case rulefield::kChildren:
            return children;
        case rulefield::kResidence:
            return residence;
        case rulefield::kComments:
            return comments;
        case rulefield::kEvents:
            return events;
        case rulefield::kChanged:
            return changed;
        default:
            return {};
    }
}

// The letter of a SingleKeyTable entry, or 0 when the table has none.
char KeyLetter(int entry) {
    const std::vector<std::string>& keys = state().SingleKeyTable;
    if (entry >= static_cast<int>(keys.size()) || keys[entry].empty()) return '\0';
    return keys[entry][0];
}

// A field's text as the panel takes it: trimmed, one blank when empty.
std::string Taken(const std::string& text) {
    std::string t = Trim(text);
    return t.empty() ? std::string(" ") : t;
}

// Clamped as a 64-bit number before it is narrowed: 40000 becomes 32767, where a bare cast would
// give -25536. A negative entry becomes 0.
std::int16_t IdOf(const std::string& text) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(Val(text), 0, kRuleHighestId));
}

// The month-day comes first and the year second, as in RuleDate. Both parts are 16-bit numbers, so
// swapping them would still compile.
RuleDate DateOf(const std::string& text) {
    const std::int16_t format = state().DateFormats.DateFormatCode;
    return {ParseDateMonthDay(text, format), ParseDateYear(text, format)};
}

std::string DateText(const RuleDate& date) {
    return Trim(FormatDateNumeric(date.MonthDay, date.Year));
}

// A blank character becomes an empty text; Taken turns it back into one blank when the panel is
// read, so an unset mark survives the round trip.
std::string CharText(char c) {
    return Trim(std::string(1, c));
}

}  // namespace

// The flag fields are recognized by their range, 15 to 20, so a new one has to be numbered inside
// it. All other fields without a case are plain text, for example 9, a qualifier mark.
std::int16_t RuleFieldKind(int field) {
    using namespace rulefield;
    switch (field) {
        case kLowId:
        case kHighId:
            return kNumberField;
        case kBirthFrom:
        case kBirthTo:
        case kDeathFrom:
        case kDeathTo:
            return kDateField;
        case kSex:
        case kFatherMark:
        case kMotherMark:
            return kUpperCaseField;
        default:
            return field >= kMarried && field <= kChanged ? kUpperCaseField : kTextField;
    }
}

int RuleFieldLength(int field) {
    using namespace rulefield;
    switch (field) {
        case kLowId:
        case kHighId:
            // Five digits are enough for the highest id, 32767.
            return 5;
        case kGivenNames:
            return static_cast<int>(kRuleGivenNamesWidth);
        case kSurname:
            return static_cast<int>(kRuleSurnameWidth);
        case kBirthPlace:
        case kDeathPlace:
            return static_cast<int>(kRulePlaceWidth);
        case kBirthFrom:
        case kBirthTo:
        case kDeathFrom:
        case kDeathTo:
            return 10;
        default:
            // The sex code, the marks and the flag letters are single characters.
            return 1;
    }
}

SelectRule ReadRulePanel(const RulePanelTexts& texts) {
    using namespace rulefield;
    // From here on no text is empty, so taking character 0 of a field gives a blank when nothing
    // was typed. An empty string would give a null character instead, which the rule evaluation
    // does not treat as a blank mark.
    RulePanelTexts t;
    for (int i = 0; i < kRuleFieldCount; ++i)
        t[i] = Taken(texts[i]);
    SelectRule rule;
    rule.LowId = IdOf(t[kLowId]);
    rule.HighId = IdOf(t[kHighId]);
    rule.Sex = t[kSex][0];
    rule.FatherMark = t[kFatherMark][0];
    rule.MotherMark = t[kMotherMark][0];
    // The patterns are fitted to the same widths that RuleFieldLength gives for their fields.
    rule.GivenNames = Fit(t[kGivenNames], kRuleGivenNamesWidth);
    rule.Surname = Fit(t[kSurname], kRuleSurnameWidth);
    rule.BirthFrom = DateOf(t[kBirthFrom]);
    rule.BirthTo = DateOf(t[kBirthTo]);
    rule.BirthMark = t[kBirthMark][0];
    rule.BirthPlace = Fit(t[kBirthPlace], kRulePlaceWidth);
    rule.DeathFrom = DateOf(t[kDeathFrom]);
    rule.DeathTo = DateOf(t[kDeathTo]);
    rule.DeathMark = t[kDeathMark][0];
    rule.DeathPlace = Fit(t[kDeathPlace], kRulePlaceWidth);
    rule.Flags = 0;
    // Each flag field adds one bit at most, since the search stops at the first matching letter. A
    // blank or an unknown letter adds none, and the rule then does not test that property. The
    // comparison is exact, so a letter must have the case used in SingleKeyTable.
    for (int field = kMarried; field <= kChanged; ++field) {
        for (const FlagLetter& letter : LettersOf(field)) {
            const char key = KeyLetter(letter.Entry);
            if (key != '\0' && t[field][0] == key) {
                rule.Flags = static_cast<std::int16_t>(rule.Flags | letter.Bit);
                break;
            }
        }
    }
    return rule;
}

RulePanelTexts ShowRulePanel(const SelectRule& rule) {
    using namespace rulefield;
    RulePanelTexts t;
    t[kLowId] = Decimal(rule.LowId);
    t[kHighId] = Decimal(rule.HighId);
    t[kSex] = CharText(rule.Sex);
    t[kFatherMark] = CharText(rule.FatherMark);
    t[kMotherMark] = CharText(rule.MotherMark);
    t[kGivenNames] = Trim(rule.GivenNames);
    t[kSurname] = Trim(rule.Surname);
    t[kBirthFrom] = DateText(rule.BirthFrom);
    t[kBirthTo] = DateText(rule.BirthTo);
    t[kBirthMark] = CharText(rule.BirthMark);
    t[kBirthPlace] = Trim(rule.BirthPlace);
    t[kDeathFrom] = DateText(rule.DeathFrom);
    t[kDeathTo] = DateText(rule.DeathTo);
    t[kDeathMark] = CharText(rule.DeathMark);
    t[kDeathPlace] = Trim(rule.DeathPlace);
    for (int field = kMarried; field <= kChanged; ++field) {
        for (const FlagLetter& letter : LettersOf(field)) {
            const char key = KeyLetter(letter.Entry);
            // When a rule holds two bits of one field, the first in the table is shown: kMarried
            // together with kMarriedNow gives the yes letter. Reading the panel back then keeps
            // only kMarried.
            if ((rule.Flags & letter.Bit) != 0 && key != '\0') {
                t[field] = std::string(1, key);
                break;
            }
        }
    }
    return t;
}

}  // namespace jqv
