// A checkout's run-time folder lies far deeper than a setup's folder fields hold: from one more
// than 120 characters deep, a new user creates the family file with the family folder chosen by
// Browse, imports a GEDCOM file chosen through the path/file dialog, and prints a list into a
// file chosen by Browse, every folder stored relative to the run-time folder.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MainWindowFixture.h"
#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "entry/forms/PathFileDialogSteps.h"
#include "entry/forms/frmJQVWFile.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "reportkit/ProgramDialogSetup.h"
#include "reportkit/forms/UtilityWindow.h"
#include "reportkit/forms/frmJQVWUPgm.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"
#include "utilities/forms/frmJQVWFFDF.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;
using testing::OpenFolder;

constexpr int kProcess = 2;

constexpr const char* kGedcom =
    "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR ASCII\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Mary /Brown/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n";

class DeepRuntimeFolderTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        runtime_ = EnterDeepRuntimeFolder();
        fs::create_directories(runtime_ / "gedcom");
        fs::create_directories(runtime_ / "reports");
        std::ofstream(runtime_ / "gedcom" / "SMALL.GED", std::ios::binary) << kGedcom;
        // Every choice of a file or folder goes through the dialog, as on the desktop.
        InstallLocateDialog(&frmJQVWFile::LOCATE);
    }
    void TearDown() override {
        InstallLocateDialog({});
        frmJQVWUPgm::UnloadWindow();
        MainWindowTest::TearDown();
    }

    // OK; a choice refused leaves the dialog up, and Cancel then ends it.
    static void Ok(frmJQVWFile& dialog) {
        QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
        if (!dialog.isVisible()) return;
        ADD_FAILURE() << "the choice was refused";
        QTest::mouseClick(dialog.cmdButton[1], Qt::LeftButton);
    }
    static std::string ReadHostFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // Utilities > GEDCOM > Import: the file is chosen in a folder of the run-time folder.
    void ImportSmallGedcom() {
        main_->MenuClick("mnuJQVWMainU42", 10);
        frmJQVWUPgm* gedcom = frmJQVWUPgm::Loaded();
        ASSERT_NE(gedcom, nullptr);
        testing::WhenModalIsUp<frmJQVWFile>([](frmJQVWFile& dialog) {
            OpenFolder(dialog, "gedcom");
            dialog.txtFileName->setText("SMALL.GED");
            Ok(dialog);
        });
        Ui().Answer('1');    // the tags
        Ui().Answer('Y');    // import it
        Ui().AnswerEnter();  // long places into notes: as offered
        Ui().AnswerEnter();  // the end of the import
        gedcom->CMDButton[kProcess]->click();
        EXPECT_TRUE(Ui().AllAnswersUsed());
        EXPECT_EQ(Names(), "2");
        const SetupFolder& transfer = state().Setups.CurrentSetup.Folders[kTransferFolder];
        EXPECT_EQ(RTrim(transfer.Path), "gedcom") << "relative to the run-time folder";
        frmJQVWUPgm::UnloadWindow();
    }
    // File > Family File Setup > Initialize with no long place names and short addresses; the
    // setup window stays open.
    frmJQVWFFDF* Initialize() {
        main_->MenuClick("mnuJQVWMainF", 30);
        frmJQVWFFDF* setup = SingleWindow<frmJQVWFFDF>::Loaded();
        if (setup == nullptr) return nullptr;
        Ui().Answer('N');  // long place names
        Ui().Answer('1');  // short addresses
        setup->cmdINIT->click();
        return setup;
    }
    QString Names() const { return main_->MFCount[0]->text(); }

    fs::path runtime_;
};

TEST_F(DeepRuntimeFolderTest, FirstStepsAGedcomImportAndAReportFileByBrowse) {
    ASSERT_GT(DosCurrentDirectory().size(), 120u);
    Ui().Answer('N');  // no help getting started
    ASSERT_TRUE(StartMainWindow());

    // File > Family File Setup: Browse takes the family folder, the box shows it as stored.
    main_->MenuClick("mnuJQVWMainF", 30);
    frmJQVWFFDF* setup = SingleWindow<frmJQVWFFDF>::Loaded();
    ASSERT_NE(setup, nullptr);
    QString shot;
    testing::WhenModalIsUp<frmJQVWFile>([&shot](frmJQVWFile& dialog) {
        shot = testing::SaveScreenshot(dialog, "frmJQVWFile_DeepRunTimeFolder");
        Ok(dialog);
    });
    setup->cmdBROWSE[0]->click();
    EXPECT_EQ(setup->txtPATH[0]->text(), "FAMILY\\");
    EXPECT_FALSE(shot.isEmpty());
    testing::SaveScreenshot(*setup, "frmJQVWFFDF_DeepRunTimeFolder");
    Ui().Answer('N');  // long place names
    Ui().Answer('1');  // short addresses
    setup->cmdINIT->click();
    setup->cmdRETURN->click();
    EXPECT_EQ(Names(), "0");
    EXPECT_TRUE(fs::exists(runtime_ / "FAMILY" / "FAMILY.NAM"));
    EXPECT_TRUE(Ui().AllAnswersUsed());

    ImportSmallGedcom();

    // Reports/Charts > Lists, File, Browse into the reports folder, Print.
    main_->MenuClick("mnuJQVWMainR", 30);
    QWidget* dialog = VisibleWindow("frmJQVWRPgm");
    ASSERT_NE(dialog, nullptr);
    auto* destination = dialog->findChild<QComboBox*>("PRTDest");
    ASSERT_NE(destination, nullptr);
    destination->setCurrentIndex(kFileEntry);
    emit destination->activated(kFileEntry);
    testing::WhenModalIsUp<frmJQVWFile>([](frmJQVWFile& locate) {
        OpenFolder(locate, "reports");
        locate.txtFileName->setText("NAMES.TXT");
        Ok(locate);
    });
    dialog->findChild<QPushButton*>("cmdRFBrowse")->click();
    Ui().AnswerEnter();  // the list's form
    Ui().Answer('2');    // in id order
    dialog->findChild<QPushButton*>("cmdPrint")->click();
    const std::string printed = ReadHostFile(runtime_ / "reports" / "NAMES.TXT");
    EXPECT_NE(printed.find("SMITH"), std::string::npos) << printed;
    EXPECT_NE(printed.find("BROWN"), std::string::npos);
}

TEST_F(DeepRuntimeFolderTest, WithoutABrowserTheGettingStartedMessageNamesThePageWhole) {
    Ui().FailOpenDocument();
    Ui().Answer('Y');    // help getting started
    Ui().AnswerEnter();  // where the page is
    ASSERT_TRUE(StartMainWindow());
    const std::string page = (runtime_ / "JQVWIN-Help" / "Startup.html").string();
    ASSERT_GT(page.size(), 120u);
    const std::string told = Ui().ShownText("XXXXM086");
    EXPECT_NE(told.find(page + " in Your Browser"), std::string::npos) << told;
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(DeepRuntimeFolderTest, InitializeAsksWithTheWholePathOfTheFamilyFile) {
    Ui().Answer('N');  // no help getting started
    ASSERT_TRUE(StartMainWindow());
    frmJQVWFFDF* setup = Initialize();
    ASSERT_NE(setup, nullptr);
    const std::string family = (runtime_ / "FAMILY" / "FAMILY.").string();
    for (const char* code : {"XXXXM056", "XXXXM053"}) {
        const std::string asked = Ui().ShownText(code);
        EXPECT_NE(asked.find(family), std::string::npos) << code << ": " << asked;
    }
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

// The list in index order, the first report a new user tries, on a family file that has no
// index yet: the message names the whole path of the index file and says how to make it.
TEST_F(DeepRuntimeFolderTest, AListInIndexOrderWithoutAnIndexSaysHowToMakeIt) {
    Ui().Answer('N');  // no help getting started
    ASSERT_TRUE(StartMainWindow());
    frmJQVWFFDF* setup = Initialize();
    ASSERT_NE(setup, nullptr);
    setup->cmdRETURN->click();
    ImportSmallGedcom();
    main_->MenuClick("mnuJQVWMainR", 30);
    QWidget* dialog = VisibleWindow("frmJQVWRPgm");
    ASSERT_NE(dialog, nullptr);
    Ui().AnswerEnter();  // the list's form
    Ui().Answer('1');    // in index order
    Ui().AnswerEnter();  // no index yet
    dialog->findChild<QPushButton*>("cmdPrint")->click();
    const std::string told = Ui().ShownText("XXXXM087");
    const std::string index = (runtime_ / "FAMILY" / "FAMILY.NDX").string();
    EXPECT_NE(told.find(index), std::string::npos) << told;
    EXPECT_NE(told.find("Utilities > Index File"), std::string::npos) << told;
    EXPECT_NE(told.find("ID Order"), std::string::npos) << told;
    EXPECT_FALSE(Ui().WasShown("XXXXM030")) << "not the bare file error";
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

}  // namespace
}  // namespace jqv
