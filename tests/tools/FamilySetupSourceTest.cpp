// data/setups.txt compiles into the family definition file with the program's own writer, takes
// its file-name table from init.txt's FILES section, makes its relative folders in the run-time
// folder, names file and line of every problem, and its dump compiles to the same bytes again.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "core/FamilyDefinitionFile.h"
#include "defc/Compiler.h"
#include "defc/DefcError.h"
#include "defc/Dump.h"
#include "defc/SetupSources.h"
#include "tools/TempFolder.h"

namespace jqv::defc {
namespace {

namespace fs = std::filesystem;

// Compiles small definition sources in a temporary folder and checks the family definition file
// that comes out, the folders made beside it, the error texts and the dump back to source. The
// fixture writes a valid init.txt and setups.txt before each test, and tests that need other input
// overwrite or remove one of them. Compiled and CompileError compile the folder anew on each call,
// so a source must be changed before they are called. The last test does the same work on the data
// folder that JQV_DATA_DIR names.
std::string FilesSection() {
    const char* slots[15] = {
        "FAMDEF,S,JQVFILES.FDF", "NAME,F,FAMILY.NAM",   "ADDRESS,F,FAMILY.ADR",
        "MISCINFO,F,FAMILY.OTH", "INDEX,F,FAMILY.NDX",  "ANCESTOR,W,ANCESTOR.WRK",
        "DESCEND,W,DESCEND.WRK", "RELATIVE,W,REL.WRK",  "NODEWORK,W,NODE.WRK",
        "RPTREF,W,REPORTS.REF",  "SELECT,W,SELECT.SEL", "GEDCOM,T,FAMILY.GED",
        "MAILMERG,T,MAIL.CSV",   "TINYTAFL,R,TINY.TT",  "REPORT,R,REPORT.TXT"};
    std::string text = "[FILES]\n";
    for (int i = 0; i < 15; ++i)
        text += std::to_string(i) + ", " + slots[i] + "\n";
    return text;
}

// SMITH has a relative path, one with a drive and one that starts at the root, and leaves the rest
// out to show the defaults. JONES has blanks around the equals sign, its own file names, a
// negative number and the bare Default line.
const std::string kSetups =
    "# two setups\n"
    "[SMITH]\n"
    "Description=Smith family\n"
    "FamilyPath=SMITH\\DATA\n"
    "ReportPath=D:\\REPORTS\n"
    "WorkPath=\\WORK\n"
    "\n"
    "[JONES]\n"
    "Description = Jones family  \n"
    "Files=JONES.NAM, JONES.ADR,JONES.OTH,JONES.NDX\n"
    "DatasetDrives=C-D-\n"
    "BasePerson=12\n"
    "RelativeCount=-3\n"
    "Default\n";

class FamilySetupSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_.Write("init.txt", FilesSection() + "[GROUPS]\n[REPORTS]\n[TABLES]\n");
        data_.Write("setups.txt", kSetups);
    }
    FamilyDefinitionContents Compiled() const {
        return ParseFamilyDefinitionFile(CompileSources(data_.Path()).FamilySetups);
    }
    // Gives the text of the DefcError, or an empty string if the sources compile. An exception of
    // another type is not caught here and fails the test.
    std::string CompileError() const {
        try {
            CompileSources(data_.Path());
        } catch (const DefcError& error) {
            return error.what();
        }
        return {};
    }

    // GoogleTest makes a new fixture object for each test, so every test has its own folder and
    // cannot see another test's sources.
    testing::TempFolder data_;
};

TEST_F(FamilySetupSourceTest, SetupsCompileInSourceOrderWithTheirFields) {
    const FamilyDefinitionContents c = Compiled();
    EXPECT_EQ(c.Header.Tag, "FDF");
    EXPECT_EQ(c.Header.Version, 1);
    EXPECT_EQ(c.Header.FilesPerSetup, 4);
    // The FILES section has 15 slots. Slot 0, the definition file itself, is left out, and the
    // next four are the files of a setup, which leaves 10.
    EXPECT_EQ(c.Header.OtherFileEntries, 10);
    EXPECT_EQ(c.Header.SetupCount, 2);
    // Setups count from 1, so the Default line in JONES gives 2.
    EXPECT_EQ(c.Header.DefaultSetup, 2);
    // Each setup adds 198 bytes to the 308 that the rest of the file takes, 704 in all.
    EXPECT_EQ(c.Header.FileSize, 308 + 2 * 198);

    const FamilySetup& smith = c.Setups[0];
    EXPECT_EQ(smith.Name, "SMITH   ");
    // A blank drive means that the source path named none.
    EXPECT_EQ(smith.Folders[kFamilyFolder].Drive, ' ');
    // Paths are padded with blanks to 25 characters; this one has 10, so 15 are added.
    EXPECT_EQ(smith.Folders[kFamilyFolder].Path, "SMITH\\DATA" + std::string(15, ' '));
    EXPECT_EQ(smith.Folders[kWorkFolder].Path.substr(0, 6), "\\WORK ");
    EXPECT_EQ(smith.Folders[kTransferFolder].Path, std::string(25, ' '));
    // D:\REPORTS is split: the letter goes to Drive, the colon is dropped, and the path keeps its
    // leading backslash.
    EXPECT_EQ(smith.Folders[kReportFolder].Drive, 'D');
    EXPECT_EQ(smith.Folders[kReportFolder].Path.substr(0, 9), "\\REPORTS ");
    EXPECT_EQ(smith.DatasetDrives, "    ");
    // Without Files, the FILES section's first four names.
    EXPECT_EQ(c.SetupFileNames[0][0], "FAMILY.NAM  ");

    const FamilySetup& jones = c.Setups[1];
    // The blanks around the equals sign are not part of the value; the 12 characters are padded to
    // 30.
    EXPECT_EQ(jones.Description, "Jones family" + std::string(18, ' '));
    // A hyphen in the source stands for a blank drive, so C-D- is stored as "C D ".
    EXPECT_EQ(jones.DatasetDrives, "C D ");
    EXPECT_EQ(jones.BasePersonId, 12);
    EXPECT_EQ(jones.RelativeCount, -3);
    EXPECT_EQ(c.SetupFileNames[1][1], "JONES.ADR   ");
}

TEST_F(FamilySetupSourceTest, TheFileTableIsTheFilesSectionNamedAsTheDefaultSetup) {
    const FamilyDefinitionContents c = Compiled();
    // Four setup files and ten others; FAMDEF has no entry, so NAME comes first.
    ASSERT_EQ(c.FileEntries.size(), 14u);
    EXPECT_EQ(c.FileEntries[0].Key, "NAME    ");
    // The first four entries take their names from the default setup, here JONES, and not
    // FAMILY.NAM from init.txt. The keys and kinds still come from the FILES section.
    EXPECT_EQ(c.FileEntries[0].FileName, "JONES.NAM   ");
    EXPECT_EQ(c.FileEntries[3].FileName, "JONES.NDX   ");
    EXPECT_EQ(c.FileEntries[4].Key, "ANCESTOR");
    EXPECT_EQ(c.FileEntries[4].Kind, "W");
    EXPECT_EQ(c.FileEntries[13].FileName, "REPORT.TXT  ");
}

TEST_F(FamilySetupSourceTest, FileLinesGiveTheTableAsTheyStand) {
    data_.Write("setups.txt",
                "@file NAME,F,ONE.NAM\n@file ADDRESS,F,ONE.ADR\n@file MISCINFO,F,ONE.OTH\n"
                "@file INDEX,F,ONE.NDX\n@file EXTRA,X,\"A B.TXT\"\n[ONE]\n");
    const FamilyDefinitionContents c = Compiled();
    // Five @file lines less the four setup files leave one; the ten others of init.txt's FILES
    // section are not added.
    EXPECT_EQ(c.Header.OtherFileEntries, 1);
    EXPECT_EQ(c.FileEntries[4].Key, "EXTRA   ");
    // The quotes allow a blank inside the name and are not stored.
    EXPECT_EQ(c.FileEntries[4].FileName, "A B.TXT     ");
    // A setup without a Files line takes the first four names of the @file lines, just as it would
    // take those of the FILES section.
    EXPECT_EQ(c.SetupFileNames[0][2], "ONE.OTH     ");
    // No setup says Default, so the first one is it.
    EXPECT_EQ(c.Header.DefaultSetup, 1);
}

TEST_F(FamilySetupSourceTest, WithoutSetupsTxtNoFamilyDefinitionFileIsMade) {
    fs::remove(data_.Path() / "setups.txt");
    // A missing setups.txt is not an error: the compile goes through and the family setups come
    // back as empty bytes.
    EXPECT_TRUE(CompileSources(data_.Path()).FamilySetups.empty());
}

TEST_F(FamilySetupSourceTest, CompilingMakesTheRelativeFoldersInTheRuntimeFolder) {
    testing::TempFolder out;
    CompileDefinitions(data_.Path(), out.Path());
    EXPECT_EQ(out.Read("JQVFILES.FDF"), CompileSources(data_.Path()).FamilySetups);
    // Both levels of SMITH\DATA must be made, with the backslash read as a folder separator.
    EXPECT_TRUE(fs::is_directory(out.Path() / "SMITH" / "DATA"));
    // Paths with a leading backslash or a drive lie outside the run-time folder, so nothing may be
    // made for them inside it.
    EXPECT_FALSE(fs::exists(out.Path() / "WORK"));
    EXPECT_FALSE(fs::exists(out.Path() / "REPORTS"));
}

TEST_F(FamilySetupSourceTest, TheDumpCompilesToTheSameBytes) {
    testing::TempFolder compiled;
    CompileDefinitions(data_.Path(), compiled.Path());
    testing::TempFolder sources;
    sources.Write("init.txt", "[GROUPS]\n[REPORTS]\n[TABLES]\n");  // no FILES: the dump is whole
    WriteDefinitionSources(compiled.Path() / "JQVFILES.FDF", sources.Path());
    EXPECT_EQ(CompileSources(sources.Path()).FamilySetups, compiled.Read("JQVFILES.FDF"));

    std::ostringstream printed;
    PrintDefinitionFile(compiled.Path() / "JQVFILES.FDF", printed);
    // Setups are numbered from 1 in the print, and the bars show the name's padding to eight
    // characters.
    EXPECT_NE(printed.str().find("Setup 2 |JONES   |"), std::string::npos) << printed.str();
}

TEST_F(FamilySetupSourceTest, FilesTheSourceCannotHoldAreNotDumped) {
    FamilyDefinitionContents c = Compiled();
    c.Header.Version = 0;
    testing::TempFolder folder;
    folder.Write("OLD.FDF", BuildFamilyDefinitionFile(c));
    // The builder writes version 0 as asked, but the source text has no way to state a version, so
    // the dump must refuse instead of changing it to 1 without notice.
    EXPECT_THROW(WriteDefinitionSources(folder.Path() / "OLD.FDF", folder.Path() / "src"),
                 DefcError);
    std::ostringstream printed;
    PrintDefinitionFile(folder.Path() / "OLD.FDF", printed);  // it still prints
    EXPECT_NE(printed.str().find("version 0"), std::string::npos);

    c = Compiled();
    // A zero byte is not the same as the blank that a path without a drive gives, and no source
    // line could bring it back.
    c.Setups[0].Folders[kWorkFolder].Drive = '\0';
    folder.Write("ZERO.FDF", BuildFamilyDefinitionFile(c));
    EXPECT_THROW(WriteDefinitionSources(folder.Path() / "ZERO.FDF", folder.Path() / "src"),
                 DefcError);

    // 300 of the 704 bytes: the file ends too early to be parsed, so even printing fails, and the
    // run-time error must arrive as a DefcError.
    folder.Write("CUT.FDF", BuildFamilyDefinitionFile(Compiled()).substr(0, 300));
    EXPECT_THROW(PrintDefinitionFile(folder.Path() / "CUT.FDF", printed), DefcError);
    // Both refused dumps must stop before they make the target folder, so that no partial source
    // is left behind.
    EXPECT_FALSE(fs::exists(folder.Path() / "src"));
}

struct BadSetup {
    // Also used as the name of the test case, so it may hold only letters, digits and underscores.
    const char* what;
    std::string text;
    int line;  // 0: the file as a whole
    const char* message;
};

class BadSetupSourceTest : public FamilySetupSourceTest,
                           public ::testing::WithParamInterface<BadSetup> {};

TEST_P(BadSetupSourceTest, NamesFileAndLine) {
    data_.Write("setups.txt", GetParam().text);
    const std::string error = CompileError();
    const std::string where = (data_.Path() / "setups.txt").string() +
                              (GetParam().line > 0 ? ":" + std::to_string(GetParam().line) : "") +
                              ": ";
    EXPECT_EQ(error.rfind(where, 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Problems, BadSetupSourceTest,
    ::testing::Values(
        BadSetup{"nosetup", "# nothing\n", 0, "no setup"},
        BadSetup{"linebefore", "Description=x\n[A]\n", 1, "before the first [NAME]"},
        BadSetup{"lowercase", "[Smith]\n", 1, "upper case"},
        BadSetup{"longname", "[ABCDEFGHI]\n", 1, "1 to 8 characters"},
        BadSetup{"twice", "[A]\n[B]\n[A]\n", 3, "setup A appears twice"},
        BadSetup{"longdescription", "[A]\nDescription=" + std::string(31, 'x') + "\n", 2,
                 "more than 30"},
        BadSetup{"unknownkey", "[A]\nFamilyFolder=X\n", 2, "unknown key FamilyFolder"},
        BadSetup{"keytwice", "[A]\nWorkPath=X\nWorkPath=Y\n", 3, "WorkPath is given twice"},
        BadSetup{"nokey", "[A]\nwhatever\n", 2, "KEY=VALUE"},
        BadSetup{"longpath", "[A]\nWorkPath=" + std::string(26, 'P') + "\n", 2, "more than 25"},
        BadSetup{"lowerdrive", "[A]\nWorkPath=d:\\X\n", 2, "upper-case letter"},
        BadSetup{"climbs", "[A]\nFamilyPath=X\\..\\..\\UP\n", 2, "\"..\""},
        BadSetup{"threefiles", "[A]\nFiles=A,B,C\n", 2, "exactly four"},
        BadSetup{"longfile", "[A]\nFiles=A,B,C,ABCDEFGH.IJKL\n", 2, "more than 12"},
        BadSetup{"drives", "[A]\nDatasetDrives=CDE\n", 2, "four characters"},
        BadSetup{"drivemark", "[A]\nDatasetDrives=c---\n", 2, "A to Z or '-'"},
        BadSetup{"number", "[A]\nBasePerson=12a\n", 2, "whole number"},
        BadSetup{"bignumber", "[A]\nRelativeCount=40000\n", 2, "whole number"},
        BadSetup{"defaulttwice", "[A]\nDefault\n[B]\nDefault\n", 0, "more than one"},
        BadSetup{"lateline", "[A]\n@file NAME,F,X.NAM\n", 2, "before the first setup"},
        BadSetup{"filebad", "@file NAME,F\n[A]\n", 1, "@file KEY,KIND,NAME"},
        BadSetup{"fewfiles", "@file NAME,F,X.NAM\n[A]\n", 0, "from 4 to 32767"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FamilySetupSourceTest, WithoutFileLinesTheFilesSectionMustBeWhole) {
    // The setups from SetUp have no @file lines, so the file table has to come from this section,
    // which holds just one of its 15 slots.
    data_.Write("init.txt", "[FILES]\n0,FAMDEF,S,JQVFILES.FDF\n[GROUPS]\n[REPORTS]\n[TABLES]\n");
    EXPECT_NE(CompileError().find("FILES section of init.txt must hold 15 entries"),
              std::string::npos);
}

TEST(FamilySetupRealDataTest, TheRuntimeSetupPointsIntoTheRuntimeFolder) {
    testing::TempFolder compiled;
    CompileDefinitions(JQV_DATA_DIR, compiled.Path());
    const FamilyDefinitionContents c =
        ParseFamilyDefinitionFile(compiled.Read(std::string(kFamilySetupsFileName)));
    ASSERT_EQ(c.Setups.size(), 1u);
    const SetupFolder& family = c.Setups[0].Folders[kFamilyFolder];
    EXPECT_EQ(family.Drive, ' ');
    ASSERT_FALSE(family.Path.empty());
    EXPECT_NE(family.Path[0], '\\');
    // Cutting at the first blank removes the padding, so this holds only for a family path without
    // blanks inside it. A path that fills all 25 characters has no blank and is taken whole.
    EXPECT_TRUE(fs::is_directory(compiled.Path() / family.Path.substr(0, family.Path.find(' '))));

    // The dump of the compiled data, setups included, compiles to the same bytes.
    testing::TempFolder sources;
    // All four files are dumped into one folder, which must then be a complete set of sources that
    // compiles by itself.
    for (std::string_view name :
         {kInitDataFileName, kTableFileName, kMessageFileName, kFamilySetupsFileName})
        WriteDefinitionSources(compiled.Path() / name, sources.Path());
    EXPECT_EQ(CompileSources(sources.Path()).FamilySetups,
              compiled.Read(std::string(kFamilySetupsFileName)));
}

}  // namespace
}  // namespace jqv::defc
