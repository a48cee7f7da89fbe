// The cases of a test program share one process: what the first case below leaves behind must
// not reach the second, which runs after it in the same process (gtest keeps the order of a
// suite's cases unless asked to shuffle them).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/DosPath.h"
#include "platform/Settings.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;

fs::path LeftoverFolder() {
    return fs::temp_directory_path() / "jqv-fresh-case";
}

TEST(FreshCaseTest, AFirstCaseLeavesItsStateBehind) {
    fs::create_directories(LeftoverFolder());
    fs::current_path(LeftoverFolder());
    state().ProgramContext.CurrentProgramName = "LEFTOVER";
    OpenChannel(1, "LEFTOVER.TXT", OpenMode::Output);
    RegisterProgram("LEFTOVER", [](ProgramPhase) {});
    MapDrive('D', LeftoverFolder());
    FixClock(ClockReading{1999, 12, 31, 23, 59, 59});
    SaveSetting("Leftover", "Key", "Value");
    EXPECT_TRUE(ChannelOpen(1));
    // The folder goes; the current directory and the open channel stay.
    std::error_code ec;
    fs::remove_all(LeftoverFolder(), ec);
}

TEST(FreshCaseTest, TheNextCaseStartsAsAFreshProcessDoes) {
    EXPECT_NE(fs::current_path(), LeftoverFolder());
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVINIT");
    EXPECT_FALSE(ChannelOpen(1));
    EXPECT_EQ(FindProgram("LEFTOVER"), nullptr);
    const std::vector<char> drives = MappedDrives();
    EXPECT_EQ(std::count(drives.begin(), drives.end(), 'D'), 0);
    EXPECT_NE(Now().year, 1999);
    EXPECT_EQ(GetSetting("Leftover", "Key", "none"), "none");
}

}  // namespace
}  // namespace jqv
