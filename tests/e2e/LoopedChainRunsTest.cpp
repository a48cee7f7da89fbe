// Family files with one looping link each, for every kind of chain (a spouse's families, a
// father's and a mother's children, events, notes, addresses, misc records, the free chain),
// the link leading back to its own record or to the chain's first one. Every program that walks
// that chain runs through the runner on the damaged file: the run ends, its report is no larger
// than the same report of the sound file, the damage message shows once, and the runner exits
// 1 because the run met a damaged link.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChainsFamilyRuns.h"
#include "store/LoopedChains.h"

namespace jqv {
namespace {

using testing::ChainKind;
using testing::ChainsFamilyRuns;
using testing::Count;
using testing::FamilyRun;
using testing::kAncestors;
using testing::kChildsRelativesRegister;
using testing::kDecades;
using testing::kDescendantRegister;
using testing::kDescendants;
using testing::kFileSummary;
using testing::kHorizontalBoxes;
using testing::kList;
using testing::kMothersDescendantRegister;
using testing::kRegister;
using testing::kRelatives;
using testing::kRelativesRegister;
using testing::kSheets;
using testing::kVerticalBoxes;
using testing::LoopTarget;

struct ChainCase {
    ChainKind Kind;
    std::vector<FamilyRun> Programs;
};

class LoopedChainRuns : public ChainsFamilyRuns, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(LoopedChainRuns, EveryProgramThatWalksTheChainStopsAtTheLoopAndSaysSoOnce) {
    const ChainCase& c = GetParam();
    const std::string sound[] = {Dataset("NAM"), Dataset("ADR"), Dataset("OTH")};
    std::vector<Outcome> clean;
    for (const FamilyRun& run : c.Programs) {
        SCOPED_TRACE(std::string(run.Name) + " on the sound file");
        clean.push_back(RunOnFile(run));
        EXPECT_EQ(clean.back().Result.Exit, 0) << clean.back().Result.Out;
        EXPECT_FALSE(clean.back().Report.empty());
    }
    for (const LoopTarget target : {LoopTarget::Itself, LoopTarget::First}) {
        WriteFile("TEST.NAM", sound[0]);
        WriteFile("TEST.ADR", sound[1]);
        WriteFile("TEST.OTH", sound[2]);
        ASSERT_TRUE(testing::LoopChain(Folder(), "TEST", c.Kind, target));
        for (std::size_t i = 0; i < c.Programs.size(); ++i) {
            const FamilyRun& run = c.Programs[i];
            SCOPED_TRACE(std::string(run.Name) + (target == LoopTarget::Itself
                                                      ? ", looping to itself"
                                                      : ", looping to the chain's first record"));
            const Outcome damaged = RunOnFile(run);
            EXPECT_EQ(damaged.Result.Exit, 1) << damaged.Result.Out << damaged.Result.Err;
            EXPECT_EQ(Count(damaged.Result.Out, "XXXXM057"), 1u) << damaged.Result.Out;
            EXPECT_FALSE(damaged.Report.empty());
            EXPECT_LE(damaged.Report.size(), clean[i].Report.size()) << damaged.Report;
        }
    }
}

TEST_F(ChainsFamilyRuns, ANameDatasetCutShortShowsItsReadErrorOnceAndTheRunFails) {
    // The last two persons' records are gone; the header still counts six.
    const std::string names = Dataset("NAM");
    WriteFile("TEST.NAM", names.substr(0, names.size() - 150));
    for (const FamilyRun& run : {kList, kSheets}) {
        SCOPED_TRACE(run.Name);
        const Outcome outcome = RunOnFile(run);
        EXPECT_EQ(outcome.Result.Exit, 1) << outcome.Result.Out << outcome.Result.Err;
        EXPECT_EQ(Count(outcome.Result.Out, "XXXXM055"), 1u) << outcome.Result.Out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachChain, LoopedChainRuns,
    ::testing::Values(ChainCase{ChainKind::Family,
                                {kList, kSheets, kRegister, kDescendantRegister, kRelativesRegister,
                                 kDecades, kVerticalBoxes, kDescendants}},
                      // The descendants' work file meets the loop while it is built and the report
                      // again while it prints: one message for the run.
                      ChainCase{ChainKind::Child,
                                {kList, kSheets, kRegister, kVerticalBoxes, kHorizontalBoxes,
                                 kDescendants, kRelatives}},
                      ChainCase{ChainKind::Sibling,
                                {kSheets, kRegister, kMothersDescendantRegister,
                                 kChildsRelativesRegister}},
                      ChainCase{ChainKind::Event, {kList, kSheets, kRegister, kAncestors}},
                      ChainCase{ChainKind::Note, {kList, kSheets, kRegister}},
                      ChainCase{ChainKind::Address, {kSheets, kRegister}},
                      ChainCase{ChainKind::Misc, {kSheets, kRegister}},
                      ChainCase{ChainKind::Free, {kFileSummary}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) {
        return testing::ChainKindName(info.param.Kind);
    });

}  // namespace
}  // namespace jqv
