// The ancestor chart program through the runner: the chart pages and the map of the ancestor
// work file of the small GEDCOM file's first person.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunnerFolder.h"
#include "relations/RelationshipWorkRecords.h"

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
        // A filled chart, five generations in short, every chart.
        {{"--answers", "2,2,A", "--rest", "ENTER"}, "ACHT", "Ancestor Chart 0-1 for"},
        // The chart's work file is replaced.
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

// The work file of the ancestors of the small file's child, cut short or with the person id of
// the father's record flipped: the chart names the work file it could not read, and the run
// ends with exit 1.
TEST(JqvrunAncestorCharts, ADamagedWorkFileEndsTheChartWithExitOne) {
    const RunnerFolder folder;
    ASSERT_EQ(folder.ImportSmallGedcom().Exit, 0);
    const std::vector<std::string> chart = {"--answers", "2,2,A", "--rest",  "ENTER",
                                            "ACHT",      "ACHT",  "ACHT.TXT"};
    std::vector<std::string> build = {"--work", "1:3"};
    build.insert(build.end(), chart.begin(), chart.end());
    ASSERT_EQ(folder.Run(build).Exit, 0);
    std::string name;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.path().filename() == "ANCESTOR.WRK")
            name = std::filesystem::relative(entry.path(), folder.Path()).string();
    ASSERT_FALSE(name.empty());
    const std::string clean = folder.Read(name);
    std::string flipped = clean;
    const RelAncestorRecord base =
        DecodeRelAncestorRecord(std::string_view(clean).substr(kBaseRecordPosition));
    ASSERT_GT(base.FirstParent, 0);
    flipped[static_cast<std::size_t>(base.FirstParent) + 13] ^= 0x40;
    for (const std::string& bytes : {clean.substr(0, clean.size() - 20), flipped}) {
        folder.Write(name, bytes);
        const CommandResult result = folder.Run(chart);
        EXPECT_EQ(result.Exit, 1) << result.Out << result.Err;
        EXPECT_NE(result.Out.find("ANCESTOR.WRK"), std::string::npos) << result.Out;
    }
}

}  // namespace
}  // namespace jqv
