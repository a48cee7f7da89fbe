/*
 * Runs the path and pattern helpers over tables of literal inputs, with a trace for each row so
 * that a failure names its input.
 */
#include "entry/forms/FolderListing.h"

#include <gtest/gtest.h>

#include "platform/DosPath.h"

namespace jqv {
namespace {

// "*.*" takes README although it has no dot, "*." refuses README.TXT for its extension, and "?"
// takes one character, so A?.WRK matches A1.WRK but not AB1.WRK.
TEST(FolderListingTest, PatternsMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"smith.ndx", "*.NDX", true}, {"SMITH.NDX", "*.ndx", true}, {"SMITH.NAM", "*.NDX", false},
        {"README", "*.*", true},      {"README", "*.", true},       {"README.TXT", "*.", false},
        {"A1.WRK", "A?.WRK", true},   {"AB1.WRK", "A?.WRK", false}, {"X.TAR.GED", "*.GED", true},
        {"GED", "*.GED", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.pattern);
        EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.matches);
    }
}

TEST(FolderListingTest, FolderPathsAreInTheFolderListsForm) {
    struct Case {
        const char* given;
        const char* path;
        const char* parent;
    } cases[] = {
        {"c:\\FAMILY\\WORK\\", "C:\\FAMILY\\WORK", "C:\\FAMILY"},
        {"C:", "C:\\", "C:\\"},
        {"C:\\", "C:\\", "C:\\"},
        {"C:\\A\\.\\B\\..\\C", "C:\\A\\C", "C:\\A"},
        {"C:/A//B", "C:\\A\\B", "C:\\A"},
        {"C:\\..\\A", "C:\\A", "C:\\"},
    };
    // In C:\A\.\B\..\C the "." drops out and ".." takes B away, which leaves C:\A\C under C:\A. A
    // ".." at the root stays there, and the root is its own parent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(FolderListPath(c.given), c.path);
        EXPECT_EQ(ParentFolder(c.given), c.parent);
    }
    EXPECT_EQ(FolderSteps("C:\\FAMILY\\WORK"),
              (std::vector<std::string>{"C:\\", "FAMILY", "WORK"}));
    // The root already ends in a backslash, so joining must not add a second one.
    EXPECT_EQ(JoinFolderPath("C:\\", "X.TXT"), "C:\\X.TXT");
    EXPECT_EQ(JoinFolderPath("C:\\WORK", "X.TXT"), "C:\\WORK\\X.TXT");
    // A folder without a drive is taken from the current directory.
    EXPECT_EQ(FolderListPath("SUB"), JoinFolderPath(DosCurrentDirectory(), "SUB"));
}

}  // namespace
}  // namespace jqv
