// The family group sheet setups run through the runner on the small GEDCOM file's persons:
// the fixed and free forms of the persons a descendant work file selects, and blank forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerFolder.h"

namespace jqv {
namespace {

using testing::CommandResult;
using testing::RunnerFolder;

struct SheetRun {
    std::vector<std::string> Options;
    std::string Setup;
    std::string File;
    std::string FileText;
};

TEST(JqvrunGroupSheets, EverySetupPrintsItsSheetsThroughTheRunner) {
    const RunnerFolder folder;
    const CommandResult imported = folder.ImportSmallGedcom();
    ASSERT_EQ(imported.Exit, 0) << imported.Out << imported.Err;
    const SheetRun runs[] = {
        // Id order, continuous: the shipped screen setup is wide enough for the fixed form.
        {{"--work", "2:1", "--answers", "1,2", "--rest", "ENTER"},
         "FXGR",
         "FXGR.TXT",
         "Person: John SMITH"},
        // The work file is there already: it is replaced.
        {{"--work", "2:1", "--answers", "Y,1,2", "--rest", "ENTER"},
         "FFGR",
         "FFGR.TXT",
         "Person: (ID 1) John SMITH"},
        // Two forms, short addresses.
        {{"--answers", "2,1", "--rest", "ENTER"}, "BLGR", "BLGR.TXT", "Family Group Sheet"},
    };
    for (const SheetRun& run : runs) {
        SCOPED_TRACE(run.Setup);
        std::vector<std::string> args = run.Options;
        args.insert(args.end(), {"GRPR", run.Setup, run.File});
        const CommandResult result = folder.Run(args);
        EXPECT_EQ(result.Exit, 0) << result.Out << result.Err;
        EXPECT_EQ(result.Err, "");
        const std::string written = folder.Read(run.File);
        EXPECT_NE(written.find(run.FileText), std::string::npos) << written;
    }
}

}  // namespace
}  // namespace jqv
