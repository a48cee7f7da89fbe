// Child chains in birth-date order: adding, removing, ties and children without a birth year.

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "store/LinkChains.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using Ids = std::vector<int>;

class ChildChainTest : public testing::StoreTestEnvironment {
protected:
    // Person 1 the father, 2 the mother; children follow with the given birth dates.
    void BuildWithChildren(const std::vector<std::pair<std::int16_t, std::int16_t>>& births,
                           const Ids& linked) {
        testing::TestFamilyFile layout{
            .Persons = {{.Surname = "FATHER", .Sex = 'M'}, {.Surname = "MOTHER", .Sex = 'F'}}};
        for (auto [year, monthDay] : births)
            layout.Persons.push_back(
                {.Surname = "CHILD", .BirthYear = year, .BirthMonthDay = monthDay});
        layout.Families.push_back({.FirstSpouse = 1, .SecondSpouse = 2, .Children = linked});
        Build(layout);
        Open(Quietly(FamilyFileMode::Write));
    }

    // The chain of parent, following the links of the parent's side.
    Ids Chain(RecordNumber parent) {
        Ids ids;
        EXPECT_TRUE(ReadPersonRecord(parent));
        RecordNumber c = Store().CurrentPerson.FirstChild;
        while (c != 0 && ids.size() < 20) {
            ids.push_back(c);
            EXPECT_TRUE(ReadPersonRecord(c));
            const PersonRecord& p = Store().CurrentPerson;
            c = p.Father == parent ? p.NextSiblingViaFather : p.NextSiblingViaMother;
        }
        return ids;
    }

    // Gives child its parents and links it into both chains, as the person editor does.
    void AddChild(RecordNumber child, RecordNumber father, RecordNumber mother) {
        StoreState& store = Store();
        EXPECT_TRUE(ReadPersonRecord(child));
        store.CurrentPerson.Father = father;
        store.CurrentPerson.Mother = mother;
        store.PersonCopy = store.CurrentPerson;
        if (father != 0) EditChildChain(ChainEdit::Add, father);
        if (mother != 0) EditChildChain(ChainEdit::Add, mother);
        store.CurrentPerson = store.PersonCopy;
        WritePersonRecord();
    }

    void RemoveChild(RecordNumber child, RecordNumber parent) {
        StoreState& store = Store();
        EXPECT_TRUE(ReadPersonRecord(child));
        store.PersonCopy = store.CurrentPerson;
        EditChildChain(ChainEdit::Remove, parent);
    }
};

TEST_F(ChildChainTest, ChildrenStandInBirthOrderWhateverOrderTheyAreAdded) {
    struct Case {
        std::vector<std::pair<std::int16_t, std::int16_t>> births;  // persons 3, 4, ...
        Ids addOrder;
        Ids chain;
    } cases[] = {
        {{{1900, 101}, {1902, 101}, {1901, 101}}, {3, 4, 5}, {3, 5, 4}},
        {{{1902, 101}, {1901, 101}, {1900, 101}}, {3, 4, 5}, {5, 4, 3}},
        // The same birth date: the child added later goes behind.
        {{{1900, 501}, {1900, 501}, {1900, 501}}, {4, 3, 5}, {4, 3, 5}},
        // Month-day breaks a tie of years.
        {{{1900, 1231}, {1900, 101}, {1900, 0}}, {3, 4, 5}, {5, 4, 3}},
        // Without a birth year a child goes in front of every child with a year.
        {{{1900, 101}, {0, 0}, {1950, 101}}, {3, 5, 4}, {4, 3, 5}},
        {{{0, 0}, {0, 0}}, {3, 4}, {3, 4}},
    };
    for (const Case& c : cases) {
        BuildWithChildren(c.births, {});
        for (int child : c.addOrder)
            AddChild(child, 1, 2);
        EXPECT_EQ(Chain(1), c.chain);
        EXPECT_EQ(Chain(2), c.chain);
        CloseFamilyFile();
    }
}

TEST_F(ChildChainTest, HalfSiblingsFollowTheLinkOfEachParentsSide) {
    BuildWithChildren({{1900, 0}, {1901, 0}, {1902, 0}}, {});
    AddChild(3, 1, 2);
    AddChild(4, 1, 0);  // father only
    AddChild(5, 0, 2);  // mother only
    EXPECT_EQ(Chain(1), (Ids{3, 4}));
    EXPECT_EQ(Chain(2), (Ids{3, 5}));
}

TEST_F(ChildChainTest, RemovingRelinksTheChainAndClearsTheParent) {
    struct Case {
        int removed;
        Ids fatherChain;
    } cases[] = {{3, {4, 5}}, {4, {3, 5}}, {5, {3, 4}}};
    for (const Case& c : cases) {
        BuildWithChildren({{1900, 0}, {1901, 0}, {1902, 0}}, {3, 4, 5});
        RemoveChild(c.removed, 1);
        EXPECT_EQ(Chain(1), c.fatherChain);
        EXPECT_EQ(Chain(2), (Ids{3, 4, 5}));
        ASSERT_TRUE(ReadPersonRecord(c.removed));
        EXPECT_EQ(Store().CurrentPerson.Father, 0);
        EXPECT_EQ(Store().CurrentPerson.NextSiblingViaFather, 0);
        EXPECT_EQ(Store().CurrentPerson.Mother, 2);
        EXPECT_EQ(Store().PersonCopy.NextSiblingViaFather, 0);
        CloseFamilyFile();
    }
}

TEST_F(ChildChainTest, MovingAChildByItsNewBirthDate) {
    BuildWithChildren({{1900, 0}, {1901, 0}, {1902, 0}}, {3, 4, 5});
    StoreState& store = Store();
    RemoveChild(3, 1);
    RemoveChild(3, 2);
    ASSERT_TRUE(ReadPersonRecord(3));
    store.CurrentPerson.BirthYear = 1905;
    WritePersonRecord();
    AddChild(3, 1, 2);
    EXPECT_EQ(Chain(1), (Ids{4, 5, 3}));
    EXPECT_EQ(Chain(2), (Ids{4, 5, 3}));
}

TEST_F(ChildChainTest, RemovingAChildThatIsNotInTheChainOnlyClearsItsParent) {
    BuildWithChildren({{1900, 0}, {1901, 0}}, {3});
    StoreState& store = Store();
    ASSERT_TRUE(ReadPersonRecord(4));
    store.CurrentPerson.Father = 1;
    WritePersonRecord();
    RemoveChild(4, 1);
    EXPECT_EQ(Chain(1), (Ids{3}));
    ASSERT_TRUE(ReadPersonRecord(4));
    EXPECT_EQ(store.CurrentPerson.Father, 0);
}

TEST_F(ChildChainTest, OtherOperationsDoNothing) {
    BuildWithChildren({{1900, 0}}, {});
    const std::string before = Dataset("NAM");
    ASSERT_TRUE(ReadPersonRecord(3));
    Store().PersonCopy = Store().CurrentPerson;
    EditChildChain(static_cast<ChainEdit>(-1), 1);  // a value neither Add nor Remove
    EXPECT_EQ(Dataset("NAM"), before);
}

}  // namespace
}  // namespace jqv
