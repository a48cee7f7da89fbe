// The search rules: the 159-byte codec, the masks against the blank rule, the rule panel's texts
// and the rule slots that the select window drives.

#include "relations/SelectRule.h"

#include <string>

#include <gtest/gtest.h>

#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/RulePanel.h"
#include "relations/SelectRuleModel.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using SelectRuleTest = testing::StoreTestEnvironment;

// Checks a search rule on four paths: packed into 159 bytes and back, reduced to a mask of the
// criteria that differ from the blank rule, turned into panel texts and read from them, and held
// in the numbered slots of SelectRuleModel. FullRule supplies a rule that sets a criterion in each
// mask group. The panel tests depend on shared state: the date format digit is applied through
// UseConfiguredDateFormat, and the flag letters come from the single key table. The model tests
// are sequences, in which one step changes the highest rule that limits the next.
SelectRule FullRule() {
    SelectRule r;
    r.LowId = 50;
    r.HighId = 60;
    r.Flags = ruleflag::kMarried | ruleflag::kAnyChange;
    r.Surname = "SMITH";
    r.GivenNames = "~JOHN";
    r.BirthFrom = {101, 1900};
    r.BirthTo = {1231, 1950};
    r.BirthPlace = "Boston";
    r.DeathFrom = {0, 1960};
    r.DeathTo = {9999, 9999};
    r.DeathPlace = "#=";
    r.Sex = 'M';
    r.FatherMark = '*';
    r.MotherMark = '?';
    r.BirthMark = '!';
    r.DeathMark = '?';
    return r;
}

TEST_F(SelectRuleTest, TheBlankRuleIsStoredAsItsLayoutSays) {
    const std::string bytes = EncodeSelectRule(SelectRule{});
    ASSERT_EQ(bytes.size(), kSelectRuleSize);
    ByteReader in(bytes);
    EXPECT_EQ(in.I16(), 1);
    EXPECT_EQ(in.I16(), 32767);
    EXPECT_EQ(in.I16(), 0);
    // One read covers two fields, 20 characters of surname and 30 of given names.
    EXPECT_EQ(in.Text(50), std::string(50, ' '));
    EXPECT_EQ(in.I16(), 0);
    EXPECT_EQ(in.I16(), 0);
    EXPECT_EQ(in.I16(), 9999);
    EXPECT_EQ(in.I16(), 9999);
    EXPECT_EQ(in.Text(41), std::string(41, ' '));
    EXPECT_EQ(in.I16(), 0);
    EXPECT_EQ(in.I16(), 0);
    EXPECT_EQ(in.I16(), 9999);
    EXPECT_EQ(in.I16(), 9999);
    // The death place takes 41 characters, then sex and the four marks one each. The sizes add up
    // to 6 + 50 + 8 + 41 + 8 + 46 = 159.
    EXPECT_EQ(in.Text(46), std::string(46, ' '));
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(SelectRuleTest, ARuleComesBackAsItWasStored) {
    SelectRule r = FullRule();
    // A decoded rule has its texts at full width while FullRule leaves them short, so without this
    // padding the comparison below would fail on trailing spaces.
    r.Surname.resize(kRuleSurnameWidth, ' ');
    r.GivenNames.resize(kRuleGivenNamesWidth, ' ');
    r.BirthPlace.resize(kRulePlaceWidth, ' ');
    r.DeathPlace.resize(kRulePlaceWidth, ' ');
    const std::string bytes = EncodeSelectRule(r);
    // Three 2-byte numbers come before the surname, so it starts at offset 6.
    EXPECT_EQ(bytes.substr(6, 5), "SMITH");
    EXPECT_EQ(bytes[154], 'M');
    EXPECT_EQ(bytes[158], '?');
    EXPECT_EQ(DecodeSelectRule(bytes), r);
    // A string one byte short throws instead of giving a partly filled rule.
    EXPECT_THROW(DecodeSelectRule(bytes.substr(0, kSelectRuleSize - 1)), RunTimeError);
}

TEST_F(SelectRuleTest, TheMaskHoldsEveryCriterionThatDiffersFromTheBlankRule) {
    struct MaskCase {
        const char* what;
        void (*change)(SelectRule&);
        std::int16_t mask;
    };
    // Some fields share a bit: a change to either id, to the day or the year of a date, or to
    // either mark of a pair is enough to set it. The death place case changes the last of 41
    // characters, so the full width has to be compared.
    const MaskCase cases[] = {
        {"blank", [](SelectRule&) {}, 0},
        {"low id", [](SelectRule& r) { r.LowId = 2; }, rulemask::kIdRange},
        {"high id", [](SelectRule& r) { r.HighId = 100; }, rulemask::kIdRange},
        {"sex", [](SelectRule& r) { r.Sex = 'F'; }, rulemask::kSex},
        {"surname", [](SelectRule& r) { r.Surname = Fit("SMI", 20); }, rulemask::kSurname},
        {"given", [](SelectRule& r) { r.GivenNames = Fit("#=", 30); }, rulemask::kGivenNames},
        {"birth to year", [](SelectRule& r) { r.BirthTo.Year = 1950; }, rulemask::kBirthDate},
        {"birth from day", [](SelectRule& r) { r.BirthFrom.MonthDay = 101; }, rulemask::kBirthDate},
        {"birth place", [](SelectRule& r) { r.BirthPlace[0] = 'X'; }, rulemask::kBirthPlace},
        {"death from", [](SelectRule& r) { r.DeathFrom.Year = 1; }, rulemask::kDeathDate},
        {"death place", [](SelectRule& r) { r.DeathPlace[40] = 'X'; }, rulemask::kDeathPlace},
        {"flags", [](SelectRule& r) { r.Flags = ruleflag::kNoEvents; }, rulemask::kFlags},
        {"birth mark", [](SelectRule& r) { r.BirthMark = '?'; }, rulemask::kDateMarks},
        {"death mark", [](SelectRule& r) { r.DeathMark = '!'; }, rulemask::kDateMarks},
        {"father mark", [](SelectRule& r) { r.FatherMark = '*'; }, rulemask::kLinkMarks},
        {"mother mark", [](SelectRule& r) { r.MotherMark = '?'; }, rulemask::kLinkMarks},
    };
    for (const MaskCase& c : cases) {
        SelectRule r;
        c.change(r);
        EXPECT_EQ(ComputeRuleMask(r), c.mask) << c.what;
    }
    // 2047 is 2^11 - 1, one bit for each of the eleven criteria groups in the cases above.
    EXPECT_EQ(ComputeRuleMask(FullRule()), 2047);
}

TEST_F(SelectRuleTest, TheBlankRuleShowsItsOpenDatesInTheConfiguredFormat) {
    UseConfiguredDateFormat();
    const RulePanelTexts t = ShowRulePanel(SelectRule{});
    EXPECT_EQ(t[rulefield::kLowId], "1");
    EXPECT_EQ(t[rulefield::kHighId], "32767");
    EXPECT_EQ(t[rulefield::kBirthFrom], "00-00-0000");
    EXPECT_EQ(t[rulefield::kBirthTo], "99-99-9999");
    EXPECT_EQ(t[rulefield::kDeathTo], "99-99-9999");
    for (int field : {rulefield::kSex, rulefield::kSurname, rulefield::kBirthPlace,
                      rulefield::kMarried, rulefield::kChanged})
        EXPECT_EQ(t[field], "") << field;
    // Read back, the panel gives the blank rule.
    EXPECT_EQ(ComputeRuleMask(ReadRulePanel(t)), 0);

    // Changing the digit is followed by UseConfiguredDateFormat, which applies it before the panel
    // is filled again.
    state().Configuration.DateFormatDigit = "1";
    UseConfiguredDateFormat();
    EXPECT_EQ(ShowRulePanel(SelectRule{})[rulefield::kBirthTo], "99.99.9999");
}

TEST_F(SelectRuleTest, ThePanelTextsMakeTheRule) {
    state().Configuration.DateFormatDigit = "2";
    UseConfiguredDateFormat();
    RulePanelTexts t = ShowRulePanel(SelectRule{});
    t[rulefield::kLowId] = " 40000 ";
    t[rulefield::kHighId] = "";
    t[rulefield::kSex] = " F";
    t[rulefield::kSurname] = "  =SMITH  ";
    t[rulefield::kBirthFrom] = "1900.06.15";
    t[rulefield::kBirthMark] = "?";
    t[rulefield::kMarried] = "C";
    t[rulefield::kChildren] = "N";
    t[rulefield::kResidence] = "Y";
    t[rulefield::kComments] = "X";  // no letter of the field
    t[rulefield::kEvents] = "C";    // "C" is not an events letter
    t[rulefield::kChanged] = "A";
    const SelectRule r = ReadRulePanel(t);
    // 40000 does not fit in 16 signed bits and is held at 32767. The emptied high id reads as 0,
    // not as the blank rule's 32767.
    EXPECT_EQ(r.LowId, 32767);
    EXPECT_EQ(r.HighId, 0);
    EXPECT_EQ(r.Sex, 'F');
    EXPECT_EQ(r.Surname, Fit("=SMITH", 20));
    EXPECT_EQ(r.BirthFrom, (RuleDate{615, 1900}));
    // This field was left as ShowRulePanel filled it, so the text of an open date has to read back
    // as 9999 in both parts.
    EXPECT_EQ(r.BirthTo, (RuleDate{9999, 9999}));
    EXPECT_EQ(r.BirthMark, '?');
    EXPECT_EQ(r.DeathMark, ' ');
    // The comments "X" and the events "C" add no bit, so four of the six flag letters entered
    // count.
    EXPECT_EQ(r.Flags, ruleflag::kMarriedNow | ruleflag::kNoChildren | ruleflag::kResidence |
                           ruleflag::kAnyChange);

    // Shown again, each flag field shows the letter of its bit.
    const RulePanelTexts shown = ShowRulePanel(r);
    EXPECT_EQ(shown[rulefield::kMarried], "C");
    EXPECT_EQ(shown[rulefield::kChildren], "N");
    EXPECT_EQ(shown[rulefield::kResidence], "Y");
    EXPECT_EQ(shown[rulefield::kComments], "");
    EXPECT_EQ(shown[rulefield::kChanged], "A");
    EXPECT_EQ(shown[rulefield::kSurname], "=SMITH");
    EXPECT_EQ(shown[rulefield::kBirthFrom], "1900.06.15");
    EXPECT_EQ(ReadRulePanel(shown), r);
}

TEST_F(SelectRuleTest, FlagLettersAreTheSingleKeyTablesLetters) {
    // A table whose yes key is "J" and no key "N".
    state().SingleKeyTable[1] = "J";
    RulePanelTexts t = ShowRulePanel(SelectRule{});
    t[rulefield::kMarried] = "Y";
    t[rulefield::kEvents] = "J";
    // With "J" as the yes key, "Y" is no letter of the married field and adds nothing, while "J"
    // sets the events bit.
    EXPECT_EQ(ReadRulePanel(t).Flags, ruleflag::kEvents);
}

TEST_F(SelectRuleTest, StoringARuleRaisesTheHighestRule) {
    SelectRuleModel m;
    m.Reset();
    SelectRule smith;
    smith.Surname = Fit("SMITH", 20);
    // Storing into slot 3 makes 3 the highest rule although slots 1 and 2 are blank.
    m.StoreRule(3, smith);
    EXPECT_EQ(m.RuleMask[3], rulemask::kSurname);
    EXPECT_EQ(m.HighestRule, 3);
    // A blank rule does not lower it, nor does the hold slot move it.
    m.StoreRule(3, SelectRule{});
    EXPECT_EQ(m.HighestRule, 3);
    m.StoreRule(kHoldRule, smith);
    EXPECT_EQ(m.Rules[kHoldRule], smith);
    EXPECT_EQ(m.HighestRule, 3);
    m.Reset();
    EXPECT_EQ(m.HighestRule, 1);
    EXPECT_EQ(m.Rules[3], SelectRule{});
    EXPECT_EQ(m.RuleMask[3], 0);
}

TEST_F(SelectRuleTest, TheScrollBarStepsAtMostOneBeyondTheRulesInUse) {
    SelectRuleModel m;
    m.Reset();
    // Reset leaves the highest rule at 1; with rule 1 blank, BeginSearch takes it down to 0.
    m.BeginSearch();
    // Rule 1 empty: stepping to 2 falls back to 1.
    EXPECT_EQ(m.HighestRule, 0);
    EXPECT_EQ(m.StepTo(2), 1);
    EXPECT_EQ(m.StepTo(1), 1);
    EXPECT_EQ(m.CurrentRule, 1);

    SelectRule smith;
    smith.Surname = Fit("SMITH", 20);
    m.StoreRule(1, smith);
    // One rule is in use, so the slot just beyond it, 2, may be opened for a new rule.
    EXPECT_EQ(m.StepTo(2), 2);
    EXPECT_EQ(m.CurrentRule, 2);
    // Rule 2 stays empty: 3 is refused.
    EXPECT_EQ(m.StepTo(3), 2);
    m.StoreRule(2, smith);
    EXPECT_EQ(m.StepTo(3), 3);
    // Rule 3 left empty is not counted; rule 2 emptied while it is the highest lowers
    // HighestRule when the person steps away from it.
    m.StoreRule(3, SelectRule{});
    EXPECT_EQ(m.HighestRule, 2);
    EXPECT_EQ(m.StepTo(2), 2);
    m.StoreRule(2, SelectRule{});
    // Leaving the emptied rule 2 lowers the highest rule to 1 before the target is limited, so 4
    // becomes 1 + 1 = 2.
    EXPECT_EQ(m.StepTo(4), 2);
    EXPECT_EQ(m.HighestRule, 1);
    EXPECT_EQ(m.StepTo(2), 2);
}

TEST_F(SelectRuleTest, SearchKeepsTheRulesEnteredBefore) {
    SelectRuleModel m;
    m.Reset();
    SelectRule smith;
    smith.Surname = Fit("SMITH", 20);
    m.StoreRule(1, smith);
    m.StoreRule(2, smith);
    m.CurrentRule = 2;
    m.BeginSearch();
    EXPECT_EQ(m.CurrentRule, 1);
    // Rules 1 and 2 hold criteria, so the highest rule stays 2, while the current rule goes back
    // to 1.
    EXPECT_EQ(m.HighestRule, 2);
    EXPECT_EQ(m.Rules[2], smith);
}

}  // namespace
}  // namespace jqv
