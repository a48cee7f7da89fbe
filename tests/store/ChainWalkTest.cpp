// The shared chain walker: a walk ends at the chain's end, at its first repeat or at the
// dataset's size, and the damage shows once while the family file stays open.

#include <gtest/gtest.h>

#include <vector>

#include "core/SharedState.h"
#include "store/ChainWalk.h"
#include "store/StoreTestEnvironment.h"

namespace jqv {
namespace {

using Codes = std::vector<std::string>;

class ChainWalkTest : public testing::StoreTestEnvironment {
protected:
    // Five persons, so the name dataset's chains can visit five records.
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        Build({.Persons = {{.Surname = "A"},
                           {.Surname = "B"},
                           {.Surname = "C"},
                           {.Surname = "D"},
                           {.Surname = "E"}}});
        Open(Quietly(FamilyFileMode::Read));
    }
    // The records a walk visits over links, in order.
    static std::vector<int> Walk(ChainWalk& walk, const std::vector<RecordNumber>& links) {
        std::vector<int> visited;
        for (const RecordNumber link : links) {
            if (!walk.Visit(link)) break;
            visited.push_back(link);
        }
        return visited;
    }
};

TEST_F(ChainWalkTest, AWalkEndsAtItsFirstRepeatOrAtTheDatasetsSize) {
    Ui().Answer(13);  // the damage message, shown once while the file is open
    const struct {
        const char* Case;
        std::vector<RecordNumber> Links;
        std::vector<int> Visited;
        bool Damaged;
    } cases[] = {
        {"a clean chain", {3, 1, 4, 0, 2}, {3, 1, 4}, false},
        {"a record linked to itself", {2, 2, 2}, {2}, true},
        {"a link back to an earlier record", {1, 2, 3, 1, 2}, {1, 2, 3}, true},
        {"more links than records", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        ChainWalk walk(ChainDataset::Persons);
        EXPECT_EQ(Walk(walk, c.Links), c.Visited);
        EXPECT_EQ(walk.Damaged(), c.Damaged);
        EXPECT_FALSE(c.Damaged && walk.Visit(5)) << "a damaged walk stays ended";
    }
}

TEST_F(ChainWalkTest, ALongChainIsWalkedToItsEndOnce) {
    Ui().Answer(13);
    ChainWalk walk(ChainDataset::Persons, 1000);
    int visited = 0;
    for (RecordNumber r = 1; r <= 500 && walk.Visit(r); ++r)
        ++visited;
    EXPECT_EQ(visited, 500);
    EXPECT_FALSE(walk.Visit(250));
    EXPECT_TRUE(walk.Damaged());
}

TEST_F(ChainWalkTest, TheDamageShowsOnceWhileTheFileIsOpenAndCountsEveryTime) {
    state().RunResult = {};
    Ui().Answer(13);
    for (int n = 0; n < 3; ++n) {
        ChainWalk walk(ChainDataset::Misc);
        walk.Visit(1);
        walk.Visit(1);
    }
    EXPECT_EQ(Ui().ShownCodes(), Codes{"XXXXM057"});
    EXPECT_EQ(state().MessageVars.MVAR, "1");
    EXPECT_EQ(state().RunResult.DamagedChains, 3);
    EXPECT_EQ(state().LastStatus, -1) << "the walk's caller decides what a damage means";

    CloseFamilyFile();
    Open(Quietly(FamilyFileMode::Read));
    Ui().Answer(13);
    ChainWalk again(ChainDataset::Persons);
    again.Visit(4);
    again.Visit(4);
    EXPECT_EQ(Ui().ShownCodes(), (Codes{"XXXXM057", "XXXXM057"}));
}

}  // namespace
}  // namespace jqv
