// Family chains, the most recent marriage first: ties, undated marriages and the second
// spouse's links.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "store/LinkChains.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using Numbers = std::vector<RecordNumber>;

// Fixture for tests that write family records first and link them afterwards. BuildMarriages
// leaves every chain empty, so the order in which a test calls EditFamilyChain is the only thing
// that shapes the chain that Chain reads back.
class FamilyChainTest : public testing::StoreTestEnvironment {
protected:
    // Person 1 married to persons 2, 3, ... in families with these marriage dates, the families
    // not yet linked into any chain.
    Numbers BuildMarriages(const std::vector<std::pair<std::int16_t, std::int16_t>>& dates,
                           bool personFirst = true) {
        testing::TestFamilyFile layout{.Persons = {{.Surname = "ONE"}}};
        // One spouse is added per date after person 1, so three dates give persons 1 to 4 and the
        // family at index i joins person 1 with person i + 2.
        for (std::size_t i = 0; i < dates.size(); ++i)
            layout.Persons.push_back({.Surname = "SPOUSE"});
        Build(layout);
        Open(Quietly(FamilyFileMode::Write));
        StoreState& store = Store();
        Numbers families;
        for (std::size_t i = 0; i < dates.size(); ++i) {
            // The type has to be set before ReadMiscRecord(0), which makes a new record of the
            // type found in the prefix.
            store.CurrentMiscPrefix.RecordType = kFamilyType;
            EXPECT_TRUE(ReadMiscRecord(0));
            const RecordNumber other = static_cast<RecordNumber>(i + 2);
            // With personFirst false, person 1 takes the second spouse's place, so its chain has
            // to run through the other set of links.
            store.CurrentFamily.FirstSpouse = personFirst ? RecordNumber{1} : other;
            store.CurrentFamily.SecondSpouse = personFirst ? other : RecordNumber{1};
            store.CurrentFamily.MarriageYear = dates[i].first;
            store.CurrentFamily.MarriageMonthDay = dates[i].second;
            WriteMiscRecord();
            families.push_back(store.CurrentMiscPrefix.OwnNumber);
        }
        return families;
    }

    // Reads the chain from the stored records, starting at the person's FirstFamily. Each family
    // holds one next link per spouse, and the side on which the person stands decides which one is
    // followed.
    Numbers Chain(RecordNumber person) {
        StoreState& store = Store();
        Numbers chain;
        EXPECT_TRUE(ReadPersonRecord(person));
        RecordNumber f = store.CurrentPerson.FirstFamily;
        // The limit of 20 ends the walk if a faulty edit makes the chain circular; the test then
        // fails on the comparison instead of hanging.
        while (f != 0 && chain.size() < 20) {
            chain.push_back(f);
            EXPECT_TRUE(ReadMiscRecord(f));
            const FamilyRecord& family = store.CurrentFamily;
            f = family.FirstSpouse == person ? family.FirstSpouseNextFamily
                                             : family.SecondSpouseNextFamily;
        }
        return chain;
    }
};

TEST_F(FamilyChainTest, FamiliesStandNewestMarriageFirst) {
    // In the first case family 0 (1920) is added, 1 (1930) goes in front of it and 2 (1925) lands
    // between them, giving 1, 2, 0. In the fourth, family 1 stays in front although 0 is added
    // later, because 601 is later than 101 within the same year.
    struct Case {
        std::vector<std::pair<std::int16_t, std::int16_t>> dates;  // families a, b, c
        std::vector<int> addOrder;                                 // indexes into them
        std::vector<int> chain;
    } cases[] = {
        {{{1920, 101}, {1930, 101}, {1925, 101}}, {0, 1, 2}, {1, 2, 0}},
        {{{1930, 101}, {1920, 101}, {1925, 101}}, {0, 1, 2}, {0, 2, 1}},
        // The same marriage date: the family added later goes in front.
        {{{1920, 101}, {1920, 101}, {1920, 101}}, {0, 1, 2}, {2, 1, 0}},
        {{{1920, 101}, {1920, 601}}, {1, 0}, {1, 0}},
        // Without a marriage year a family goes to the end.
        {{{0, 0}, {1920, 101}, {1900, 101}}, {0, 1, 2}, {1, 2, 0}},
        {{{0, 0}, {0, 0}}, {0, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        const Numbers families = BuildMarriages(c.dates);
        for (int i : c.addOrder) {
            EditFamilyChain(ChainEdit::Add, 1, families[static_cast<std::size_t>(i)]);
            EXPECT_EQ(state().LastStatus, -1);
        }
        Numbers expected;
        for (int i : c.chain)
            expected.push_back(families[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Chain(1), expected);
        // The next case builds its own file, so this one is closed first.
        CloseFamilyFile();
    }
}

TEST_F(FamilyChainTest, ASecondSpouseFollowsTheSecondSpouseLinks) {
    const Numbers families = BuildMarriages({{1920, 0}, {1940, 0}, {1930, 0}}, false);
    for (RecordNumber f : families)
        EditFamilyChain(ChainEdit::Add, 1, f);
    EXPECT_EQ(Chain(1), (Numbers{families[1], families[2], families[0]}));
    // Only person 1's chain was edited, so the link that belongs to the first spouse must still be
    // 0 in the same record.
    ASSERT_TRUE(ReadMiscRecord(families[1]));
    EXPECT_EQ(Store().CurrentFamily.SecondSpouseNextFamily, families[2]);
    EXPECT_EQ(Store().CurrentFamily.FirstSpouseNextFamily, 0);
}

TEST_F(FamilyChainTest, RemovingUnlinksFromAnyPlace) {
    // The dates fall from 1930 to 1910, so the chain has the same order as families, and indexes
    // 0, 1 and 2 remove its head, middle and end.
    for (std::size_t removed = 0; removed < 3; ++removed) {
        const Numbers families = BuildMarriages({{1930, 0}, {1920, 0}, {1910, 0}});
        for (RecordNumber f : families)
            EditFamilyChain(ChainEdit::Add, 1, f);
        EditFamilyChain(ChainEdit::Remove, 1, families[removed]);
        Numbers expected = families;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(removed));
        EXPECT_EQ(Chain(1), expected) << removed;
        CloseFamilyFile();
    }
}

TEST_F(FamilyChainTest, RemovingAFamilyNotInTheChainChangesNothing) {
    // The second family names person 1 as a spouse but is never added, so only the chain can show
    // that there is nothing to unlink.
    const Numbers families = BuildMarriages({{1930, 0}, {1920, 0}});
    EditFamilyChain(ChainEdit::Add, 1, families[0]);
    const std::string before = Dataset("OTH");
    EditFamilyChain(ChainEdit::Remove, 1, families[1]);
    EXPECT_EQ(Chain(1), (Numbers{families[0]}));
    EXPECT_EQ(Dataset("OTH"), before);
}

TEST_F(FamilyChainTest, ZeroIdsDoNothing) {
    const Numbers families = BuildMarriages({{1930, 0}});
    const std::string before = Dataset("NAM");
    // Starting from -1, the success value, proves that the 0 checked below was set by the call
    // with person 0.
    state().LastStatus = -1;
    EditFamilyChain(ChainEdit::Add, 0, families[0]);
    EXPECT_EQ(state().LastStatus, 0);
    EditFamilyChain(ChainEdit::Add, 1, 0);
    EXPECT_EQ(Dataset("NAM"), before);
}

TEST_F(FamilyChainTest, BuilderLinksSpousesAndChildren) {
    Build({.Persons = {{.Surname = "H", .Sex = 'M'},
                       {.Surname = "W", .Sex = 'F'},
                       {.Surname = "C", .BirthYear = 1930}},
           .Families = {
               {.FirstSpouse = 1, .SecondSpouse = 2, .MarriageYear = 1925, .Children = {3}}}});
    Open(Quietly(FamilyFileMode::Read));
    // The file holds one family, so the same number must be the whole chain of both spouses.
    const RecordNumber f = testing::FamilyNumbers().at(0);
    EXPECT_EQ(Chain(1), Numbers{f});
    EXPECT_EQ(Chain(2), Numbers{f});
    ASSERT_TRUE(ReadPersonRecord(3));
    EXPECT_EQ(Store().CurrentPerson.Father, 1);
    EXPECT_EQ(Store().CurrentPerson.Mother, 2);
    ASSERT_TRUE(ReadPersonRecord(2));
    EXPECT_EQ(Store().CurrentPerson.FirstChild, 3);
}

}  // namespace
}  // namespace jqv
