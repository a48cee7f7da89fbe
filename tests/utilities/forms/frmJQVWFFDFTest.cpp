// The family file setup window on a family definition file of two setups: adding and deleting
// setups, the default mark, the frames, the folder check, the reset of the change counters,
// Initialize, Save byte for byte, Load, and Cancel against Return.

#include "utilities/forms/frmJQVWFFDF.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/FamilyDefinitionFile.h"
#include "core/FamilySetups.h"
#include "core/LocateFile.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "store/StoreTestEnvironment.h"
#include "support/Screenshot.h"
#include "utilities/FamilyDefinitionSave.h"

namespace jqv {
namespace {

using Window = SingleWindow<frmJQVWFFDF>;

// Three parallel tables indexed by slot, copied into the shared state by SetUp. Slot 5, for
// example, is ANCESTOR, kind W, ANCESTOR.WRK. Slot 0 is the definition file itself, and slots 1 to
// 4 are the four files that each setup names for itself.
constexpr std::array<const char*, 15> kKeys = {
    "FAMDEF",   "NAME",   "ADDRESS", "MISCINFO", "INDEX",    "ANCESTOR", "DESCEND", "RELATIVE",
    "NODEWORK", "RPTREF", "SELECT",  "GEDCOM",   "MAILMERG", "TINYTAFL", "REPORT"};
// Kinds by the same slot: S for slot 0, F for 1 to 4, W for 5 to 10, T for 11 and 12, R for 13 and
// 14.
constexpr std::array<const char*, 15> kKinds = {"S", "F", "F", "F", "F", "W", "W", "W",
                                                "W", "W", "W", "T", "T", "R", "R"};
constexpr std::array<const char*, 15> kNames = {
    "JQVFILES.FDF", "FAMILY.NAM",  "FAMILY.ADR",   "FAMILY.OTH",   "FAMILY.NDX",
    "ANCESTOR.WRK", "DESCEND.WRK", "RELATIVE.WRK", "NODEWORK.WRK", "REPORTS.REF",
    "SELECT.SEL",   "FAMILY.GED",  "MAILMERG.CSV", "TINYTAFL.TT",  "REPORT.TXT"};

// Builds a setup as the file stores it, with text padded to fixed widths. The blank drives and
// paths leave the files in the test's own folder. The base person 7 is a marker that the test of
// Add looks for.
FamilySetup MakeSetup(const std::string& name, const std::string& description) {
    FamilySetup setup;
    setup.Name = Fit(name, 8);
    setup.Description = Fit(description, 30);
    for (SetupFolder& folder : setup.Folders) {
        folder.Drive = ' ';
        folder.Path = std::string(25, ' ');
    }
    setup.DatasetDrives = std::string(4, ' ');
    setup.BasePersonId = 7;
    setup.RelativeCount = 3;
    return setup;
}

// The order matches slots 1 to 4 and the window's first four file boxes: NAM, ADR, OTH, NDX, each
// padded to 12 characters.
std::vector<std::string> Names(const std::string& stem) {
    return {Fit(stem + ".NAM", 12), Fit(stem + ".ADR", 12), Fit(stem + ".OTH", 12),
            Fit(stem + ".NDX", 12)};
}

// Fixture that writes a real definition file, loads it as the program does at startup, and then
// works the window through its buttons. Messages wait for a key, so a test queues its answers with
// Ui() before the click that raises them, and they are used in that order.
class frmJQVWFFDFTest : public testing::StoreTestEnvironment {
protected:
    void SetUp() override {
        StoreTestEnvironment::SetUp();
        FamilySetupState& fs = state().Setups;
        // The tables must be filled before the file contents are put together, since the file
        // entries below are copied from them.
        for (int slot = 0; slot < 15; ++slot) {
            fs.FileNameKeys[slot] = Fit(kKeys[slot], 8);
            fs.FileNameKinds[slot] = kKinds[slot];
            fs.FileNameTable[slot] = Fit(kNames[slot], 12);
        }
        // Two setups out of name order; the second is the default.
        FamilyDefinitionContents contents;
        contents.Header = FdfHeader{"FDF", 1, 4, 10, 2, 2, 0};
        // Starts at 1 because the definition file does not list itself.
        for (int slot = 1; slot <= 14; ++slot)
            contents.FileEntries.push_back(
                {fs.FileNameKeys[slot], fs.FileNameKinds[slot], fs.FileNameTable[slot]});
        contents.Setups = {MakeSetup("ZETA", "Zeta Family"), MakeSetup("ALPHA", "Alpha Family")};
        // ALPHA's files are named TEST and not ALPHA, so a test can tell names read from the file
        // from names made out of the setup's name. They are also the files that Build writes.
        contents.SetupFileNames = {Names("ZETA"), Names("TEST")};
        WriteFile("JQVFILES.FDF", BuildFamilyDefinitionFile(contents));
        state().Configuration.FdfName = "JQVFILES";
        // Loading needs both the file on disk and its name in the configuration, so it comes last.
        // It makes the default setup, ALPHA, the current one.
        LoadStartupFamilySetups();
        ASSERT_EQ(RTrim(state().Setups.CurrentSetup.Name), "ALPHA");
        // Stands in for the locate dialog, which would otherwise wait for a user. It reports -1; a
        // test that needs Browse to go on installs one that reports 0.
        InstallLocateDialog([](std::string_view, std::string_view) { state().LastStatus = -1; });
    }
    void TearDown() override {
        Window::Unload();
        // Destroys the unloaded window now, while the shared state and the test folder still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InstallLocateDialog(nullptr);
        ClearRegistry();
        StoreTestEnvironment::TearDown();
    }

    static frmJQVWFFDF& Open() {
        frmJQVWFFDF& w = Window::Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    static std::string Text(const QLineEdit* box) { return FromQString(box->text()); }
    static void Choose(frmJQVWFFDF& w, const char* name) {
        w.FAMSetup->setCurrentIndex(w.FAMSetup->findText(name));
        // A combo box does not report a choice made in code as a user's activation, so the handler
        // is called directly.
        w.FAMSetup_Click();
    }
    static std::vector<std::string> ListNames(const frmJQVWFFDF& w) {
        std::vector<std::string> names;
        for (int i = 0; i < w.FAMSetup->count(); ++i)
            names.push_back(FromQString(w.FAMSetup->itemText(i)));
        return names;
    }
    // Window sizes are whole pixels, so the height comes back rounded. The tests allow 15 twips,
    // which is one pixel at 96 dots per inch.
    static int HeightTwips(const QWidget& w) { return PixelsToTwips(w.height()); }
};

TEST_F(frmJQVWFFDFTest, OpensOnTheCurrentSetupWithItsFilesAndTheDefaultMark) {
    frmJQVWFFDF& w = Open();
    EXPECT_EQ(w.windowTitle(), "JQVWFFDF - Family File Definition");
    EXPECT_TRUE(FormIsOpen(forms::FFDF));
    // The list is in name order, although the file holds ZETA first.
    EXPECT_EQ(ListNames(w), (std::vector<std::string>{"ALPHA", "ZETA"}));
    EXPECT_EQ(FromQString(w.FAMSetup->currentText()), "ALPHA");
    EXPECT_EQ(Text(w.FAMDesc), "Alpha Family");
    EXPECT_TRUE(w.chkDefault->isChecked());
    EXPECT_EQ(Text(w.txtFILE[0]), "TEST.NAM");
    // The boxes do not follow the slots to the end: box 0 is slot 1, but box 12 shows slot 14, the
    // report, and box 13 shows slot 13.
    EXPECT_EQ(Text(w.txtFILE[12]), "REPORT.TXT");
    EXPECT_EQ(Text(w.txtFILE[13]), "TINYTAFL.TT");
    EXPECT_NEAR(HeightTwips(w), 3135, 15);
    testing::SaveScreenshot(w, "frmJQVWFFDF");
    Ui().AnswerEnter();  // no family file yet
    w.cmdSTATS->click();
    EXPECT_EQ(Text(w.txtSTAT[0]), "");
    testing::SaveScreenshot(w, "frmJQVWFFDF_stats");
    w.cmdFILES[1]->click();
    testing::SaveScreenshot(w, "frmJQVWFFDF_files1");
}

TEST_F(frmJQVWFFDFTest, TheDefaultMarkStaysOnTheDefaultAndMovesWhenTicked) {
    frmJQVWFFDF& w = Open();
    w.chkDefault->click();  // unticking the default ticks it again
    EXPECT_TRUE(w.chkDefault->isChecked());
    Choose(w, "ZETA");
    EXPECT_FALSE(w.chkDefault->isChecked());
    w.chkDefault->click();
    EXPECT_TRUE(w.chkDefault->isChecked());
    // Ticking the mark on ZETA makes it the default, so the default slot must now be the current
    // setup's slot.
    EXPECT_EQ(DefaultSetupSlot(), state().ProgramContext.CurrentSetupIndex);
}

TEST_F(frmJQVWFFDFTest, FramesSetTheWindowsHeight) {
    frmJQVWFFDF& w = Open();
    // Each button opens its frame on the first click and closes it on the second, which brings
    // back the height of 3135. Starting each case from the closed state keeps the heights
    // independent.
    const std::vector<std::pair<QPushButton*, int>> cases = {{w.cmdFILES[0], 4700},
                                                             {w.cmdFILES[1], 4700},
                                                             {w.cmdFILES[2], 3975},
                                                             {w.cmdFILES[3], 3975},
                                                             {w.cmdSTATS, 5100}};
    for (const auto& [button, height] : cases) {
        // One answer is queued, for the click that opens the statistics.
        if (button == w.cmdSTATS) Ui().AnswerEnter();  // no family file yet
        button->click();
        EXPECT_NEAR(HeightTwips(w), height, 15);
        button->click();
        EXPECT_NEAR(HeightTwips(w), 3135, 15);
    }
}

TEST_F(frmJQVWFFDFTest, AddRefusesATakenNameAndBuildsFileNamesFromEightLetters) {
    frmJQVWFFDF& w = Open();
    // Lower case on purpose: the name must count as taken by ALPHA whatever its case.
    Ui().AnswerGetData({"alpha"});
    Ui().AnswerEnter();  // "Setup Name Already Exists..." asks again
    // Twelve letters are cut to eight. With the extension, ABCDEFGH.NAM is then exactly the 12
    // characters a file name may take.
    Ui().AnswerGetData({"ABCDEFGHIJKL"});
    w.cmdADD->click();
    EXPECT_TRUE(Ui().WasShown("Setup Name Already Exists..."));
    EXPECT_EQ(ListNames(w), (std::vector<std::string>{"ABCDEFGH", "ALPHA", "ZETA"}));
    EXPECT_EQ(FromQString(w.FAMSetup->currentText()), "ABCDEFGH");
    EXPECT_EQ(Text(w.FAMDesc), "");
    EXPECT_FALSE(w.chkDefault->isChecked());
    EXPECT_EQ(Text(w.txtFILE[0]), "ABCDEFGH.NAM");
    EXPECT_EQ(Text(w.txtFILE[3]), "ABCDEFGH.NDX");
    EXPECT_TRUE(w.frameFiles[0]->isVisible());
    // The 7 comes from MakeSetup, so a new setup takes over the base person, while its description
    // starts empty.
    EXPECT_EQ(state().Setups.CurrentSetup.BasePersonId, 7);
    EXPECT_EQ(state().Setups.LoadedFdfHeader.SetupCount, 3);
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWFFDFTest, AddStopsOnEscAtTheDuplicateMessage) {
    frmJQVWFFDF& w = Open();
    Ui().AnswerGetData({"ZETA"});
    // Esc at the message ends Add instead of asking for another name, so no second name is queued.
    Ui().AnswerEsc();
    w.cmdADD->click();
    EXPECT_EQ(ListNames(w).size(), 2u);
}

TEST_F(frmJQVWFFDFTest, DeleteRefusesTheDefaultAndTheOnlySetup) {
    frmJQVWFFDF& w = Open();
    Ui().AnswerEnter();
    w.cmdDELETE->click();
    EXPECT_TRUE(Ui().WasShown("FILEM002"));
    EXPECT_EQ(ListNames(w).size(), 2u);

    Choose(w, "ZETA");
    // ZETA is not the default, so Delete asks first: N keeps the setup, and Y removes it and shows
    // ALPHA.
    Ui().Answer('N');
    w.cmdDELETE->click();
    EXPECT_EQ(ListNames(w).size(), 2u);
    Ui().Answer('Y');
    w.cmdDELETE->click();
    EXPECT_EQ(ListNames(w), (std::vector<std::string>{"ALPHA"}));
    EXPECT_EQ(FromQString(w.FAMSetup->currentText()), "ALPHA");

    // The only setup is refused even when it is not the default.
    Ui().Clear();
    // With 0 no setup is the default, so the refusal below has to come from the check for the only
    // setup.
    state().Setups.LoadedFdfHeader.DefaultSetup = 0;
    Ui().AnswerEnter();
    w.cmdDELETE->click();
    EXPECT_TRUE(Ui().WasShown("Cannot Delete the Only Setup..."));
    EXPECT_EQ(ListNames(w).size(), 1u);
}

TEST_F(frmJQVWFFDFTest, BrowseOffersToCreateAMissingFolderLevelByLevel) {
    frmJQVWFFDF& w = Open();
    InstallLocateDialog([](std::string_view, std::string_view) { state().LastStatus = 0; });
    // Neither level exists. A single Y must create NEW and then DEEP, and N must create nothing.
    w.txtPATH[1]->setText("NEW\\DEEP");
    Ui().Answer('N');
    w.cmdBROWSE[1]->click();
    EXPECT_FALSE(std::filesystem::exists(Folder() / "NEW"));
    // 27 is the code of Esc: after the N the answer key reads as if Esc had been pressed.
    EXPECT_EQ(state().AnswerKey, 27);

    Ui().Answer('Y');
    w.cmdBROWSE[1]->click();
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "NEW" / "DEEP"));
    EXPECT_EQ(Text(w.txtPATH[1]), "NEW\\DEEP");
    // Looking for the folder must leave the current directory as it was, since relative paths such
    // as this one are resolved against it.
    EXPECT_EQ(std::filesystem::current_path(), Folder());
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWFFDFTest, BrowseOnAnUnmappedDriveShowsTheDriveMessageOnly) {
    frmJQVWFFDF& w = Open();
    UnmapDrive('Q');
    w.txtPATH[0]->setText("Q:\\FAMILY");
    Ui().AnswerEnter();
    w.cmdBROWSE[0]->click();
    EXPECT_TRUE(Ui().WasShown("Drive Q Not Found..."));
    // Exactly one message: with the drive missing, no offer to create the folder may follow.
    EXPECT_EQ(Ui().Shown().size(), 1u);
    EXPECT_EQ(Text(w.txtPATH[0]), "Q:\\FAMILY");
}

TEST_F(frmJQVWFFDFTest, ResetClearsTheChangedBitsAndCounters) {
    Build({.Persons = {{.Surname = "ONE"}, {.Surname = "TWO"}}});
    // Person 1 changed in both ways with interest bits and its own surname; person 2 unchanged.
    Patch("NAM", 100 + 34, std::string(1, static_cast<char>(0xE3)));
    // Person n's record starts at byte n * 100, and its flag byte is 34 further on: 134 and 234.
    Patch("NAM", 200 + 34, std::string(1, static_cast<char>(0x81)));
    // Two change counters in the file's header, given different values so that they cannot be
    // confused. The first is the one shown in box 12.
    PatchInt16("NAM", 19, 5);
    PatchInt16("NAM", 21, 9);
    frmJQVWFFDF& w = Open();
    w.cmdSTATS->click();
    EXPECT_EQ(Text(w.txtSTAT[2]), "2");
    EXPECT_EQ(Text(w.txtSTAT[12]), "5");
    Ui().Answer('Y');
    w.cmdRESET->click();
    // 0xE3 becomes 0x83: the bits 0x40 and 0x20 are cleared, and 0x80, 0x02 and 0x01 stay. Person
    // 2 has neither of the cleared bits and keeps 0x81.
    EXPECT_EQ(static_cast<unsigned char>(Dataset("NAM")[134]), 0x83);
    EXPECT_EQ(static_cast<unsigned char>(Dataset("NAM")[234]), 0x81);
    EXPECT_EQ(Int16At("NAM", 19), 0);
    EXPECT_EQ(Int16At("NAM", 21), 0);
    // The reset also stamps its date: the year here, and the month times 100 plus the day at byte
    // 17, so 615 is 15 June.
    EXPECT_EQ(Int16At("NAM", 15), 2026);
    EXPECT_EQ(Int16At("NAM", 17), 615);
    EXPECT_EQ(Text(w.txtSTAT[12]), "0");
    EXPECT_EQ(Text(w.txtSTAT[11]).substr(0, 2), "15");
}

TEST_F(frmJQVWFFDFTest, InitializeRefusesDatasetsThatAreNotFourFiles) {
    frmJQVWFFDF& w = Open();
    // Repeats the name in the first box, so the four boxes name only three different files.
    w.txtFILE[1]->setText("TEST.NAM");
    Ui().AnswerEnter();
    Ui().AnswerEnter();  // the statistics find no family file
    w.cmdINIT->click();
    EXPECT_TRUE(Ui().WasShown("FILEM006"));
    // The refusal must come before anything is created.
    EXPECT_FALSE(std::filesystem::exists(Folder() / "TEST.NAM"));
}

TEST_F(frmJQVWFFDFTest, InitializeCreatesAnEmptyFamilyFile) {
    frmJQVWFFDF& w = Open();
    // The answers are queued in the order Initialize asks its two questions.
    Ui().Answer('Y');  // long place names
    Ui().Answer('1');  // short addresses
    w.cmdINIT->click();
    EXPECT_TRUE(std::filesystem::exists(Folder() / "TEST.NAM"));
    EXPECT_TRUE(Ui().AllAnswersUsed());
    // Initialize ends by opening the statistics, which read the new file and find no persons.
    EXPECT_TRUE(w.frameSTATS->isVisible());
    EXPECT_EQ(Text(w.txtSTAT[2]), "0");
}

TEST_F(frmJQVWFFDFTest, SaveWritesTheSetupsSortedWithTheDefaultsPositionAndKeepsTheCurrent) {
    frmJQVWFFDF& w = Open();
    // ZETA is made current but not default, so the checks below can tell the current setup from
    // the default one.
    Choose(w, "ZETA");
    w.FAMDesc->setText("Zeta Changed");
    Ui().Answer('Y');  // replace the existing file
    w.cmdSAVE->click();
    const std::string bytes = ReadFile("JQVFILES.FDF");
    // A fixed part of 308 bytes and 198 for each setup: 704 in all.
    ASSERT_EQ(bytes.size(), 308u + 198u * 2u);
    EXPECT_EQ(bytes.substr(0, 3), "FDF");
    // The default was second in the file as SetUp wrote it. Sorting moves ALPHA to the front, so
    // the stored position has to change from 2 to 1.
    EXPECT_EQ(bytes[10], 1);  // ALPHA, the default, is first in name order
    EXPECT_EQ(bytes.substr(308, 8), "ALPHA   ");
    EXPECT_EQ(bytes.substr(308 + 198, 8), "ZETA    ");
    EXPECT_EQ(bytes.substr(308 + 198 + 8, 12), "Zeta Changed");
    // The file names start 150 bytes into a setup, and four of 12 characters end it: 150 + 48 =
    // 198.
    EXPECT_EQ(bytes.substr(308 + 150, 12), "TEST.NAM    ");

    FamilyDefinitionContents expected = FamilySetupsForSaving();
    EXPECT_EQ(bytes, BuildFamilyDefinitionFile(expected));
    // Sorting changes the setups' positions, so the current one has to be found again afterwards
    // and not kept by its old number.
    EXPECT_EQ(RTrim(state().Setups.CurrentSetup.Name), "ZETA");
    EXPECT_EQ(FromQString(w.FAMSetup->currentText()), "ZETA");
    EXPECT_FALSE(w.chkDefault->isChecked());
    EXPECT_FALSE(std::filesystem::exists(Folder() / "JQVFILES.FD$"));
}

TEST_F(frmJQVWFFDFTest, SaveAnsweredNoLeavesTheFile) {
    const std::string before = ReadFile("JQVFILES.FDF");
    frmJQVWFFDF& w = Open();
    // An unsaved change, so that a file written in spite of the N would differ from the bytes read
    // before.
    w.FAMDesc->setText("Other");
    Ui().Answer('N');
    w.cmdSAVE->click();
    EXPECT_EQ(ReadFile("JQVFILES.FDF"), before);
}

TEST_F(frmJQVWFFDFTest, LoadReplacesTheSetupsFromTheFile) {
    frmJQVWFFDF& w = Open();
    Ui().AnswerGetData({"NEWONE"});
    w.cmdADD->click();
    ASSERT_EQ(ListNames(w).size(), 3u);
    // The added setup exists only in memory until Save. Load drops it and goes back to the default
    // setup.
    w.cmdLOAD->click();
    EXPECT_EQ(ListNames(w), (std::vector<std::string>{"ALPHA", "ZETA"}));
    EXPECT_EQ(FromQString(w.FAMSetup->currentText()), "ALPHA");
    EXPECT_TRUE(w.chkDefault->isChecked());
}

TEST_F(frmJQVWFFDFTest, CancelKeepsTheShownFieldsOutReturnStoresThem) {
    {
        frmJQVWFFDF& w = Open();
        // The text is changed in the box only; the shared state takes it over when the window is
        // left with Return.
        w.FAMDesc->setText("Typed Then Cancelled");
        w.cmdCANCEL->click();
    }
    // Destroys the cancelled window, so that the second Open starts from the stored setup and not
    // from the typed text.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FormIsOpen(forms::FFDF));
    EXPECT_EQ(RTrim(state().Setups.CurrentSetup.Description), "Alpha Family");
    frmJQVWFFDF& w = Open();
    w.FAMDesc->setText("Typed Then Returned");
    w.cmdRETURN->click();
    EXPECT_EQ(RTrim(state().Setups.CurrentSetup.Description), "Typed Then Returned");
}

}  // namespace
}  // namespace jqv
