// Persons who are their own ancestors: the loops of the parent links are found however the
// persons stand in the file, and a pedigree that joins again without a loop is no damage.

#include <gtest/gtest.h>

#include <vector>

#include "core/SharedState.h"
#include "store/AncestorLoops.h"
#include "store/PersonRecord.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

class AncestorLoopsTest : public testing::StoreTestEnvironment {
protected:
    // Eight persons without links.
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        testing::TestFamilyFile layout;
        for (int i = 0; i < 8; ++i)
            layout.Persons.push_back({.Surname = "P"});
        Build(layout);
    }
};

TEST_F(AncestorLoopsTest, EveryPersonOnALoopOfParentLinksIsFoundAndNoOneElse) {
    struct Parents {
        std::int16_t Child, Father, Mother;
    };
    const struct {
        const char* Case;
        std::vector<Parents> Links;
        std::vector<std::int32_t> OnLoops;
    } cases[] = {
        {"a pedigree that joins again (cousins marry)",
         {{1, 2, 3}, {2, 4, 0}, {3, 5, 0}, {4, 6, 0}, {5, 6, 0}},
         {}},
        {"one person as both father and mother", {{1, 2, 2}, {2, 3, 3}}, {}},
        {"a person who is their own father", {{3, 3, 0}}, {3}},
        {"a son who is his father's father", {{1, 2, 0}, {2, 1, 0}}, {1, 2}},
        {"a loop of three through mothers, with a child below it",
         {{8, 5, 0}, {5, 0, 6}, {6, 0, 7}, {7, 0, 5}},
         {5, 6, 7}},
        {"two loops apart", {{1, 2, 0}, {2, 1, 0}, {4, 0, 5}, {5, 0, 4}}, {1, 2, 4, 5}},
        {"a parent past the persons counted", {{1, 9, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const std::string sound = Dataset("NAM");
        for (const Parents& p : c.Links) {
            PatchInt16("NAM", p.Child * kPersonRecordSize + kPersonFatherAt, p.Father);
            PatchInt16("NAM", p.Child * kPersonRecordSize + kPersonMotherAt, p.Mother);
        }
        Open(Quietly(FamilyFileMode::Read));
        EXPECT_EQ(PersonsOnAncestorLoops(), c.OnLoops);
        CloseFamilyFile();
        Patch("NAM", 0, sound);
    }
}

}  // namespace
}  // namespace jqv
