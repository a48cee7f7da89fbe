// The shipped screen setup is wide enough for every shipped report: each setup of data/reports,
// run to the Screen destination with its shipped option defaults, finishes without asking to be
// printed wider (XXXXM009). The runs are those of every program in one folder over the small
// GEDCOM file's family, then the setups that have end-to-end tests of their own, and the
// duplicate-line reports over a cousin marriage, where persons stand on two lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ProgramRuns.h"
#include "RunnerFolder.h"
#include "jqvrun/HeadlessRun.h"

namespace jqv {
namespace {

using testing::EveryProgramRun;
using testing::ImportCousinMarriage;
using testing::ProgramRun;
using testing::RunnerFolder;
using testing::WriteReferenceFile;

// The setups run after every program's run, in its folder: the work files of every kind and the
// node work file are there, so each build is asked to replace its file first (Y).
std::vector<ProgramRun> OtherSetupRuns() {
    return {
        // Replace, id order, continuous.
        {{"--work", "2:1", "--answers", "Y,1,2", "--rest", "ENTER"}, "GRPR", "FXGR", "FXGR.TXT"},
        {{"--work", "2:1", "--answers", "Y,1,2", "--rest", "ENTER"}, "GRPR", "FFGR", "FFGR.TXT"},
        // Two forms, short addresses.
        {{"--answers", "2,1", "--rest", "ENTER"}, "GRPR", "BLGR", "BLGR.TXT"},
        {{"--work", "2:1", "--answers", "Y", "--rest", "ENTER"}, "REGR", "REGR", "REGR.TXT"},
        // Replace, a filled chart, five generations in short, every chart.
        {{"--work", "1:1", "--answers", "Y,2,2,A", "--rest", "ENTER"}, "ACHT", "ACHT", "ACHT.TXT"},
        {{"--work", "1:1", "--answers", "Y", "--rest", "ENTER"}, "ACHT", "AMAP", "AMAP.TXT"},
        // The base person, a full chart, the page kept.
        {{"--answers", "3,2,1", "--rest", "ENTER"}, "VBOX", "AVBX", "AVBX.TXT"},
        {{"--answers", "1,2,1", "--rest", "ENTER"}, "VBOX", "DVBX", "DVBX.TXT"},
    };
}

// Over the cousin marriage: Ben's great-grandfather Gus stands at two lineages, and Ben is Gus's
// great-grandson twice.
std::vector<ProgramRun> DuplicateLineRuns() {
    return {
        {{"--work", "1:9", "--rest", "ENTER"}, "RELR", "ADUP", "ADUP.TXT"},
        {{"--work", "2:1", "--rest", "ENTER"}, "RELR", "DDUP", "DDUP.TXT"},
    };
}

// The setup codes of the shipped report definitions: the sources under data/reports.
std::set<std::string> ShippedSetupCodes() {
    std::set<std::string> codes;
    for (const auto& entry : std::filesystem::directory_iterator(JQV_DATA_DIR "/reports")) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".txt" && stem != "_common") codes.insert(stem);
    }
    return codes;
}

// Runs each setup to the Screen in the folder, in-process as the command runs it; the codes of
// the setups run go into ran.
void ExpectNoWidthQuestion(const RunnerFolder& folder, const std::vector<ProgramRun>& runs,
                           std::set<std::string>& ran) {
    for (const ProgramRun& run : runs) {
        SCOPED_TRACE(run.Program + " " + run.Setup);
        const run::RunOutcome outcome = run::RunHeadless(RequestOf(folder, run, {"--screen"}));
        std::string shown;
        for (const std::string& line : outcome.Lines) {
            shown += line + "\n";
            EXPECT_NE(line.rfind("XXXXM009", 0), 0u) << line;
        }
        EXPECT_EQ(outcome.Exit, run::kFinished) << outcome.Reason << "\n" << shown;
        ran.insert(run.Setup);
    }
}

TEST(JqvrunScreen, EveryShippedSetupRunToTheScreenAsksNoWidthQuestion) {
    std::set<std::string> ran;
    {
        const RunnerFolder folder;
        ExpectNoWidthQuestion(folder, EveryProgramRun(), ran);
        ExpectNoWidthQuestion(folder, OtherSetupRuns(), ran);
    }
    const RunnerFolder cousins;
    ASSERT_NO_FATAL_FAILURE(ImportCousinMarriage(cousins));
    ExpectNoWidthQuestion(cousins, DuplicateLineRuns(), ran);
    EXPECT_EQ(ran, ShippedSetupCodes());
}

}  // namespace
}  // namespace jqv
