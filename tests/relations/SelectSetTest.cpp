// Applying search rules and adding secondary selections on a small family file: which persons
// stay, which are added, the groups asked for, and the counters afterwards.

#include "relations/SelectSet.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/SelectionFixture.h"
#include "store/AddressStore.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/MiscStore.h"
#include "store/PersonRecord.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::Flags;
using testing::SurnameRule;

// Runs SelectSET over a family file of 15 persons and five families, laid out so that different
// criteria and kinds of relatives pick different persons. SetUp builds the file, then adds a
// family address, an ended marriage and the status bits. A case prepares rules_ and the shared
// selection, queues the keys for the group question and calls SelectSET, which changes that
// selection in place. Flags and counters are then compared with lists of ids. "AppRule" narrows
// the selection by the rules, and "App2ndS" adds relatives as secondary persons.
constexpr std::uint8_t kDeathUncertain = 0x40;  // "?" on the death date
constexpr std::uint8_t kDeathMarked = 0x80;     // "!" on the death date
// Joined with the bits above by or: Clara has 0x40 | 0x01 = 0x41, which lets one rule test her
// death mark and her father mark together.
constexpr std::uint8_t kFatherNotNatural = 0x01;

// The persons:
//  1 SMITH John   b 06-15-1900 Boston, d 1960 "?", notes, a birth event, an own address
//  2 BROWN Mary   b 02-02-1905 Salem               3 SMITH Ann    b 00-00-1926, child of F1
//  4 JONES Peter  b 03-01-1950, d "!"              5 SMYTH Karl   no dates
//  6 smyth eva    b 07-04-1930                     7 MILLER       no given names, b 1951
//  8 JONES Clara  b 12-31-1950, d "?", father "*", notes
//  9 JONES Bob, 10 JONES Dan: children of F2       11 WHITE Eve   child of F4
// 12 WHITE Sam, 13 GREEN Lou: F4                   14 JONES Tim   child of F5
// 15 KING Liz
// Families: F1 1 + 2 (1925); F2 4 + 8 (1975), with an address from 1975 to 1990; F3 10 + 11
// (2000); F4 12 + 13 (1970); F5 4 + 15 (1985), ended 1990.
// Status: 1 own record changed, 2 linked data changed, 3 both, the others neither.
class SelectSetTest : public testing::SelectionFixture {
protected:
    // The order matters: the address and the families are changed through the store while the file
    // is open for writing, and the status bytes are patched into the file after it has been
    // closed.
    void SetUp() override {
        SelectionFixture::SetUp();
        testing::TestFamilyFile family;
        // Ids follow the order of these calls, starting at 1. The families below and the expected
        // lists use those ids, so a person inserted in between would shift them.
        const auto person = [&family](testing::TestPerson p) { family.Persons.push_back(p); };
        person({.Surname = "SMITH",
                .GivenNames = "John",
                .Sex = 'M',
                .BirthYear = 1900,
                .BirthMonthDay = 615,
                .DeathYear = 1960,
                .DeathMonthDay = 101,
                .BirthPlace = "Boston",
                .Notes = "A note",
                .Events = {{.Code = "BIRTH", .Year = 1900, .MonthDay = 615}},
                .Addresses = {{.Line1 = "1 Main St", .City = "Boston", .FromYear = 1930}},
                .QualifierBits = kDeathUncertain});
        person({.Surname = "BROWN",
                .GivenNames = "Mary",
                .Sex = 'F',
                .BirthYear = 1905,
                .BirthMonthDay = 202,
                .BirthPlace = "Salem"});
        // No month and day are set, so her month-day is 0; the birth cases use her to tell an open
        // month-day from a bounded one.
        person({.Surname = "SMITH", .GivenNames = "Ann", .Sex = 'F', .BirthYear = 1926});
        person({.Surname = "JONES",
                .GivenNames = "Peter",
                .Sex = 'M',
                .BirthYear = 1950,
                .BirthMonthDay = 301,
                .QualifierBits = kDeathMarked});
        // Without a birth date he stays when the range has no lower end and leaves once it starts
        // at 1900.
        person({.Surname = "SMYTH", .GivenNames = "Karl", .Sex = 'M'});
        // Her surname is in small letters, so "~SMITH" passes her over and "^^~SMITH" finds her.
        person({.Surname = "smyth",
                .GivenNames = "eva",
                .Sex = 'F',
                .BirthYear = 1930,
                .BirthMonthDay = 704});
        // The one person without given names, whom the "#=" case drops.
        person({.Surname = "MILLER", .Sex = 'M', .BirthYear = 1951});
        person({.Surname = "JONES",
                .GivenNames = "Clara",
                .Sex = 'F',
                .BirthYear = 1950,
                .BirthMonthDay = 1231,
                .Notes = "Another note",
                .QualifierBits = kDeathUncertain | kFatherNotNatural});
        person({.Surname = "JONES", .GivenNames = "Bob", .Sex = 'M'});
        person({.Surname = "JONES", .GivenNames = "Dan", .Sex = 'M'});
        person({.Surname = "WHITE", .GivenNames = "Eve", .Sex = 'F'});
        person({.Surname = "WHITE", .GivenNames = "Sam", .Sex = 'M'});
        person({.Surname = "GREEN", .GivenNames = "Lou", .Sex = 'F'});
        person({.Surname = "JONES", .GivenNames = "Tim", .Sex = 'M'});
        person({.Surname = "KING", .GivenNames = "Liz", .Sex = 'F'});
        // Peter, person 4, is in two families, which makes Tim a half sibling of Bob and Dan. Dan
        // is a child in the second family and a spouse in the third, so relatives can be followed
        // over more than one step.
        family.Families = {
            {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925, .Children = {3}},
            {.FirstSpouse = 4, .SecondSpouse = 8, .MarriageYear = 1975, .Children = {9, 10}},
            {.FirstSpouse = 10, .SecondSpouse = 11, .MarriageYear = 2000},
            {.FirstSpouse = 12, .SecondSpouse = 13, .MarriageYear = 1970, .Children = {11}},
            {.FirstSpouse = 4, .SecondSpouse = 15, .MarriageYear = 1985, .Children = {14}},
        };
        Build(family);
        AddFamilyAddressAndEnd();
        // Persons 4 to 15 get an explicit 0, so status bits left from building the file cannot
        // reach the cases about changes.
        for (int id = 1; id <= 15; ++id)
            SetStatus(id, id == 1   ? kOwnDataChanged
                          : id == 2 ? kLinkedDataChanged
                          : id == 3 ? kOwnDataChanged | kLinkedDataChanged
                                    : 0);
        // Opened quietly once more after the patches and closed again, so a test starts with no
        // family file open.
        OpenFamilyFile(Quietly(FamilyFileMode::Read));
        CloseFamilyFile();
    }

    // F2 gets an address from 1975 to 1990, F5 ends in 1990.
    void AddFamilyAddressAndEnd() {
        StoreState& store = Store();
        // Record numbers in building order, counted from 0: families[1] is F2 and families[4] is
        // F5.
        const std::vector<RecordNumber> families = testing::FamilyNumbers();
        Open(FamilyFileMode::Write);
        EXPECT_TRUE(ReadAddressRecord(0));
        // The link runs both ways: the address names F2 as its owner, and F2's AddressHead is set
        // to this number further down.
        const RecordNumber address = store.CurrentAddressPrefix.OwnNumber;
        store.CurrentAddressPrefix.OwnerKind = kOwnerFamily;
        store.CurrentAddressPrefix.OwnerId = families[1];
        store.CurrentAddressPrefix.FromYear = 1975;
        // This address has ended, so Peter and Clara count for "residence" but not for "residence
        // now". John's address has no end year and counts for both.
        store.CurrentAddressPrefix.ToYear = 1990;
        WriteAddressRecord();
        EXPECT_TRUE(ReadMiscRecord(families[1]));
        store.CurrentFamily.AddressHead = address;
        WriteMiscRecord();
        EXPECT_TRUE(ReadMiscRecord(families[4]));
        // With F5 ended, Peter and Liz are left out of "married now", while Clara, Peter's spouse
        // in F2, is kept.
        store.CurrentFamily.EndYear = 1990;
        WriteMiscRecord();
        CloseFamilyFile();
    }

    void SetStatus(int id, std::uint8_t bits) const {
        // Person 1's record starts one record length into the file, behind record 0, so the id is
        // multiplied without subtracting 1. One byte, at offset 34 of the record, is replaced.
        Patch("NAM", static_cast<std::size_t>(id) * kPersonRecordSize + 34,
              std::string(1, static_cast<char>(bits)));
    }

    static Flags AllPrimary() { return Flags{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}; }
    // A selection of primary persons.
    static Flags Primary(std::initializer_list<int> ids) {
        Flags flags(16, 0);
        for (int id : ids)
            flags[static_cast<std::size_t>(id)] = 1;
        return flags;
    }
};

// One rule in slot 1.
std::function<void(SelectRuleModel&)> OneRule(std::function<void(SelectRule&)> fill) {
    // The fill function is captured by copy because the returned function runs later, in the case
    // loop. The rule starts blank, so a case tests just the fields that fill sets.
    return [fill](SelectRuleModel& m) {
        SelectRule rule;
        fill(rule);
        m.StoreRule(1, rule);
    };
}

std::function<void(SelectRuleModel&)> FlagRule(std::int16_t flags) {
    return OneRule([flags](SelectRule& r) { r.Flags = flags; });
}

std::function<void(SelectRuleModel&)> Relatives(std::int16_t bits) {
    return [bits](SelectRuleModel& m) {
        // With no search rule in use, the outcome depends on the relative bits. The cases use 2
        // for parents, 4 for siblings, 8 for children, 16 for spouses, 32 for parents of spouses
        // and 64 for the latest spouse of each child, together 126.
        m.HighestRule = 0;
        m.SecondarySelectionBits = bits;
    };
}

struct SelectCase {
    const char* what;
    std::function<void(SelectRuleModel&)> rules;
    const char* operation;
    Flags start;
    // Keys for the question which group to work on: '1' primary, '2' secondary, '3' both, 27 for
    // Esc. The list is empty where the selection holds one group, since nothing is asked then.
    std::vector<int> answers;
    std::vector<int> primary;  // the ids primary afterwards
    std::vector<int> secondary;
};

TEST_F(SelectSetTest, RulesAndSecondarySelectionsChangeTheSelection) {
    using namespace ruleflag;
    const Flags all = AllPrimary();
    // 1 to 6 primary, 7 to 10 secondary.
    const Flags mixed{0, 1, 1, 1, 2, 1, 1, 2, 2, 2, 2, 0, 0, 0, 0, 0};
    const std::vector<int> allIds{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const SelectCase cases[] = {
        {"surname SMI",
         OneRule([](SelectRule& r) { r = SurnameRule("SMI"); }),
         "AppRule",
         all,
         {},
         {1, 3},
         {}},
        {"=SMITH or =JONES",
         [](SelectRuleModel& m) {
             // A person who passes either rule stays: 1 and 3 by the first, 4, 8, 9, 10 and 14 by
             // the second.
             m.StoreRule(1, SurnameRule("=SMITH"));
             m.StoreRule(2, SurnameRule("=JONES"));
         },
         "AppRule",
         all,
         {},
         {1, 3, 4, 8, 9, 10, 14},
         {}},
        {"~SMITH",
         OneRule([](SelectRule& r) { r = SurnameRule("~SMITH"); }),
         "AppRule",
         all,
         {},
         {1, 3, 5},
         {}},
        {"^^~SMITH",
         OneRule([](SelectRule& r) { r = SurnameRule("^^~SMITH"); }),
         "AppRule",
         all,
         {},
         {1, 3, 5, 6},
         {}},
        {"given names #=",
         OneRule([](SelectRule& r) { r.GivenNames = Fit("#=", 30); }),
         "AppRule",
         all,
         {},
         {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15},
         {}},
        {"sex F",
         OneRule([](SelectRule& r) { r.Sex = 'F'; }),
         "AppRule",
         all,
         {},
         {2, 3, 6, 8, 11, 13, 15},
         {}},
        {"birth 06-15-1900 to 03-01-1950 is empty",
         OneRule([](SelectRule& r) {
             // Year and month-day are compared separately, so nobody can be at or above 615 and
             // also at or below 301. John, born 06-15-1900, meets the lower end and fails the
             // upper.
             r.BirthFrom = {615, 1900};
             r.BirthTo = {301, 1950};
         }),
         "AppRule",
         all,
         {},
         {},
         {}},
        {"birth 01-01-1900 to 12-31-1950 needs month and day",
         OneRule([](SelectRule& r) {
             // A month-day from 101 to 1231 lets in complete dates and shuts out Ann, whose
             // month-day is 0.
             r.BirthFrom = {101, 1900};
             r.BirthTo = {1231, 1950};
         }),
         "AppRule",
         all,
         {},
         {1, 2, 4, 6, 8},
         {}},
        {"birth 00-00-1900 to 99-99-1950 keeps those years",
         OneRule([](SelectRule& r) {
             // With 0 and 9999 the month-day is open, so Ann's 1926 is enough. Karl's year 0 lies
             // below 1900.
             r.BirthFrom = {0, 1900};
             r.BirthTo = {9999, 1950};
         }),
         "AppRule",
         all,
         {},
         {1, 2, 3, 4, 6, 8},
         {}},
        {"birth up to 1950 keeps the undated",
         OneRule([](SelectRule& r) {
             // The lower end stays 0, which persons without a date meet with year 0. Miller, born
             // 1951, is the one who leaves.
             r.BirthTo = {9999, 1950};
         }),
         "AppRule",
         all,
         {},
         {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15},
         {}},
        {"death 1950 to 1970",
         OneRule([](SelectRule& r) {
             r.DeathFrom = {0, 1950};
             r.DeathTo = {9999, 1970};
         }),
         "AppRule",
         all,
         {},
         {1},
         {}},
        {"birth place Bos",
         OneRule([](SelectRule& r) { r.BirthPlace = Fit("Bos", 41); }),
         "AppRule",
         all,
         {},
         {1},
         {}},
        {"birth place =Salem",
         OneRule([](SelectRule& r) { r.BirthPlace = Fit("=Salem", 41); }),
         "AppRule",
         all,
         {},
         {2},
         {}},
        {"death mark ?",
         OneRule([](SelectRule& r) { r.DeathMark = '?'; }),
         "AppRule",
         all,
         {},
         {1, 8},
         {}},
        {"death mark ? and father mark *",
         OneRule([](SelectRule& r) {
             // Criteria within one rule must hold together: John has the "?" but not the "*", so
             // Clara alone stays.
             r.DeathMark = '?';
             r.FatherMark = '*';
         }),
         "AppRule",
         all,
         {},
         {8},
         {}},
        {"married", FlagRule(kMarried), "AppRule", all, {}, {1, 2, 4, 8, 10, 11, 12, 13, 15}, {}},
        {"not married", FlagRule(kNotMarried), "AppRule", all, {}, {3, 5, 6, 7, 9, 14}, {}},
        {"married now", FlagRule(kMarriedNow), "AppRule", all, {}, {2, 8, 10, 11, 12, 13}, {}},
        {"children", FlagRule(kChildren), "AppRule", all, {}, {1, 2, 4, 8, 12, 13, 15}, {}},
        {"no children", FlagRule(kNoChildren), "AppRule", all, {}, {3, 5, 6, 7, 9, 10, 11, 14}, {}},
        {"residence", FlagRule(kResidence), "AppRule", all, {}, {1, 4, 8}, {}},
        {"no residence",
         FlagRule(kNoResidence),
         "AppRule",
         all,
         {},
         {2, 3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15},
         {}},
        {"residence now", FlagRule(kResidenceNow), "AppRule", all, {}, {1}, {}},
        {"comments", FlagRule(kComments), "AppRule", all, {}, {1, 8}, {}},
        {"events and comments", FlagRule(kEvents | kComments), "AppRule", all, {}, {1}, {}},
        {"no events",
         FlagRule(kNoEvents),
         "AppRule",
         all,
         {},
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {}},
        {"changed", FlagRule(kChanged), "AppRule", all, {}, {1, 3}, {}},
        {"unchanged",
         FlagRule(kUnchanged),
         "AppRule",
         all,
         {},
         {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
         {}},
        {"any change", FlagRule(kAnyChange), "AppRule", all, {}, {1, 2, 3}, {}},
        // Only the primary group is tested; the secondary persons outside the range leave too.
        {"id range 3 to 4 on the primary group",
         OneRule([](SelectRule& r) {
             // Of the primary persons, 3 alone is in the range. Person 4 is secondary and inside
             // it, so it stays untested, while 7 to 10 lie outside.
             r.LowId = 3;
             r.HighId = 4;
         }),
         "AppRule",
         mixed,
         {'1'},
         {3},
         {4}},
        {"the secondary group",
         OneRule([](SelectRule& r) { r = SurnameRule("JONES"); }),
         "AppRule",
         mixed,
         {'2'},
         {1, 2, 3, 5, 6},
         {4, 8, 9, 10}},
        {"an answer beyond 3 is both groups",
         OneRule([](SelectRule& r) { r = SurnameRule("JONES"); }),
         "AppRule",
         mixed,
         {'7'},
         {},
         {4, 8, 9, 10}},
        {"Esc changes nothing",
         OneRule([](SelectRule& r) { r = SurnameRule("JONES"); }),
         "AppRule",
         mixed,
         {27},
         {1, 2, 3, 5, 6},
         {4, 7, 8, 9, 10}},
        {"a rule that tests nothing passes everyone",
         [](SelectRuleModel& m) { m.StoreRule(2, SurnameRule("=KING")); },
         "AppRule",
         all,
         {},
         allIds,
         {}},
        // Spouses of both groups; a spouse already primary stays primary.
        {"spouses",
         Relatives(16),
         "App2ndS",
         Flags{0, 1, 1, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0},
         {'3'},
         {1, 2, 4},
         {8, 9, 15}},
        {"parents", Relatives(2), "App2ndS", Primary({9}), {}, {9}, {4, 8}},
        {"siblings through either parent",
         Relatives(4),
         "App2ndS",
         Primary({9}),
         {},
         {9},
         {10, 14}},
        {"children", Relatives(8), "App2ndS", Primary({4}), {}, {4}, {9, 10, 14}},
        {"latest spouse of each child", Relatives(64), "App2ndS", Primary({8}), {}, {8}, {11}},
        {"parents of spouses", Relatives(32), "App2ndS", Primary({10}), {}, {10}, {12, 13}},
        // Persons added are not expanded: Eve's spouse Dan stays out.
        {"added persons are not expanded",
         Relatives(8 | 16),
         "App2ndS",
         Primary({12}),
         {},
         {12},
         {11, 13}},
        {"all six kinds",
         Relatives(126),
         "App2ndS",
         Primary({10}),
         {},
         {10},
         {4, 8, 9, 11, 12, 13, 14}},
        {"secondary persons are expanded when chosen",
         Relatives(2),
         "App2ndS",
         Flags{0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {},
         {},
         {1, 2, 3}},
        {"other words do nothing", FlagRule(kMarried), "AppRules", all, {}, allIds, {}},
    };
    for (const SelectCase& c : cases) {
        rules_.Reset();
        // Takes the highest rule from 1 down to 0, so a case's own StoreRule decides how many
        // rules count. Storing into slot 2 alone raises it to 2 with rule 1 blank, and that blank
        // rule then passes everyone.
        rules_.BeginSearch();
        c.rules(rules_);
        SetSelection(c.start);
        for (int key : c.answers)
            Ui().Answer(key);
        SelectSET(c.operation, rules_);

        // The two id lists of a case must not overlap: the second loop would overwrite the first,
        // and the expected counts are taken from the list sizes.
        Flags expected(16, 0);
        expected[0] = c.start[0];
        for (int id : c.primary)
            expected[static_cast<std::size_t>(id)] = 1;
        for (int id : c.secondary)
            expected[static_cast<std::size_t>(id)] = 2;
        const SelectionState& sel = state().Selection;
        EXPECT_EQ(Selection(), expected) << c.what;
        EXPECT_EQ(sel.SelectedPrimaryCount, static_cast<std::int32_t>(c.primary.size())) << c.what;
        EXPECT_EQ(sel.SelectedSecondaryCount, static_cast<std::int32_t>(c.secondary.size()))
            << c.what;
        EXPECT_EQ(sel.SelectedCount,
                  static_cast<std::int32_t>(c.primary.size() + c.secondary.size()))
            << c.what;
        // A key left in the queue means that the group question was not asked where the case
        // expects it.
        EXPECT_TRUE(Ui().AllAnswersUsed()) << c.what;
        EXPECT_EQ(state().FamilyFileOpen, 0) << c.what;
        EXPECT_FALSE(Ui().MessageWindowOpen()) << c.what;
    }
}

TEST_F(SelectSetTest, TheCountersFollowTheRecount) {
    rules_.Reset();
    rules_.StoreRule(1, SurnameRule("JONES"));
    SetSelection(AllPrimary());
    SelectSET("AppRule", rules_);
    const SelectionState& sel = state().Selection;
    // The JONES persons are 4, 8, 9, 10 and 14, so both bounds move inwards from 1 and 15.
    EXPECT_EQ(sel.SelectedLowId, 4);
    EXPECT_EQ(sel.SelectedHighId, 14);
}

TEST_F(SelectSetTest, AddingRelativesKeepsPersonsOutsideAnEarlierRulesRange) {
    // A rule for ids 9 to 10 was applied, then a select file merged person 3 in.
    rules_.Reset();
    SelectRule range;
    range.LowId = 9;
    range.HighId = 10;
    rules_.StoreRule(1, range);
    rules_.SecondarySelectionBits = 2;
    SetSelection(Primary({3, 9}));
    SelectSET("App2ndS", rules_);
    Flags expected(16, 0);
    expected[3] = expected[9] = 1;
    // Persons 1 and 2 are the parents of 3, and 4 and 8 those of 9; with the two primary persons
    // that makes six. The range of rule 1 is not applied here, so 3 stays.
    expected[1] = expected[2] = expected[4] = expected[8] = 2;
    EXPECT_EQ(Selection(), expected);
    EXPECT_EQ(state().Selection.SelectedCount, 6);
}

TEST_F(SelectSetTest, NothingToWorkOnIsSaid) {
    rules_.Reset();
    rules_.StoreRule(1, SurnameRule("SMI"));
    // Nobody selected.
    SetSelection(Flags(16, 0));
    Ui().AnswerEnter();
    SelectSET("AppRule", rules_);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"LISTM018"}));
    EXPECT_EQ(Selection(), Flags(16, 0));

    // No rule, no secondary choice: nothing happens at all.
    Ui().Clear();
    SetSelection(AllPrimary());
    rules_.Reset();
    rules_.BeginSearch();
    SelectSET("AppRule", rules_);
    rules_.SecondarySelectionBits = 1;  // no relative kind
    SelectSET("App2ndS", rules_);
    EXPECT_TRUE(Ui().Shown().empty());
    EXPECT_EQ(Selection(), AllPrimary());

    // A family file without persons.
    BuildPersons(0);
    rules_.StoreRule(1, SurnameRule("SMI"));
    Ui().AnswerEnter();
    SelectSET("AppRule", rules_);
    // A family file without persons has its own message, apart from LISTM018 for an empty
    // selection.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"LISTM016"}));
}

TEST_F(SelectSetTest, AFamilyFileThatDoesNotOpenLeavesTheGroupsUnmarked) {
    rules_.Reset();
    rules_.StoreRule(1, SurnameRule("SMI"));
    SetSelection(Flags{0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    state().Selection.SelectedLowId = 1;
    // SetUp has closed the family file, so it can be removed here, and the open inside SelectSET
    // then fails.
    std::filesystem::remove(Folder() / "TEST.NAM");
    Ui().Answer('3');    // both groups
    Ui().AnswerEnter();  // the open's own message
    SelectSET("AppRule", rules_);
    // The group question comes first and the failed open second, so the groups have already been
    // chosen when the call gives up. The flags must still equal the starting ones, with counters
    // to match: 1 and 3 primary, 2 secondary, highest id 3.
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"LISTM017", "XXXXM030"}));
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(Selection(), (Flags{0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const SelectionState& sel = state().Selection;
    EXPECT_EQ(sel.SelectedPrimaryCount, 2);
    EXPECT_EQ(sel.SelectedSecondaryCount, 1);
    EXPECT_EQ(sel.SelectedHighId, 3);
}

}  // namespace
}  // namespace jqv
