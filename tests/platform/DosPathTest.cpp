#include "platform/DosPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ErrorNumber.h"
#include "TempDrive.h"
#include "platform/Settings.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;
using test::ErrorNumberOf;

class DosPathTest : public test::TempDriveTest {
protected:
    void SetUp() override {
        TempDriveTest::SetUp();
        WriteFile("Family/Smith.nam", "x");
        MakeFolder("Family/Old");
    }
};

struct MappingCase {
    const char* name;
    const char* dosPath;
    const char* expected;  // below the root of drive T, empty for the root itself
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.name;
}

class DosPathMappingTest : public DosPathTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(DosPathMappingTest, MapsOntoTheHost) {
    const fs::path below = GetParam().expected;
    EXPECT_EQ(HostPath(GetParam().dosPath), below.empty() ? Root() : Root() / below);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DosPathMappingTest,
    ::testing::Values(
        MappingCase{"ExistingNamesIgnoreCase", "T:\\FAMILY\\SMITH.NAM", "Family/Smith.nam"},
        MappingCase{"LowerCaseDriveAndSlashes", "t:/family/smith.NAM", "Family/Smith.nam"},
        MappingCase{"DriveRelativeStartsAtTheRoot", "T:FAMILY\\OLD", "Family/Old"},
        MappingCase{"DotsAreFollowed", "T:\\FAMILY\\OLD\\..\\.\\SMITH.NAM", "Family/Smith.nam"},
        MappingCase{"DotDotStopsAtTheRoot", "T:\\..\\..\\FAMILY", "Family"},
        MappingCase{"TrailingBackslash", "T:\\FAMILY\\", "Family"},
        MappingCase{"DriveRoot", "T:\\", ""},
        MappingCase{"NewNameKeptAsWritten", "T:\\FAMILY\\NEW.TXT", "Family/NEW.TXT"},
        MappingCase{"NamesBelowANewFolderKeptAsWritten", "T:\\NEWDIR\\Sub\\x.TXT",
                    "NEWDIR/Sub/x.TXT"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosPathTest, ExactSpellingWinsThenTheFirstByName) {
    MakeFolder("abc");
    MakeFolder("ABC");
    MakeFolder("aBc");
    EXPECT_EQ(HostPath("T:\\abc"), Root() / "abc");
    EXPECT_EQ(HostPath("T:\\aBc"), Root() / "aBc");
    EXPECT_EQ(HostPath("T:\\Abc"), Root() / "ABC");
}

TEST_F(DosPathTest, AccentedLettersMatchWithoutRegardToCase) {
    MakeFolder("caf\xC3\xA9");  // "café" on disk, in UTF-8
    EXPECT_EQ(HostPath("T:\\CAF\xC9"), Root() / "caf\xC3\xA9");
    EXPECT_EQ(HostPath("T:\\NA\xEFVE"), Root() / "NA\xC3\xAFVE");
}

TEST_F(DosPathTest, PathsWithoutDriveAreRelativeToTheCurrentDirectory) {
    EnterFolder("Family/Old");
    EXPECT_EQ(HostPath("..\\SMITH.NAM"), Root() / "Family/Smith.nam");
    EXPECT_EQ(HostPath("NEW.TXT"), Root() / "Family/Old/NEW.TXT");
    EXPECT_EQ(HostPath("."), Root() / "Family/Old");
    EXPECT_EQ(HostPath(""), Root() / "Family/Old");
    EXPECT_EQ(HostPath("..\\..\\..\\..\\FAMILY"), Root() / "Family");
    // A rooted path without drive is on the current directory's drive.
    EXPECT_EQ(HostPath("\\FAMILY"), Root() / "Family");
}

TEST_F(DosPathTest, RelativePathsFollowEachChangeOfTheCurrentDirectory) {
    EnterFolder("Family/Old");
    EXPECT_EQ(HostPath("A.TXT"), Root() / "Family/Old/A.TXT");
    EnterFolder("Family");
    EXPECT_EQ(HostPath("SMITH.NAM"), Root() / "Family/Smith.nam");
    MapDrive('U', Root() / "Family");
    EXPECT_EQ(DosCurrentDirectory(), "U:\\");
    EnterFolder("Family/Old");
    EXPECT_EQ(HostPath("\\SMITH.NAM"), Root() / "Family/Smith.nam");
}

TEST_F(DosPathTest, UnmappedDriveThrows68) {
    EXPECT_EQ(ErrorNumberOf([] { HostPath("Q:\\A.TXT"); }), err::kDeviceUnavailable);
    UnmapDrive(kDrive);
    EXPECT_EQ(ErrorNumberOf([] { HostPath("T:\\A.TXT"); }), err::kDeviceUnavailable);
}

TEST_F(DosPathTest, CurrentDirectoryIsNamedThroughTheDriveThatHoldsIt) {
    EnterFolder("Family/Old");
    EXPECT_EQ(DosCurrentDirectory(), "T:\\Family\\Old");
    EnterFolder("");
    EXPECT_EQ(DosCurrentDirectory(), "T:\\");
    // The most closely fitting root wins.
    MapDrive('U', Root() / "Family");
    EnterFolder("Family/Old");
    EXPECT_EQ(DosCurrentDirectory(), "U:\\Old");
}

TEST_F(DosPathTest, CurrentDirectoryOutsideTheMappedFoldersIsOnDriveZ) {
    UnmapDrive(kDrive);
    UnmapDrive('C');
    EnterFolder("Family");
    std::string expected = "Z:" + (Root() / "Family").string();
    for (char& c : expected) {
        if (c == '/') c = '\\';
    }
    EXPECT_EQ(DosCurrentDirectory(), expected);
}

TEST_F(DosPathTest, CurrentDirectoryKeepsTheCodePage) {
    MakeFolder("caf\xC3\xA9");
    EnterFolder("caf\xC3\xA9");
    EXPECT_EQ(DosCurrentDirectory(), "T:\\caf\xE9");
}

TEST_F(DosPathTest, DriveMappedThroughALinkNamesTheResolvedDirectory) {
    fs::create_directory_symlink(Root() / "Family", Root() / "link");
    MapDrive('S', Root() / "link");
    EnterFolder("Family/Old");
    EXPECT_EQ(DosCurrentDirectory(), "S:\\Old");
}

TEST_F(DosPathTest, DefaultsMapCToTheHomeFolderAndZToTheRoot) {
    ResetDriveMap();
    EXPECT_EQ(MappedDrives(), (std::vector<char>{'C', 'Z'}));
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(fs::absolute(DriveRoot('C')), fs::absolute(fs::path(home)).lexically_normal());
    EXPECT_EQ(DriveRoot('z'), fs::path("/"));
}

TEST_F(DosPathTest, LoadDriveMapReadsTheDrivesSection) {
    MemorySettingsStore store;
    store.SaveSetting("JQVWIN", "drives", "f", (Root() / "Family").string());
    store.SaveSetting("JQVWIN", "Drives", "G", "");
    LoadDriveMap(store);
    EXPECT_EQ(MappedDrives(), (std::vector<char>{'C', 'F', 'Z'}));
    EXPECT_EQ(HostPath("F:\\SMITH.NAM"), Root() / "Family/Smith.nam");
}

TEST(PathCutInTheMiddle, KeepsTheFileNameAndBothEndsOfTheFolder) {
    struct Case {
        std::string path;
        std::size_t width;
        std::string shown;
    } cases[] = {
        {"/home/ann/FAMILY.NAM", 20, "/home/ann/FAMILY.NAM"},
        {"/home/ann/research/FAMILY.NAM", 24, "/home...earch/FAMILY.NAM"},
        {"/home/ann/research/FAMILY.NAM", 25, "/home/...earch/FAMILY.NAM"},
        {"C:\\JQV\\RUNTIME\\FAMILY.NAM", 20, "C:\\...IME\\FAMILY.NAM"},
        // A name alone wider than the place keeps its end.
        {"/home/A-VERY-LONG-NAME.NAM", 12, "...-NAME.NAM"},
        {"A-VERY-LONG-NAME.NAM", 10, "...AME.NAM"},
        {"/home/FAMILY.NAM", 2, "AM"},
    };
    for (const Case& c : cases) {
        const std::string shown = PathCutInTheMiddle(c.path, c.width);
        EXPECT_EQ(shown, c.shown) << c.path << " in " << c.width;
        EXPECT_LE(shown.size(), c.width) << c.path;
    }
}

}  // namespace
}  // namespace jqv
