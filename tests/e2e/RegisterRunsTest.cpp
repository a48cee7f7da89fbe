// The register report run through the runner over each kind of work file of the small GEDCOM
// file's family (John and Mary SMITH, their daughter Ann): the runner starts the Register menu
// item of the work file's kind, so each register finds its file and prints its own title.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerFolder.h"

namespace jqv {
namespace {

using testing::CommandResult;
using testing::RunnerFolder;

TEST(JqvrunRegister, EachKindOfWorkFilePrintsItsRegister) {
    const RunnerFolder folder;
    const CommandResult imported = folder.ImportSmallGedcom();
    ASSERT_EQ(imported.Exit, 0) << imported.Out << imported.Err;
    const struct {
        const char* Work;
        std::vector<std::string> Answers;  // the sections of a relatives file: both
        const char* File;
        const char* Title;
        const char* Entry;
    } runs[] = {
        {"1:3", {}, "ANCESTOR.TXT", "Ancestors of Ann Smith", "2. John SMITH"},
        {"2:1", {}, "DESCEND.TXT", "Descendants of John Smith", "i Ann SMITH"},
        {"3:3",
         {"--answers", "3"},
         "RELATIVE.TXT",
         "Relatives of Ann Smith",
         "DESCENDANTS OF John Smith [2]\r\n"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Work);
        std::vector<std::string> args = {"--work", run.Work};
        args.insert(args.end(), run.Answers.begin(), run.Answers.end());
        args.insert(args.end(), {"--rest", "ENTER", "REGR", "REGR", run.File});
        const CommandResult result = folder.Run(args);
        EXPECT_EQ(result.Exit, 0) << result.Out << result.Err;
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(result.Out.find("REGRM002"), std::string::npos) << result.Out;
        const std::string written = folder.Read(run.File);
        EXPECT_NE(written.find(run.Title), std::string::npos) << written;
        EXPECT_NE(written.find(run.Entry), std::string::npos) << written;
    }
}

}  // namespace
}  // namespace jqv
