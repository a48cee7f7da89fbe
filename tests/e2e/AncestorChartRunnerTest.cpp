// The ancestor chart program through the runner: the chart pages and the map of the ancestor
// work file of the small GEDCOM file's first person.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerFolder.h"

namespace jqv {
namespace {

using testing::CommandResult;
using testing::RunnerFolder;

TEST(JqvrunAncestorCharts, ChartsAndMapRunThroughTheRunner) {
    const RunnerFolder folder;
    const CommandResult imported = folder.ImportSmallGedcom();
    ASSERT_EQ(imported.Exit, 0) << imported.Out << imported.Err;
    const struct {
        std::vector<std::string> Answers;
        std::string Setup;
        std::string Text;
    } runs[] = {
        {{"--answers", "2,2,Y,A", "--rest", "ENTER"}, "ACHT", "Ancestor Chart 0-1 for"},
        {{"--answers", "Y", "--rest", "ENTER"}, "AMAP", "Ancestors of"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Setup);
        std::vector<std::string> args = {"--work", "1:1"};
        args.insert(args.end(), run.Answers.begin(), run.Answers.end());
        args.insert(args.end(), {"ACHT", run.Setup, run.Setup + ".TXT"});
        const CommandResult result = folder.Run(args);
        EXPECT_EQ(result.Exit, 0) << result.Out << result.Err;
        EXPECT_EQ(result.Err, "");
        const std::string written = folder.Read(run.Setup + ".TXT");
        EXPECT_NE(written.find(run.Text), std::string::npos) << written << result.Out;
    }
}

}  // namespace
}  // namespace jqv
