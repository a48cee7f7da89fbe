// The LifeLine bar of a person drawn from the family file: each child marked at its birth year,
// one without a recorded birth at its baptism, with and without events; and what
// the walk leaves in the store: the person read back, and the dates completed last those of the
// last child.

#include "reports/PersonTimeLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SharedState.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"
#include "store/StoreTestEnvironment.h"

namespace jqv::testing {
namespace {

// A child of the family: born in the year, or only baptized then (an event, no recorded birth);
// buried in a later year when given (an event).
struct Child {
    std::int16_t Year;
    bool Baptized = false;
    std::int16_t Buried = 0;
};

// The children stand in the family's chain by their recorded births, the one without first.
struct ChildrenCase {
    const char* what;
    std::vector<Child> children;
    // The dates completed last: the last child's.
    std::int16_t lastBirth;
    std::int16_t lastDeath;
};

const ChildrenCase kCases[] = {
    {"the last child without events", {{1850}, {1860, true}, {1870}}, 1870, 0},
    {"the last child buried", {{1850}, {1860, true}, {1870, false, 1900}}, 1870, 1900},
    {"a child buried before the last", {{1850, false, 1855}, {1870}}, 1870, 0},
};

// 1 the father, born 1820, and 2 the mother, with the case's children.
class PersonTimeLine : public StoreTestEnvironment {
protected:
    void Lay(const std::vector<Child>& children) {
        TestFamilyFile layout;
        layout.Persons = {
            {.Surname = "HOLM", .GivenNames = "Olof", .Sex = 'M', .BirthYear = 1820},
            {.Surname = "BERG", .GivenNames = "Stina", .Sex = 'F'},
        };
        TestFamily family{.FirstSpouse = 1, .SecondSpouse = 2};
        for (const Child& child : children) {
            TestPerson person{.Surname = "HOLM", .GivenNames = "Kid", .Sex = 'M'};
            if (child.Baptized)
                person.Events.push_back({.Code = "BAPTISM", .Year = child.Year, .MonthDay = 412});
            else
                person.BirthYear = child.Year;
            if (child.Buried != 0)
                person.Events.push_back({.Code = "BURIAL", .Year = child.Buried});
            layout.Persons.push_back(person);
            family.Children.push_back(static_cast<int>(layout.Persons.size()));
        }
        layout.Families = {family};
        Build(layout);
        Open(FamilyFileMode::Read);
    }
};

TEST_F(PersonTimeLine, MarksEveryChildAndLeavesTheLastChildsDates) {
    // No marriage marks: the family's read would leave texts of its own.
    const TimeLineScale scale{.BeginYear = 1800, .EndYear = 2000, .Width = 40, .Symbols = "<* c+>"};
    for (const ChildrenCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Lay(c.children);
        ASSERT_TRUE(ReadPersonRecord(1));
        VitalTexts v;
        v.BirthYear = 1820;
        std::string bar;
        PutPersonTimeLineBar(bar, scale, v);
        ASSERT_EQ(bar.size(), 40U);
        for (const Child& child : c.children) {
            const TimeMarkPlace place = PlaceTimeMark(scale, child.Year, timemark::kChildBirth);
            EXPECT_EQ(bar[static_cast<std::size_t>(place.Position - 1)], 'c') << child.Year;
        }
        const StoreState& store = Store();
        EXPECT_EQ(store.CurrentPerson.OwnId, 1);
        EXPECT_EQ(store.CurrentPerson.BirthYear, 1820);
        EXPECT_EQ(state().PersonTexts.CompletedDates.BirthYear, c.lastBirth);
        EXPECT_EQ(state().PersonTexts.CompletedDates.DeathYear, c.lastDeath);
        CloseFamilyFile();
    }
}

}  // namespace
}  // namespace jqv::testing
