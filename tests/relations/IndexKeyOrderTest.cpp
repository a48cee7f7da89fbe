// Whether persons stand in the order of a key definition: the verdict on lists in order, out of
// order, with a person twice (equal keys), with ids outside the family file passed over, and
// under the husband's surname; and the store left as building the last key leaves it.

#include "relations/IndexKeyOrder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "relations/IndexFileLayout.h"
#include "relations/IndexFixtures.h"
#include "relations/IndexKeys.h"
#include "relations/PersonSortKey.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {
namespace {

using testing::UseKeyDefinition;

struct OrderCase {
    const char* what;
    std::vector<std::int16_t> ids;
    KeyOrder order;
    bool husbandSurname = false;
};

// Surname, then Given Name descending, then the ID. Persons 1-4 and 6 are SMITH, 5 is YOUNG; 6
// has the given names of 1; 4 is married to 5.
const OrderCase kCases[] = {
    {"no persons", {}, KeyOrder::Ascending},
    {"one person", {3}, KeyOrder::Ascending},
    {"in order", {4, 3, 2, 1, 6, 5}, KeyOrder::Ascending},
    {"the first pair swapped", {3, 4, 2, 1, 6, 5}, KeyOrder::Broken},
    {"the last pair swapped", {4, 3, 2, 1, 5, 6}, KeyOrder::Broken},
    {"a surname out of order", {5, 4, 3}, KeyOrder::Broken},
    {"one surname, then another, then the first again", {3, 5, 2}, KeyOrder::Broken},
    {"a given name out of order", {4, 2, 3, 1}, KeyOrder::Broken},
    {"equal texts ordered by the ID", {1, 6}, KeyOrder::Ascending},
    {"equal texts against the ID", {6, 1}, KeyOrder::Broken},
    {"a person twice", {4, 3, 3, 2}, KeyOrder::Broken},
    {"ids outside the family file passed over", {0, 4, -3, 3, 7, 2, 1, 6, 5}, KeyOrder::Ascending},
    {"an id passed over between two out of order", {5, 32767, 4}, KeyOrder::Broken},
    {"only ids outside the family file", {0, -1, 7}, KeyOrder::Ascending},
    // The married woman takes her husband's surname and stands with him, after the SMITH.
    {"married name in order", {3, 2, 1, 6, 5, 4}, KeyOrder::Ascending, true},
    {"married name in the order of her own", {4, 3, 2, 1, 6, 5}, KeyOrder::Broken, true},
};

class IndexKeyOrderTest : public testing::IndexTestEnvironment {
protected:
    void SetUp() override {
        IndexTestEnvironment::SetUp();
        testing::TestFamilyFile layout;
        for (const char* given : {"Anna", "Bert", "Carl", "Dora", "Emil", "Anna"})
            layout.Persons.push_back({.Surname = "SMITH", .GivenNames = given});
        layout.Persons[4].Surname = "YOUNG";
        layout.Persons[3].Sex = 'F';
        // Carl's birth is known from his event alone, with its place.
        layout.Persons[2].Events = {
            {.Code = "BIRTH", .Year = 1900, .MonthDay = 315, .Place = "Lund"}};
        layout.Families.push_back({.FirstSpouse = 5, .SecondSpouse = 4});
        Build(layout);
        Open(FamilyFileMode::Read);
    }
};

TEST_F(IndexKeyOrderTest, TheVerdictOfEveryList) {
    for (const OrderCase& c : kCases) {
        SCOPED_TRACE(c.what);
        UseKeyDefinition({{kSurnameField}, {kGivenNameField, true, 20}},
                         c.husbandSurname ? kHusbandSurnameBit : 0);
        BuildIndexKeyWords();
        EXPECT_EQ(OrderOfPersons(c.ids), c.order);
    }
}

// What the check leaves in the store: the last person read, with its own dates, and the
// texts and dates that completing its vital events leaves, as building its key alone leaves
// them.
struct LeftBehind {
    PersonRecord Person;
    VitalDates Completed;
    VitalDates Stored;
    std::string BirthPlace;
    std::string DeathPlace;
};

LeftBehind StoreLeftBehind() {
    const StoreState& store = Store();
    const PersonTextsState& texts = state().PersonTexts;
    return {store.CurrentPerson, texts.CompletedDates, texts.StoredDates, store.BirthPlaceText,
            store.DeathPlaceText};
}

void ExpectSameStore(const LeftBehind& a, const LeftBehind& b) {
    EXPECT_EQ(a.Person.OwnId, b.Person.OwnId);
    EXPECT_EQ(a.Person.GivenNames, b.Person.GivenNames);
    EXPECT_EQ(a.Person.BirthYear, b.Person.BirthYear);
    EXPECT_EQ(a.Person.BirthMonthDay, b.Person.BirthMonthDay);
    EXPECT_EQ(a.Completed.PersonId, b.Completed.PersonId);
    EXPECT_EQ(a.Completed.BirthYear, b.Completed.BirthYear);
    EXPECT_EQ(a.Completed.BirthMonthDay, b.Completed.BirthMonthDay);
    EXPECT_EQ(a.Stored.PersonId, b.Stored.PersonId);
    EXPECT_EQ(a.Stored.BirthYear, b.Stored.BirthYear);
    EXPECT_EQ(a.BirthPlace, b.BirthPlace);
    EXPECT_EQ(a.DeathPlace, b.DeathPlace);
}

struct LeftCase {
    const char* what;
    std::vector<testing::KeyField> key;
    std::vector<std::int16_t> ids;
    KeyOrder order;
    std::int16_t last;  // the last person read
    std::int16_t options = 0;
};

// Carl (3) alone has an event, his birth in Lund; a date or place not recorded sorts last.
const LeftCase kLeftCases[] = {
    {"the one with an event last", {{kBirthDateField}}, {1, 3}, KeyOrder::Broken, 3},
    {"one without events after the one with",
     {{kBirthDateField}},
     {3, 1, 2},
     KeyOrder::Ascending,
     2},
    {"an id passed over at the end", {{kBirthDateField}}, {3, 1, 7}, KeyOrder::Ascending, 1},
    {"out of order at one without events", {{kBirthDateField}}, {3, 2, 1}, KeyOrder::Broken, 1},
    {"names alone", {{kSurnameField}, {kGivenNameField}}, {1, 6, 2}, KeyOrder::Ascending, 2},
    {"names alone, out of order",
     {{kSurnameField}, {kGivenNameField}},
     {2, 1},
     KeyOrder::Broken,
     1},
    {"the birth place", {{kBirthPlaceField}}, {3, 1}, KeyOrder::Ascending, 1},
    {"the birth place, out of order", {{kBirthPlaceField}}, {1, 3}, KeyOrder::Broken, 3},
    {"the married name",
     {{kSurnameField}, {kGivenNameField, true, 20}},
     {3, 2, 1, 6, 5, 4},
     KeyOrder::Ascending,
     4,
     kHusbandSurnameBit},
};

TEST_F(IndexKeyOrderTest, LeavesTheStoreAsTheLastKeyBuilt) {
    for (const LeftCase& c : kLeftCases) {
        SCOPED_TRACE(c.what);
        UseKeyDefinition(c.key, c.options);
        BuildIndexKeyWords();
        EXPECT_EQ(OrderOfPersons(c.ids), c.order);
        const LeftBehind walked = StoreLeftBehind();
        const PersonSortKey builder;
        std::vector<unsigned char> key(static_cast<std::size_t>(builder.Length()));
        builder.Build(c.last, key.data());
        ExpectSameStore(walked, StoreLeftBehind());
    }
}

}  // namespace
}  // namespace jqv
