// A person who is their own ancestor: John's son Carl is made John's father as well, the child
// chains and the parent links agreeing, so that no chain of the file repeats a record. Every run
// down the children meets the loop, shows it once and fails; the pointer validation lists it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainsFamilyRuns.h"
#include "store/FamilyFileBuilder.h"
#include "store/LoopedChains.h"

namespace jqv {
namespace {

using testing::ChainsFamilyRuns;
using testing::Count;
using testing::FamilyRun;

// The group sheets of John's descendants, on the work file the run builds.
const FamilyRun kDescendantSheets{
    "FXGR", {"--work", "2:1", "--answers", "Y,1,2", "--rest", "ENTER", "GRPR", "FXGR", "OUT.TXT"}};

class OwnAncestorRuns : public ChainsFamilyRuns {
protected:
    // Carl and Eve marry; with loop, John is their son.
    static bool Build(bool loop) {
        testing::TestFamilyFile layout = testing::ChainsFamily();
        layout.Name = "TEST";
        layout.Families.push_back({.FirstSpouse = 4, .SecondSpouse = 6});
        if (loop) layout.Families.back().Children = {1};
        return testing::BuildFamilyFile(layout);
    }
};

TEST_F(OwnAncestorRuns, EveryRunDownTheChildrenShowsTheLoopOnceAndFails) {
    const FamilyRun runs[] = {testing::kDescendants,      testing::kRelatives,
                              testing::kRelativesSummary, testing::kDescendantRegister,
                              kDescendantSheets,          testing::kHorizontalBoxes,
                              testing::kVerticalBoxes,    testing::kFileSummary};
    ASSERT_TRUE(Build(false));
    for (const FamilyRun& run : runs) {
        SCOPED_TRACE(std::string(run.Name) + " on the sound file");
        const Outcome sound = RunOnFile(run);
        EXPECT_EQ(sound.Result.Exit, 0) << sound.Result.Out << sound.Result.Err;
        EXPECT_EQ(Count(sound.Result.Out, "XXXXM057"), 0u) << sound.Result.Out;
    }
    ASSERT_TRUE(Build(true));
    for (const FamilyRun& run : runs) {
        SCOPED_TRACE(run.Name);
        const Outcome damaged = RunOnFile(run);
        EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out << damaged.Result.Err;
        EXPECT_EQ(Count(damaged.Result.Out, "XXXXM057"), 1u) << damaged.Result.Out;
        EXPECT_FALSE(damaged.Report.empty());
    }
}

TEST_F(OwnAncestorRuns, ThePointerValidationListsEveryPersonOnTheLoop) {
    const std::vector<std::string> validation = {"--answers", "N,ENTER", "--rest",
                                                 "ENTER",     "VLDT",    "PVLD"};
    const auto validate = [&] {
        const testing::RunnerFolder folder;
        Prepare(folder);
        const testing::CommandResult result = folder.Run(validation);
        return Outcome{result, folder.Read("REPORT.TXT")};
    };
    ASSERT_TRUE(Build(false));
    const Outcome sound = validate();
    EXPECT_EQ(Count(sound.Report, "Own ancestor"), 0u) << sound.Report;
    ASSERT_TRUE(Build(true));
    const Outcome damaged = validate();
    EXPECT_EQ(Count(damaged.Report, "Own ancestor"), 2u) << damaged.Report;
}

}  // namespace
}  // namespace jqv
