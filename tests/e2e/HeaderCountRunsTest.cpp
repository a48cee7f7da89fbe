// A name header that counts half the persons of its dataset: the reports read every person, say
// so once and fail, and the pointer validation offers to set the count from the size; declined,
// the run ends, accepted, the count is written and the file opens clean again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainsFamilyRuns.h"

namespace jqv {
namespace {

using testing::ChainsFamilyRuns;
using testing::Count;
using testing::FamilyRun;
using testing::RunnerFolder;

constexpr std::size_t kPersonCountAt = 3;

class HeaderCountRuns : public ChainsFamilyRuns {
protected:
    void HalvePersonCount() const {
        PatchInt16("NAM", kPersonCountAt,
                   static_cast<std::int16_t>(Int16At("NAM", kPersonCountAt) / 2));
    }
};

TEST_F(HeaderCountRuns, EveryReportReadsEveryPersonShowsTheCountOnceAndFails) {
    const FamilyRun runs[] = {testing::kList, testing::kFileSummary, testing::kDescendants,
                              testing::kVerticalBoxes};
    std::vector<std::string> sound;
    for (const FamilyRun& run : runs) {
        const Outcome outcome = RunOnFile(run);
        EXPECT_EQ(outcome.Result.Exit, 0) << outcome.Result.Out;
        sound.push_back(outcome.Report);
    }
    HalvePersonCount();
    for (std::size_t i = 0; i < std::size(runs); ++i) {
        SCOPED_TRACE(runs[i].Name);
        const Outcome damaged = RunOnFile(runs[i]);
        EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out << damaged.Result.Err;
        EXPECT_EQ(Count(damaged.Result.Out, "XXXXM075"), 1u) << damaged.Result.Out;
        EXPECT_LE(damaged.Report.size(), sound[i].size()) << damaged.Report;
        // Every person is listed, as on the sound file; only the summary's counts differ.
        if (runs[i].Name != std::string("FSUM")) {
            EXPECT_EQ(Count(damaged.Report, "MILLER"), Count(sound[i], "MILLER"));
        }
    }
}

TEST_F(HeaderCountRuns, ThePointerValidationSetsTheCountFromTheSizeWhenAsked) {
    HalvePersonCount();
    const RunnerFolder folder;
    Prepare(folder);
    const std::string halved = folder.Read("FAMILY/FAMILY.NAM");
    const auto repair = [&folder](const char* countAnswer) {
        return folder.Run(
            {"--answers", std::string("Y,") + countAnswer, "--rest", "ENTER", "VLDT", "PVLD"});
    };
    const testing::CommandResult declined = repair("N");
    EXPECT_EQ(declined.Exit, 1) << declined.Out << declined.Err;
    EXPECT_EQ(Count(declined.Out, "VLDTM031"), 1u) << declined.Out;
    EXPECT_EQ(folder.Read("FAMILY/FAMILY.NAM").substr(0, 5), halved.substr(0, 5));

    const testing::CommandResult accepted = repair("Y");
    EXPECT_EQ(Count(accepted.Out, "VLDTM031"), 1u) << accepted.Out;
    const testing::CommandResult listed = folder.Run(testing::kList.Arguments);
    EXPECT_EQ(listed.Exit, 0) << listed.Out << listed.Err;
    EXPECT_EQ(Count(listed.Out, "XXXXM075"), 0u) << listed.Out;
}

}  // namespace
}  // namespace jqv
