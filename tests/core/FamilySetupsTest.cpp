// Family setups: the start-up fallbacks down to the built-in "DEFAULT" setup, loading a family
// definition file into the setup list, making a setup current with its four folders, and the
// opens of the definition file with their questions and error paths.

#include "core/FamilySetups.h"

#include <filesystem>

#include "core/DefinitionFixtures.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/InitDataFile.h"
#include "core/LocateFile.h"
#include "core/MessageGroups.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using testing::SampleSetup;
using testing::SetupFile;

// Gives each test a filled file-name table, since the built-in setup takes its file names from
// there and a file's entries are matched against its keys. The helpers write definition files and
// message files into the test's folder.
class FamilySetupsTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        testing::FillFileNameTable();
    }
    void TearDown() override {
        // The dialog is installed globally, and one test's dialog refers to a local variable of
        // that test, so it must not outlive the test.
        InstallLocateDialog(nullptr);
        TestEnvironment::TearDown();
    }

    // Goes through the real builder, so the setup count and file size fit the contents even when a
    // test has changed the tag, version or default setup.
    void WriteFdf(const std::string& fileName, const FamilyDefinitionContents& contents) {
        WriteFile(fileName, BuildFamilyDefinitionFile(contents));
    }
    // The usual file: SMITH (the default) and JONES.
    void WriteTwoSetups(const std::string& fileName, std::int16_t defaultSetup = 1) {
        // SMITH has a relative family folder and JONES a blank one, so the family path alone tells
        // which of the two is current. The default setup may be out of range on purpose.
        FamilyDefinitionContents c = SetupFile({SampleSetup("SMITH", "Smith family", ' ', "SMITH"),
                                                SampleSetup("JONES", "Jones family")});
        c.Header.DefaultSetup = defaultSetup;
        WriteFdf(fileName, c);
    }

    // The common messages of the definition-file opens, loaded as at run time.
    void LoadCommonMessages() {
        using testing::Message;
        // INIT, the start-up program's group, has no messages.
        WriteFile("JQVWINIT.DAT", BuildInitDataFile({testing::GroupsSection({"XXXX", "INIT"})}));
        WriteFile("JQVMSGS.MDF",
                  BuildMessageDefinitionFile({testing::Group(
                      "XXXX", {Message("M002", 'Q', 'N', "Replace [FILENAME]?"),
                               Message("M027", 'Q', '\r', "No setup [MVAR]"),
                               Message("M030", 'Q', '\r', "Error [NVAR1] line [NVAR2] [FILENAME]"),
                               Message("M033", 'Q', '\r', "[FILENAME] is no [MVAR] file"),
                               Message("M037", 'Q', '\r', "[FILENAME] has another version"),
                               Message("M049", 'Q', '\r', "Error [NVAR1] line [NVAR2] [FILENAME]"),
                               Message("M097", 'Q', '\r', "Drive [FILENAME]: error [NVAR1]")})}));
        OpenInitSection("INIT");
        ReadMessageGroupsSection();
        state().ProgramContext.LoadedMessagePrefix = "JQV";
        LoadMessageGroup("INITIAL");
        // A failed ASSERT leaves this helper but not the test that called it, which would then go
        // on without its messages.
        ASSERT_EQ(state().LastStatus, -1);
        state().SingleKeyTable = {"\x02", "Y", "N"};
    }

    static std::string Here() { return DosCurrentDirectory() + "\\"; }
    static FamilySetupState& Setups() { return state().Setups; }
    // A list key is 38 characters, the 8-character name followed by the 30-character description.
    // Slots count from 1.
    static std::string Name(int slot) { return state().SetupListKeys[slot].substr(0, 8); }
};

// What the state must hold when no definition file was loaded. The status is -1 here too, as after
// a real load, so the tag "XXX" is what tells the two apart.
void ExpectBuiltInSetup() {
    const SharedState& s = state();
    const FamilySetupState& fs = s.Setups;
    EXPECT_EQ(s.LastStatus, -1);
    EXPECT_EQ(fs.LoadedFdfHeader.Tag, "XXX");
    EXPECT_EQ(fs.LoadedFdfHeader.Version, 255);
    EXPECT_EQ(fs.LoadedFdfHeader.SetupCount, 1);
    EXPECT_EQ(fs.LoadedFdfHeader.FilesPerSetup, 4);
    EXPECT_EQ(fs.LoadedFdfHeader.OtherFileEntries, 10);
    EXPECT_EQ(s.ProgramContext.CurrentSetupIndex, 1);
    EXPECT_EQ(RTrim(fs.CurrentSetup.Name), "DEFAULT");
    // The name is padded to 8 and the 18-letter description to 30, which fills the entry length of
    // 38 checked below.
    EXPECT_EQ(s.SetupListKeys[1], "DEFAULT JQV Default Values" + std::string(12, ' '));
    EXPECT_EQ(fs.CurrentSetup.Folders[kFamilyFolder].Drive, '\0');
    EXPECT_EQ(fs.CurrentSetup.Folders[kWorkFolder].Path, std::string(25, ' '));
    // Slot 1 in use, slots 2 to 6 free.
    EXPECT_EQ(s.SetupList.Name, "FSETUPS");
    EXPECT_EQ(s.SetupList.EntryLength, 38);
    EXPECT_EQ(s.SetupList.Head, 1);
    EXPECT_EQ(s.SetupList.Tail, 1);
    EXPECT_EQ(s.SetupList.Count, 1);
    EXPECT_EQ(s.SetupList.FreeHead, 2);
    // Six slots plus an unused element 0, because a link of 0 marks the end of a chain. The used
    // chain is slot 1 alone, and the free chain runs from slot 2 to slot 6.
    ASSERT_EQ(fs.SetupListLinks.size(), 7u);
    EXPECT_EQ(fs.SetupListLinks[1].Next, 0);
    EXPECT_EQ(fs.SetupListLinks[2].Previous, 0);
    EXPECT_EQ(fs.SetupListLinks[5].Next, 6);
    EXPECT_EQ(fs.SetupListLinks[6].Next, 0);
    // Its file names are those of the FILES section.
    EXPECT_EQ(fs.SetupFileNames[1], "FAMILY.NAM");
    EXPECT_EQ(fs.SetupFileNames[4], "FAMILY.NDX");
}

// With nothing on disk the failed opens stay silent, and the last name tried, JQVFILES, is the one
// left in the configuration.
TEST_F(FamilySetupsTest, WithoutAnyFileTheBuiltInSetupServesAfterTryingEachName) {
    LoadStartupFamilySetups();
    ExpectBuiltInSetup();
    EXPECT_EQ(state().Configuration.FdfName, "JQVFILES");
    EXPECT_EQ(state().ProgramContext.SavedFdfName, "JQVFILES");
    EXPECT_TRUE(Ui().Shown().empty());

    SelectFamilySetup("DEFAULT");
    EXPECT_EQ(state().LastStatus, -1);
    // The built-in setup has blank drives and paths, so all four folders come out as the current
    // folder.
    for (const std::string* path : {&Setups().FamilyFilePath, &Setups().WorkFilePath,
                                    &Setups().TransferFilePath, &Setups().ReportFilePath})
        EXPECT_EQ(*path, Here());
    EXPECT_EQ(Setups().FileNameTable[1], "FAMILY.NAM  ");
}

struct StartupCase {
    const char* what;
    const char* fdfName;     // the configured or overriding name
    const char* savedName;   // the name the override replaced, 8 blanks when none
    const char* present;     // the file on disk
    const char* loadedName;  // FdfName afterwards
};

class StartupFallbackTest : public FamilySetupsTest,
                            public ::testing::WithParamInterface<StartupCase> {};

// The names are tried in the order configured, saved, JQVFILES. In the "saved" case MINE.FDF is
// missing and OTHER.FDF opens, so OTHER becomes both the configured and the saved name. A blank
// saved name leads on to JQVFILES.
TEST_P(StartupFallbackTest, LoadsTheFirstNameThatOpens) {
    const StartupCase& c = GetParam();
    // Names are held padded to 8 characters. The "sevenletters" case shows that the padding blank
    // does not get into the file name: "SEVENLT " opens SEVENLT.FDF.
    state().Configuration.FdfName = Fit(c.fdfName, 8);
    state().ProgramContext.SavedFdfName = Fit(c.savedName, 8);
    WriteTwoSetups(c.present);
    LoadStartupFamilySetups();
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(RTrim(state().Configuration.FdfName), c.loadedName);
    EXPECT_EQ(state().ProgramContext.SavedFdfName, state().Configuration.FdfName);
    // The built-in setup also ends with status -1, so the tag and the setup name are needed to
    // prove that the file was read.
    EXPECT_EQ(Setups().LoadedFdfHeader.Tag, "FDF");
    EXPECT_EQ(RTrim(Setups().CurrentSetup.Name), "SMITH");
    EXPECT_TRUE(Ui().Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFallbackTest,
    ::testing::Values(StartupCase{"configured", "JQVFILES", "", "JQVFILES.FDF", "JQVFILES"},
                      StartupCase{"override", "MINE", "OTHER", "MINE.FDF", "MINE"},
                      StartupCase{"saved", "MINE", "OTHER", "OTHER.FDF", "OTHER"},
                      StartupCase{"fallback", "MINE", "OTHER", "JQVFILES.FDF", "JQVFILES"},
                      StartupCase{"blanksaved", "MINE", "", "JQVFILES.FDF", "JQVFILES"},
                      StartupCase{"sevenletters", "SEVENLT", "", "SEVENLT.FDF", "SEVENLT"}),
    [](const auto& info) { return std::string(info.param.what); });

struct ForeignCase {
    const char* what;
    const char* tag;
    std::uint8_t version;
};

class ForeignFdfTest : public FamilySetupsTest,
                       public ::testing::WithParamInterface<ForeignCase> {};

// A file that opens but has another tag or version is not treated like a missing one. The search
// stops there, the built-in setup serves without a message, and the configured name stays.
TEST_P(ForeignFdfTest, IsNotLoadedAtStartUpAndKeepsItsName) {
    FamilyDefinitionContents c = SetupFile({SampleSetup("SMITH", "")});
    c.Header.Tag = GetParam().tag;
    c.Header.Version = GetParam().version;
    state().Configuration.FdfName = "MINE    ";
    WriteFdf("MINE.FDF", c);
    // A loadable file under the last fallback name: had the search gone on, SMITH would be current
    // instead of the built-in setup.
    WriteTwoSetups("JQVFILES.FDF");
    LoadStartupFamilySetups();
    ExpectBuiltInSetup();
    EXPECT_EQ(state().Configuration.FdfName, "MINE    ");
    EXPECT_TRUE(Ui().Shown().empty());
}

// Version 255 is the number the built-in setup carries, but in a file it is refused like version
// 2. The tag is compared with its case.
INSTANTIATE_TEST_SUITE_P(Cases, ForeignFdfTest,
                         ::testing::Values(ForeignCase{"version2", "FDF", 2},
                                           ForeignCase{"version255", "FDF", 255},
                                           ForeignCase{"othertag", "PDF", 1},
                                           ForeignCase{"lowercasetag", "fdf", 1}),
                         [](const auto& info) { return std::string(info.param.what); });

// Four of the 14 header bytes are present. MINE.FDF does not exist and the saved name is blank, so
// JQVFILES is reached and fails as well. Unlike a foreign header, this shows no message and does
// not stop at the configured name.
TEST_F(FamilySetupsTest, AFileTooShortForItsHeaderCountsAsMissing) {
    WriteFile("JQVFILES.FDF", "FDF\x01");
    state().Configuration.FdfName = "MINE    ";
    state().ProgramContext.SavedFdfName = std::string(8, ' ');
    LoadStartupFamilySetups();
    ExpectBuiltInSetup();
    EXPECT_EQ(state().Configuration.FdfName, "JQVFILES");
}

TEST_F(FamilySetupsTest, ADamagedBodyIsReportedAndTheBuiltInSetupServes) {
    std::string bytes = BuildFamilyDefinitionFile(SetupFile({SampleSetup("SMITH", "")}));
    // Byte 8 is the low byte of the setup count. Three setups need 308 + 3 * 198 = 902 bytes and
    // the file has 506, which gives error 62 once the header itself has been accepted.
    bytes[8] = 3;  // three setups claimed, one present
    WriteFile("JQVFILES.FDF", bytes);
    Ui().AnswerEsc();
    LoadStartupFamilySetups();
    ExpectBuiltInSetup();
    ASSERT_EQ(Ui().Shown().size(), 1u);
    EXPECT_NE(Ui().Shown()[0].text.find("JQVFILES.FDF"), std::string::npos);
    EXPECT_NE(Ui().Shown()[0].text.find("62"), std::string::npos);
    // The failed load must not leave the file open.
    EXPECT_FALSE(ChannelOpen(1));
}

TEST_F(FamilySetupsTest, LoadingFillsTheSetupListInFileOrder) {
    FamilyDefinitionContents c =
        SetupFile({SampleSetup("SMITH", "Smith family"),
                   SampleSetup("JONES", "Jones family", 'D', "\\DATA"), SampleSetup("BROWN", "")});
    c.Setups[1].BasePersonId = 12;
    c.Setups[1].RelativeCount = 40;
    c.Header.DefaultSetup = 2;
    WriteFdf("JQVFILES.FDF", c);
    // Quietly leaves out the Path/File dialog. None is installed here, and without it the open
    // would fail.
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    ASSERT_EQ(state().LastStatus, -1);
    const SharedState& s = state();
    EXPECT_EQ(s.SetupList.Head, 1);
    EXPECT_EQ(s.SetupList.Tail, 3);
    EXPECT_EQ(s.SetupList.Count, 3);
    // The list is made just as long as the file needs, so no free slot remains, unlike the five
    // free slots of the built-in list.
    EXPECT_EQ(s.SetupList.FreeHead, 0);
    EXPECT_EQ(Setups().SetupListLinks[1].Next, 2);
    EXPECT_EQ(Setups().SetupListLinks[3].Previous, 2);
    EXPECT_EQ(s.SetupListKeys[2], "JONES   Jones family" + std::string(18, ' '));
    // The names lie in one flat array counted from 1, four to a setup: file n of setup s is at (s
    // - 1) * 4 + n. JONES.NAM is at 1 * 4 + 1 = 5 and BROWN.NDX at 2 * 4 + 4 = 12.
    EXPECT_EQ(Setups().SetupFileNames[5], "JONES.NAM");
    EXPECT_EQ(Setups().SetupFileNames[12], "BROWN.NDX");
    // The default setup is current.
    EXPECT_EQ(s.ProgramContext.CurrentSetupIndex, 2);
    EXPECT_EQ(Setups().CurrentSetup.BasePersonId, 12);
    EXPECT_EQ(Setups().CurrentSetup.RelativeCount, 40);
    EXPECT_EQ(Setups().FamilyFilePath, "D:\\DATA\\");
    // Making a setup current copies its four names into slots 1 to 4, padded to 12. Slot 5 and its
    // work file name stay as they were.
    EXPECT_EQ(Setups().FileNameTable[1], "JONES.NAM   ");
    EXPECT_EQ(Setups().FileNameTable[4], "JONES.NDX   ");
    EXPECT_EQ(Setups().FileNameTable[5], "ANCESTOR.WRK");
    // Init reads the whole file and closes it, whereas Read and Write leave it open for the
    // caller.
    EXPECT_FALSE(ChannelOpen(1));
}

TEST_F(FamilySetupsTest, AVersion0FileLoadsWithoutBasePersonAndRelativeCount) {
    FamilyDefinitionContents c = SetupFile({SampleSetup("SMITH", ""), SampleSetup("JONES", "")});
    // This 12 does not reach the file, since a version 0 record has no place for it, so the loaded
    // record must show 0.
    c.Setups[1].BasePersonId = 12;
    c.Header.Version = 0;
    c.Header.DefaultSetup = 2;
    WriteFdf("JQVFILES.FDF", c);
    LoadStartupFamilySetups();
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Setups().LoadedFdfHeader.Version, 0);
    // The second setup is checked because it is found only if the shorter version 0 record length
    // is used to step over the first.
    EXPECT_EQ(Name(2), "JONES   ");
    EXPECT_EQ(Setups().SetupRecords[2].BasePersonId, 0);
    EXPECT_EQ(Setups().SetupRecords[2].RelativeCount, 0);
    EXPECT_EQ(Setups().SetupFileNames[8], "JONES.NDX");
}

class DefaultSetupNumberTest : public FamilySetupsTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {};

// The file holds two setups, so 0, -5 and 3 are out of range and become 1, while 1 and 2 stand.
// The corrected number is also put into the loaded header, so later readers of the header see a
// valid one.
TEST_P(DefaultSetupNumberTest, OutOfRangeSelectsSetup1AndStoresIt) {
    WriteTwoSetups("JQVFILES.FDF", static_cast<std::int16_t>(GetParam().first));
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ProgramContext.CurrentSetupIndex, GetParam().second);
    EXPECT_EQ(Setups().LoadedFdfHeader.DefaultSetup, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultSetupNumberTest,
                         ::testing::Values(std::pair{0, 1}, std::pair{-5, 1}, std::pair{3, 1},
                                           std::pair{2, 2}, std::pair{1, 1}));

// Entries are matched to slots by key and not by position. The entry at index 11 would be slot 12
// by position, but its key is unknown, so MAILMERG.CSV stays there. The lower-case key matches
// nothing either, and slot 13 keeps its name.
TEST_F(FamilySetupsTest, FileEntriesOverrideTheFileNamesByKey) {
    FamilyDefinitionContents c = SetupFile({SampleSetup("SMITH", "")});
    c.FileEntries[10].FileName = "SMITH.GED   ";  // slot 11, GEDCOM
    c.FileEntries[11].Key = "UNKNOWN ";           // matches no slot
    c.FileEntries[11].FileName = "LOST.CSV    ";
    c.FileEntries[12].Key = "tinytafl";  // keys are compared as they stand
    c.FileEntries[12].FileName = "LOST.TT     ";
    WriteFdf("JQVFILES.FDF", c);
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Setups().FileNameTable[11], "SMITH.GED   ");
    EXPECT_EQ(Setups().FileNameTable[12], "MAILMERG.CSV");
    EXPECT_EQ(Setups().FileNameTable[13], "TINYTAFL.TT ");
}

// The header is valid and the length agrees with it, yet there is no setup to make current. The
// load therefore reports the missing setup and ends with status 0.
TEST_F(FamilySetupsTest, AFileWithoutSetupsDoesNotLoad) {
    LoadCommonMessages();
    WriteFdf("JQVFILES.FDF", SetupFile({}));
    Ui().AnswerEnter();
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().WasShown("XXXXM027"));
}

struct FolderCase {
    const char* what;
    char drive;
    const char* path;
    const char* expected;  // "~" stands for the current folder with its "\"
};

class SetupFolderTest : public FamilySetupsTest,
                        public ::testing::WithParamInterface<FolderCase> {};

// Varies the transfer folder alone. The family folder stays blank and must still give the current
// folder, which shows that the folders are worked out separately.
TEST_P(SetupFolderTest, BuildsTheFolderWithAFinalBackslash) {
    const FolderCase& c = GetParam();
    FamilyDefinitionContents file = SetupFile({SampleSetup("SMITH", "")});
    file.Setups[0].Folders[kTransferFolder] = {c.drive, Fit(c.path, 25)};
    WriteFdf("JQVFILES.FDF", file);
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    ASSERT_EQ(state().LastStatus, -1);
    std::string expected = c.expected;
    // The current folder is known only at run time, so the table marks it with "~" and it is put
    // in here.
    if (!expected.empty() && expected[0] == '~') expected = Here() + expected.substr(1);
    EXPECT_EQ(Setups().TransferFilePath, expected);
    EXPECT_EQ(Setups().FamilyFilePath, Here());
}

// A path that starts with a backslash is not joined to the current folder, and its drive is put in
// front if there is one. Other paths are appended to the current folder. A blank, zero or
// lower-case drive counts as no drive: 'd' with GED gives the current folder plus GED\. A final
// backslash already present is not doubled.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupFolderTest,
    ::testing::Values(FolderCase{"rooted", 'D', "\\DATA", "D:\\DATA\\"},
                      FolderCase{"rootedwithslash", 'D', "\\DATA\\", "D:\\DATA\\"},
                      FolderCase{"rootednodrive", ' ', "\\DATA", "\\DATA\\"},
                      FolderCase{"relative", ' ', "GED", "~GED\\"},
                      FolderCase{"relativedeeper", '\0', "GED\\IN", "~GED\\IN\\"},
                      FolderCase{"blank", ' ', "", "~"},
                      FolderCase{"lowercasedrive", 'd', "GED", "~GED\\"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(FamilySetupsTest, AnotherDrivesCurrentFolderIsItsRoot) {
    MapDrive('Y', Folder() / "ELSEWHERE");
    WriteFdf("JQVFILES.FDF", SetupFile({SampleSetup("SMITH", "", 'Y', "GED")}));
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    UnmapDrive('Y');
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Setups().FamilyFilePath, "Y:\\GED\\");
}

// Nothing is mapped to Q, so asking for its current folder fails with error 68. Once the message
// is answered the load goes on from the drive's root, and the status is still -1.
TEST_F(FamilySetupsTest, ADriveWithoutACurrentFolderIsReportedAndItsRootServes) {
    LoadCommonMessages();
    FamilyDefinitionContents file = SetupFile({SampleSetup("SMITH", "", 'Q', "FAMILY")});
    WriteFdf("JQVFILES.FDF", file);
    Ui().AnswerEnter();
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(Ui().WasShown("XXXXM097"));
    // The double colon is expected: the file name filled in is "Q:", and the message text adds a
    // colon of its own.
    EXPECT_EQ(Ui().Shown().back().text, "Drive Q:: error 68");
    EXPECT_EQ(Setups().FamilyFilePath, "Q:\\FAMILY\\");
}

// The name is given without padding and still finds the key "JONES   ". The family path changes
// from SMITH's subfolder to the current folder, so the folders are rebuilt as well as the file
// names.
TEST_F(FamilySetupsTest, SelectingByNameMakesThatSetupCurrent) {
    WriteTwoSetups("JQVFILES.FDF");
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    ASSERT_EQ(state().ProgramContext.CurrentSetupIndex, 1);
    EXPECT_EQ(Setups().FamilyFilePath, Here() + "SMITH\\");
    SelectFamilySetup("JONES");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ProgramContext.CurrentSetupIndex, 2);
    EXPECT_EQ(Setups().FileNameTable[2], "JONES.ADR   ");
    EXPECT_EQ(Setups().FamilyFilePath, Here());
}

TEST_F(FamilySetupsTest, SelectingTheCurrentSetupAgainChangesNothing) {
    WriteTwoSetups("JQVFILES.FDF");
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    WriteFile("OPEN.TXT", "x");
    // An open channel serves as the probe. Selecting the setup that is already current leaves it
    // open, while a real change closes it, so callers must expect to lose their open files when
    // they switch.
    OpenChannel(2, "OPEN.TXT", OpenMode::Input);
    SelectFamilySetup("SMITH");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(ChannelOpen(2));
    // Another setup closes every file.
    SelectFamilySetup("JONES");
    EXPECT_FALSE(ChannelOpen(2));
}

// A failed selection must leave the current setup as it was, so setup 1 still stands after the
// message and status 0.
TEST_F(FamilySetupsTest, AnUnknownNameIsReported) {
    LoadCommonMessages();
    WriteTwoSetups("JQVFILES.FDF");
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    Ui().AnswerEnter();
    SelectFamilySetup("WHITE");
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().Shown().back().text, "No setup WHITE");
    EXPECT_EQ(state().ProgramContext.CurrentSetupIndex, 1);
}

// The file is there, so the failure comes from the dialog alone: with none installed, a non-quiet
// open gives status 0 and shows no message.
TEST_F(FamilySetupsTest, WithoutThePathFileDialogAnOpenThatIsNotQuietFails) {
    WriteTwoSetups("JQVFILES.FDF");
    OpenFamilyDefinitionFile(DefinitionFileMode::Init);
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(FamilySetupsTest, ThePathFileDialogMayNameAnotherFile) {
    WriteTwoSetups("PICKED.FDF", 2);
    std::string asked;
    // Stands in for the dialog by its contract: it puts the chosen name into the configuration and
    // reports success through the status. The open must read the name after this call, not before
    // it.
    InstallLocateDialog([&asked](std::string_view kind, std::string_view mode) {
        asked = std::string(kind) + " " + std::string(mode);
        state().Configuration.FdfName = "PICKED  ";
        state().LastStatus = -1;
    });
    OpenFamilyDefinitionFile(DefinitionFileMode::Init);
    EXPECT_EQ(asked, "FDF FILE");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ProgramContext.SavedFdfName, "PICKED  ");
    // Setup 2 is the default in PICKED.FDF, so this index shows that the picked file was really
    // loaded.
    EXPECT_EQ(state().ProgramContext.CurrentSetupIndex, 2);
}

// The first answer tries again, which fails the same way and shows the message a second time; Esc
// then gives up with status 0. Unlike the start-up load, this open reports a missing file and does
// not try other names.
TEST_F(FamilySetupsTest, AMissingFileIsReportedUntilEsc) {
    LoadCommonMessages();
    Ui().Answer('R');
    Ui().AnswerEsc();
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Read));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), (std::vector<std::string>{"XXXXM049", "XXXXM049"}));
    EXPECT_EQ(Ui().Shown()[0].text, "Error 53 line 0 JQVFILES.FDF");
}

TEST_F(FamilySetupsTest, ReadAndWriteLeaveTheFileOpen) {
    WriteTwoSetups("JQVFILES.FDF");
    for (const DefinitionFileMode mode : {DefinitionFileMode::Read, DefinitionFileMode::Write}) {
        OpenFamilyDefinitionFile(Quietly(mode));
        EXPECT_EQ(state().LastStatus, -1) << static_cast<int>(mode);
        EXPECT_TRUE(ChannelOpen(kFamilyDefinitionChannel)) << static_cast<int>(mode);
        // Each mode must start with the channel closed, or the second pass could find it still
        // open from the first.
        CloseAllChannels();
    }
    // No setup was loaded.
    EXPECT_EQ(state().SetupList.Count, 0);
}

struct HeaderCase {
    const char* what;
    const char* tag;
    std::uint8_t version;
    const char* code;
};

class RefusedHeaderTest : public FamilySetupsTest,
                          public ::testing::WithParamInterface<HeaderCase> {};

// The same kind of header that start-up passes over in silence is reported here, with one message
// for a foreign tag and another for an unknown version. It is asked once, the file is closed again
// and the setup list stays empty.
TEST_P(RefusedHeaderTest, IsReportedAndFails) {
    LoadCommonMessages();
    FamilyDefinitionContents c = SetupFile({SampleSetup("SMITH", "")});
    c.Header.Tag = GetParam().tag;
    c.Header.Version = GetParam().version;
    WriteFdf("JQVFILES.FDF", c);
    Ui().Answer('Y');
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{GetParam().code});
    EXPECT_EQ(state().MessageVars.MVAR, "FDF");
    EXPECT_FALSE(ChannelOpen(1));
    EXPECT_EQ(state().SetupList.Count, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedHeaderTest,
                         ::testing::Values(HeaderCase{"tag", "RDF", 1, "XXXXM033"},
                                           HeaderCase{"version2", "FDF", 2, "XXXXM037"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The question has to come before the file is opened for replacement, since opening it that way
// empties it. Comparing the bytes proves that a No came in time.
TEST_F(FamilySetupsTest, NewAnsweredNoLeavesTheFileUntouched) {
    LoadCommonMessages();
    WriteTwoSetups("JQVFILES.FDF");
    const std::string before = ReadFile("JQVFILES.FDF");
    Ui().Answer('N');
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::New));
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_EQ(Ui().ShownCodes(), std::vector<std::string>{"XXXXM002"});
    EXPECT_EQ(ReadFile("JQVFILES.FDF"), before);
}

// After Yes the old contents are gone and the channel is open for the caller to write. It is
// closed before the file is read back, and the file is empty because nothing was written.
TEST_F(FamilySetupsTest, NewAnsweredYesReplacesTheFile) {
    LoadCommonMessages();
    WriteTwoSetups("JQVFILES.FDF");
    Ui().Answer('Y');
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::New));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_TRUE(ChannelOpen(kFamilyDefinitionChannel));
    CloseAllChannels();
    EXPECT_EQ(ReadFile("JQVFILES.FDF"), "");
}

TEST_F(FamilySetupsTest, NewCreatesAMissingFileWithoutAQuestion) {
    state().Configuration.FdfName = "FRESH   ";
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::New));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().ProgramContext.SavedFdfName, "FRESH   ");
    // The caller writes the contents itself, starting at byte position 1, the first byte of the
    // file. The channel is then closed so that the Init open below can read the finished file.
    WriteBytes(kFamilyDefinitionChannel, 1,
               BuildFamilyDefinitionFile(SetupFile({SampleSetup("FRESH", "")})));
    CloseAllChannels();
    OpenFamilyDefinitionFile(Quietly(DefinitionFileMode::Init));
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Name(1), "FRESH   ");
    EXPECT_TRUE(Ui().Shown().empty());
}

// The file exists and could be loaded, so status 0 comes from the mode alone. It fails without a
// message.
TEST_F(FamilySetupsTest, AModeWordItDoesNotKnowFails) {
    WriteTwoSetups("JQVFILES.FDF");
    OpenFamilyDefinitionFile(Quietly(static_cast<DefinitionFileMode>(-1)));  // no mode it knows
    EXPECT_EQ(state().LastStatus, 0);
    EXPECT_TRUE(Ui().Shown().empty());
}

// Loads the definition file that the runtime folder really holds. The tag check matters because a
// file that failed to load would fall back to the built-in setup, which also gives status -1.
TEST_F(FamilySetupsTest, TheRuntimeFileHoldsASetupInTheRuntimeFolder) {
    std::filesystem::copy_file(testing::RuntimeFolder() / "JQVFILES.FDF",
                               Folder() / "JQVFILES.FDF");
    LoadStartupFamilySetups();
    ASSERT_EQ(state().LastStatus, -1);
    EXPECT_EQ(Setups().LoadedFdfHeader.Tag, "FDF");
    EXPECT_EQ(Setups().FamilyFilePath, Here() + "FAMILY\\");
    EXPECT_EQ(Setups().WorkFilePath, Here());
    EXPECT_EQ(RTrim(Setups().FileNameTable[1]), "FAMILY.NAM");
    // Looked for in the runtime folder, because only the definition file was copied and the path
    // above names a folder in the test's own directory.
    EXPECT_TRUE(std::filesystem::is_directory(testing::RuntimeFolder() / "FAMILY"));
}

// The other tests use texts written by LoadCommonMessages. This one loads the runtime message
// files and looks up the same seven codes, so a code missing there is noticed although the made-up
// group has it.
TEST_F(FamilySetupsTest, TheRuntimeMessagesHoldEveryMessageShownHere) {
    for (const char* name : {"JQVWINIT.DAT", "JQVMSGS.MDF"})
        std::filesystem::copy_file(testing::RuntimeFolder() / name, Folder() / name);
    OpenInitSection("INIT");
    ReadMessageGroupsSection();
    state().ProgramContext.LoadAllDefinitions = -1;
    state().ProgramContext.LoadedMessagePrefix = "JQV";
    LoadMessageGroup("INITIAL");
    ASSERT_EQ(state().LastStatus, -1);
    for (const char* code :
         {"XXXXM002", "XXXXM027", "XXXXM030", "XXXXM033", "XXXXM037", "XXXXM049", "XXXXM097"}) {
        std::int16_t cell = 0;
        FindMessage(code, cell);
        EXPECT_EQ(state().FoundFlag, -1) << code;
    }
}

}  // namespace
}  // namespace jqv
