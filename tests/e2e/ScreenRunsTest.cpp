// The shipped screen setup is wide enough for every shipped report: each setup of data/reports,
// run to the Screen destination with its shipped option defaults, finishes without asking to be
// printed wider (XXXXM009). The runs are those of every program in one folder over the small
// GEDCOM file's family, then the setups that have end-to-end tests of their own, and the
// duplicate-line reports over a cousin marriage, where persons stand on two lines.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ProgramRuns.h"
#include "RunnerFolder.h"
#include "jqvrun/HeadlessRun.h"

namespace jqv {
namespace {

using testing::ForEverySetupRun;
using testing::ProgramRun;
using testing::RunnerFolder;
using testing::ShippedSetupCodes;

TEST(JqvrunScreen, EveryShippedSetupRunToTheScreenAsksNoWidthQuestion) {
    std::set<std::string> ran;
    ForEverySetupRun([&ran](const RunnerFolder& folder, const ProgramRun& run) {
        SCOPED_TRACE(run.Program + " " + run.Setup);
        const run::RunOutcome outcome = run::RunHeadless(RequestOf(folder, run, {"--screen"}));
        for (const std::string& line : testing::LinesOf(outcome.Output))
            EXPECT_NE(line.rfind("XXXXM009", 0), 0u) << line;
        EXPECT_EQ(outcome.Exit, run::kFinished) << outcome.Reason << "\n" << outcome.Output;
        ran.insert(run.Setup);
    });
    EXPECT_EQ(ran, ShippedSetupCodes());
}

}  // namespace
}  // namespace jqv
