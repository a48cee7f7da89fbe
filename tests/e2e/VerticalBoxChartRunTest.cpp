// The vertical box charts through the runner: the base person is a number answer word, and each
// setup of the menus prints its chart of the imported family.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerFolder.h"

namespace jqv {
namespace {

using testing::CommandResult;
using testing::RunnerFolder;

TEST(JqvrunVerticalBoxCharts, EachSetupPrintsTheChartOfTheBasePersonItIsGiven) {
    const RunnerFolder folder;
    ASSERT_EQ(folder.ImportSmallGedcom().Exit, 0);
    const struct {
        const char* Setup;
        const char* Base;
        const char* Title;
    } runs[] = {{"DVBX", "1", "Descendants of"}, {"AVBX", "3", "Ancestors of"}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Setup);
        const std::string file = std::string(run.Setup) + ".TXT";
        // The base person, a full chart, the page kept.
        const CommandResult result = folder.Run({"--answers", std::string(run.Base) + ",2,1",
                                                 "--rest", "ENTER", "VBOX", run.Setup, file});
        EXPECT_EQ(result.Exit, 0) << result.Out << result.Err;
        const std::string written = folder.Read(file);
        EXPECT_NE(written.find(run.Title), std::string::npos) << written;
        EXPECT_NE(written.find("Smith"), std::string::npos) << written;
    }
}

}  // namespace
}  // namespace jqv
