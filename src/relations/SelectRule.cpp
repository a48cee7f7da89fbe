/*
 * Converts search rules to and from their 159-byte stored form and works out which criteria a rule
 * really uses. The encoder and decoder walk the fields in the same order and widths, so both must
 * change together. ComputeRuleMask compares a rule with a default-constructed one, which ties the
 * mask to the defaults in SelectRule.
 */
#include "relations/SelectRule.h"

#include "platform/Bytes.h"

namespace jqv {

namespace {

// Month and day come before the year here and in ReadDate; swapping them in one place would
// exchange the two values on reading.
void WriteDate(ByteWriter& out, const RuleDate& date) {
    out.I16(date.MonthDay);
    out.I16(date.Year);
}

RuleDate ReadDate(ByteReader& in) {
    RuleDate date;
    date.MonthDay = in.I16();
    date.Year = in.I16();
    return date;
}

char ReadChar(ByteReader& in) {
    return static_cast<char>(in.U8());
}

}  // namespace

std::string EncodeSelectRule(const SelectRule& r) {
    ByteWriter out;
    out.I16(r.LowId);
    out.I16(r.HighId);
    out.I16(r.Flags);
    out.Text(r.Surname, kRuleSurnameWidth);
    out.Text(r.GivenNames, kRuleGivenNamesWidth);
    WriteDate(out, r.BirthFrom);
    WriteDate(out, r.BirthTo);
    out.Text(r.BirthPlace, kRulePlaceWidth);
    WriteDate(out, r.DeathFrom);
    WriteDate(out, r.DeathTo);
    out.Text(r.DeathPlace, kRulePlaceWidth);
    // These five characters fill offsets 154 to 158 and complete the 159 bytes.
    for (char c : {r.Sex, r.FatherMark, r.MotherMark, r.BirthMark, r.DeathMark})
        out.U8(static_cast<std::uint8_t>(c));
    return out.Take();
}

SelectRule DecodeSelectRule(std::string_view bytes) {
    // The cut lets a caller pass a longer run of bytes, as ReadStoredSelection does with all rules
    // from the current one onward.
    ByteReader in(bytes.substr(0, kSelectRuleSize));
    SelectRule r;
    r.LowId = in.I16();
    r.HighId = in.I16();
    r.Flags = in.I16();
    r.Surname = in.Text(kRuleSurnameWidth);
    r.GivenNames = in.Text(kRuleGivenNamesWidth);
    r.BirthFrom = ReadDate(in);
    r.BirthTo = ReadDate(in);
    r.BirthPlace = in.Text(kRulePlaceWidth);
    r.DeathFrom = ReadDate(in);
    r.DeathTo = ReadDate(in);
    r.DeathPlace = in.Text(kRulePlaceWidth);
    r.Sex = ReadChar(in);
    r.FatherMark = ReadChar(in);
    r.MotherMark = ReadChar(in);
    r.BirthMark = ReadChar(in);
    r.DeathMark = ReadChar(in);
    return r;
}

// A rule with LowId 5 and Sex 'M' that is otherwise blank gives 1 + 2 = 3. Texts are compared at
// full width, so an empty Surname differs from the 20 blanks of the blank rule and sets its bit.
std::int16_t ComputeRuleMask(const SelectRule& r) {
    static const SelectRule blank;
    std::int16_t mask = 0;
    const auto differs = [&mask](bool different, std::int16_t bit) {
        if (different) mask = static_cast<std::int16_t>(mask | bit);
    };
    differs(r.LowId != blank.LowId || r.HighId != blank.HighId, rulemask::kIdRange);
    differs(r.Sex != blank.Sex, rulemask::kSex);
    differs(r.Surname != blank.Surname, rulemask::kSurname);
    differs(r.GivenNames != blank.GivenNames, rulemask::kGivenNames);
    // Either end of the range is enough to set the bit, as with the ids and the paired marks.
    differs(r.BirthFrom != blank.BirthFrom || r.BirthTo != blank.BirthTo, rulemask::kBirthDate);
    differs(r.BirthPlace != blank.BirthPlace, rulemask::kBirthPlace);
    differs(r.DeathFrom != blank.DeathFrom || r.DeathTo != blank.DeathTo, rulemask::kDeathDate);
    differs(r.DeathPlace != blank.DeathPlace, rulemask::kDeathPlace);
    differs(r.Flags != blank.Flags, rulemask::kFlags);
    differs(r.BirthMark != blank.BirthMark || r.DeathMark != blank.DeathMark, rulemask::kDateMarks);
    differs(r.FatherMark != blank.FatherMark || r.MotherMark != blank.MotherMark,
            rulemask::kLinkMarks);
    return mask;
}

}  // namespace jqv
