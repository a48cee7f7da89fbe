/*
 * Drives the modal path-and-file dialog through its real widgets and checks what it leaves in the
 * shared program state. A test queues an action first and then calls LOCATE, or LocateFile in one
 * case. The action runs while the dialog is up, types and clicks in it, and has to end it so that
 * the call can return. Afterwards the test compares the status, the answer key and a labelled
 * snapshot of the stored names and folders. The fixture gives each test a temporary folder tree
 * mapped as drive T and a setup pointing into it.
 */
#include "entry/forms/frmJQVWFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "app/forms/DesktopUserInterface.h"
#include "core/FamilySetupState.h"
#include "core/LocateFile.h"
#include "core/OpenFormFlags.h"
#include "core/SharedState.h"
#include "entry/forms/PathFileDialogSteps.h"
#include "platform/DosPath.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "support/WhenModalIsUp.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;
using testing::OpenFolder;

// Every name and folder the dialog can store, by a short label.
std::map<std::string, std::string> Stores() {
    // Taking the values as one labelled map lets a test compare everything at once: a store that
    // changed without being expected shows up just as a missing change does.
    const SharedState& s = state();
    std::map<std::string, std::string> stores;
    for (int slot = 4; slot <= 12; ++slot)
        stores["slot " + std::to_string(slot)] = s.Setups.FileNameTable[slot];
    stores["report name"] = s.ReportOutput.OutputFileName;
    stores["FdfName"] = s.Configuration.FdfName;
    stores["PdfName"] = s.Configuration.PdfName;
    stores["FamilyFilePath"] = s.Setups.FamilyFilePath;
    stores["WorkFilePath"] = s.Setups.WorkFilePath;
    stores["TransferFilePath"] = s.Setups.TransferFilePath;
    stores["ReportFilePath"] = s.Setups.ReportFilePath;
    const char* folders[] = {"family folder", "work folder", "transfer folder", "report folder"};
    for (int i = 0; i < 4; ++i) {
        const SetupFolder& f = s.Setups.CurrentSetup.Folders[i];
        // The drive letter is put in front of the path, so one string covers both parts of a
        // folder. A folder on T with the path "\WORK\" reads as "T\WORK\" followed by its padding.
        stores[folders[i]] = std::string(1, f.Drive) + f.Path;
    }
    return stores;
}

// Holds the folder tree, the drive mapping and the starting setup that the tests share, plus the
// two helpers for acting on the open dialog.
class frmJQVWFileTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        // The base set-up has to come first, because Folder() is used on the next line to place
        // the tree.
        TestEnvironment::SetUp();
        root_ = Folder() / "drive";
        // create_directories also makes missing parents, so "Other/Sub" yields Other as well. The
        // 26-letter folder is there to be too long: "\Other\" plus 26 letters plus a backslash
        // makes 34 characters, over the 25 a setup folder holds.
        for (const char* folder : {"FAMILY", "WORK", "XFER", "RPT", "START", "Other/Sub",
                                   "Other/ABCDEFGHIJKLMNOPQRSTUVWXYZ"})
            fs::create_directories(root_ / folder);
        // Three files with mixed case and different extensions let the file list test tell
        // filtering by pattern from showing everything, and show that matching ignores case.
        for (const char* file : {"FAMILY/smith.ndx", "FAMILY/SMITH.NAM", "FAMILY/readme.txt"})
            std::ofstream(root_ / file) << "x";
        // The mapping is made once per test. It has to outlast ResetState, since the table test
        // resets the state for each kind and goes on using drive T.
        MapDrive('T', root_);
        ArrangeSetup();
    }
    void TearDown() override {
        // The mapping points into this test's own folder, so it is dropped before the base class
        // tears down.
        ResetDriveMap();
        TestEnvironment::TearDown();
    }

    // The current setup's folders and names on drive T.
    static void ArrangeSetup() {
        // Folders are kept in two forms that must agree: the path globals hold the full path with
        // its drive, while the setup keeps the drive letter apart from a path padded to 25
        // characters. Changing one here means changing the other.
        SharedState& s = state();
        s.StartupDirectory = "T:\\START\\";
        s.Setups.FamilyFilePath = "T:\\FAMILY\\";
        s.Setups.WorkFilePath = "T:\\WORK\\";
        s.Setups.TransferFilePath = "T:\\XFER\\";
        s.Setups.ReportFilePath = "T:\\RPT\\";
        const char* folders[] = {"\\FAMILY\\", "\\WORK\\", "\\XFER\\", "\\RPT\\"};
        for (int i = 0; i < 4; ++i)
            s.Setups.CurrentSetup.Folders[i] = SetupFolder{'T', Fit(folders[i], 25)};
        // Slots 4 to 12 each get a different name, so a value stored in the wrong slot cannot
        // match by accident. Names are padded to the 12 characters a slot holds.
        const std::map<int, std::string> slotNames = {
            {4, "SMITH.NDX"},    {5, "ANCESTOR.WRK"}, {6, "DESCEND.WRK"},
            {7, "RELATIVE.WRK"}, {8, "NODES.WRK"},    {9, "SMITH.REF"},
            {10, "SMITH.SEL"},   {11, "SMITH.GED"},   {12, "SMITH.CSV"}};
        for (const auto& [slot, name] : slotNames)
            s.Setups.FileNameTable[slot] = Fit(name, 12);
        // The report name is 14 characters wide, not 12. Its extension is .RPT on purpose: the
        // REPORT kind is expected to offer OLD.TXT, which shows that the kind's own extension
        // replaces the stored one.
        s.ReportOutput.OutputFileName = Fit("OLD.RPT", 14);
        // With this value the RELWORK case expects the name of slot 6, DESCEND.WRK, to be offered.
        s.MainWindow.RelationshipKind = 2;
    }

    // Must be called before LOCATE, which does not return until the dialog is gone. The action has
    // to finish the dialog on every way through, or the test hangs in LOCATE.
    static void WhenTheDialogIsUp(std::function<void(frmJQVWFile&)> action) {
        testing::WhenModalIsUp<frmJQVWFile>(std::move(action));
    }

    // Types a name into the file-name box as a person would: the box selects its text when it
    // gets the focus, so the typing replaces it.
    static void TypeName(frmJQVWFile& dialog, const char* keys) {
        // Focus is given first and its events are processed, so that a selection made on focus
        // cannot arrive in the middle of the typing. The explicit selectAll then makes the keys
        // replace the old name whether or not the focus event came.
        dialog.txtFileName->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        dialog.txtFileName->selectAll();
        QTest::keyClicks(dialog.txtFileName, keys);
    }

    // The host folder that stands for the root of drive T. Tests add files below it by host path
    // and expect them back under T:\.
    fs::path root_;
};

// One row of the table: how LOCATE is called, what the dialog must show on opening, what the user
// does, and what must have changed after OK.
struct LocateCase {
    const char* kind;
    const char* mode;
    const char* caption;
    const char* offered;      // the name offered in the file-name box
    const char* folder;       // the folder the dialog opens on
    const char* openFolders;  // folders opened by double clicks, "|" between them ("" none)
    const char* typed;        // typed into the name box (nullptr: nothing)
    const char* path;         // [FILENAME] after OK
    // Holds just the differences from the starting setup. Labels left out are expected to keep
    // their old value, so an empty map means that OK stores nothing.
    std::map<std::string, std::string> stored;  // what changed, by Stores() label
};

std::vector<LocateCase> LocateCases() {
    // The drive letter followed by the padded path, in the form Stores() builds: "T", the 7
    // characters of "\Other\" and 18 blanks, 26 characters in all.
    const std::string otherFolder = std::string("T") + Fit("\\Other\\", 25);
    // The rows differ in what they store. Work, report and transfer kinds keep the folder as
    // chosen, with a closing backslash, in both the setup and the path global. The kinds ending in
    // FPATH change just the global, in upper case and without the backslash, as in "T:\OTHER". The
    // FILE rows change no folder, and RELWORK and RPTREF store nothing, although the full choice
    // still arrives in FILENAME.
    return {
        {"REPORT",
         "FULL",
         "Report File",
         "OLD.TXT",
         "T:\\RPT",
         "T:\\|Other",
         "myreport",
         "T:\\Other\\MYREPORT.TXT",
         {{"report name", Fit("MYREPORT.TXT", 14)},
          {"report folder", otherFolder},
          {"ReportFilePath", "T:\\Other\\"}}},
        {"ANCESTOR",
         "FULL",
         "Ancestor Work File",
         "ANCESTOR.WRK",
         "T:\\WORK",
         "T:\\|Other",
         nullptr,
         "T:\\Other\\ANCESTOR.WRK",
         {{"slot 5", Fit("ANCESTOR.WRK", 12)},
          {"work folder", otherFolder},
          {"WorkFilePath", "T:\\Other\\"}}},
        {"DESCENDANT",
         "FILE",
         "Descendant Work File",
         "DESCEND.WRK",
         "T:\\WORK",
         "",
         "kin",
         "T:\\WORK\\KIN.WRK",
         {{"slot 6", Fit("KIN.WRK", 12)}}},
        {"RELATIVE",
         "PATH",
         "Relative Work File",
         "RELATIVE.WRK",
         "T:\\WORK",
         "T:\\|Other",
         nullptr,
         "T:\\Other",
         {{"work folder", otherFolder}, {"WorkFilePath", "T:\\Other\\"}}},
        {"SELECT",
         "FULL",
         "Select Work File",
         "SMITH.SEL",
         "T:\\WORK",
         "",
         "best",
         "T:\\WORK\\BEST.SEL",
         {{"slot 10", Fit("BEST.SEL", 12)}}},
        {"NODEWORK",
         "FILE",
         "Node Work File",
         "NODES.WRK",
         "T:\\WORK",
         "",
         "tree",
         "T:\\WORK\\TREE.WRK",
         {{"slot 8", Fit("TREE.WRK", 12)}}},
        {"RELWORK",
         "FULL",
         "Relationship Work File",
         "DESCEND.WRK",
         "T:\\WORK",
         "T:\\|Other",
         nullptr,
         "T:\\Other\\DESCEND.WRK",
         {}},
        {"GEDCOM",
         "FULL",
         "GEDCOM File",
         "SMITH.GED",
         "T:\\XFER",
         "T:\\|Other",
         "out",
         "T:\\Other\\OUT.GED",
         {{"slot 11", Fit("OUT.GED", 12)},
          {"transfer folder", otherFolder},
          {"TransferFilePath", "T:\\Other\\"}}},
        {"MAILMERG",
         "FILE",
         "MailMerge File",
         "SMITH.CSV",
         "T:\\XFER",
         "",
         "letters",
         "T:\\XFER\\LETTERS.CSV",
         {{"slot 12", Fit("LETTERS.CSV", 12)}}},
        {"FDF",
         "FILE",
         "Family Definition File",
         "JQVFILES.FDF",
         "T:\\START",
         "",
         "myfam",
         "T:\\START\\MYFAM.FDF",
         {{"FdfName", "MYFAM   "}}},
        {"PDF",
         "FULL",
         "Printer Definition File",
         "JQVPRINT.PDF",
         "T:\\START",
         "T:\\|Other",
         "laser",
         "T:\\Other\\LASER.PDF",
         {{"PdfName", "LASER   "}}},
        {"INDEX",
         "FILE",
         "Index File",
         "SMITH.NDX",
         "T:\\FAMILY",
         "",
         "kin",
         "T:\\FAMILY\\KIN.NDX",
         {{"slot 4", Fit("KIN.NDX", 12)}}},
        {"RPTREF",
         "FULL",
         "Report Reference File",
         "SMITH.REF",
         "T:\\WORK",
         "",
         nullptr,
         "T:\\WORK\\SMITH.REF",
         {}},
        {"FAMFPATH",
         "PATH",
         "Family File Path",
         ".NAM",
         "T:\\FAMILY",
         "T:\\|Other|Sub",
         nullptr,
         "T:\\Other\\Sub",
         {{"FamilyFilePath", "T:\\OTHER\\SUB"}}},
        {"WRKFPATH",
         "PATH",
         "Work File Path",
         ".WRK",
         "T:\\WORK",
         "T:\\|Other",
         nullptr,
         "T:\\Other",
         {{"WorkFilePath", "T:\\OTHER"}}},
        {"TRNFPATH",
         "FULL",
         "Transfer File Path",
         ".GED",
         "T:\\XFER",
         "T:\\|Other",
         nullptr,
         "T:\\Other\\.GED",
         {{"TransferFilePath", "T:\\OTHER"}}},
        {"RPTFPATH",
         "PATH",
         "Report File Path",
         ".TXT",
         "T:\\RPT",
         "",
         nullptr,
         "T:\\RPT",
         {{"ReportFilePath", "T:\\RPT"}}},
    };
}

// Runs each row through the dialog: checks the opening view, makes the choice, presses OK and
// compares the whole snapshot with the starting one overlaid by the row's changes.
TEST_F(frmJQVWFileTest, OkStoresTheChoiceWhereTheKindKeepsIt) {
    for (const LocateCase& c : LocateCases()) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.mode);
        // Every kind starts from the same setup.
        ResetState();
        // ResetState clears what the fixture arranged, so the setup is put back before the
        // snapshot is taken.
        ArrangeSetup();
        // Starts from the full snapshot and then overwrites the labels the row names, so the later
        // comparison also catches stores that should have stayed as they were.
        std::map<std::string, std::string> expected = Stores();
        for (const auto& [label, value] : c.stored)
            expected[label] = value;

        WhenTheDialogIsUp([&c](frmJQVWFile& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "JQVWFILE - Identify Path/File");
            EXPECT_EQ(dialog.txtTypeFile->text().toStdString(), c.caption);
            EXPECT_EQ(dialog.txtFileName->text().toStdString(), c.offered);
            EXPECT_EQ(dialog.dirPATH->Path(), c.folder);
            EXPECT_EQ(dialog.Drive(), 'T');
            EXPECT_TRUE(FormIsOpen(forms::File));
            const std::string mode = c.mode;
            // The mode decides which half of the dialog can be used: FILE locks the drive and
            // folder lists, PATH locks the file list and the name box, and FULL leaves both open.
            EXPECT_EQ(dialog.drvDRIVE->isEnabled(), mode != "FILE");
            EXPECT_EQ(dialog.dirPATH->isEnabled(), mode != "FILE");
            EXPECT_EQ(dialog.filFILE->isEnabled(), mode != "PATH");
            EXPECT_EQ(dialog.txtFileName->isEnabled(), mode != "PATH");
            // Empty parts are skipped, so "" opens nothing. "T:\|Other" goes up to the root first
            // and then down, because Other lies beside the starting folder and not below it.
            for (const QString& folder : QString(c.openFolders).split('|', Qt::SkipEmptyParts))
                OpenFolder(dialog, folder);
            if (c.typed) TypeName(dialog, c.typed);
            // Button 0 is OK; button 1, used in the refusal test, cancels.
            QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
        });
        frmJQVWFile::LOCATE(c.kind, c.mode);

        // OK is reported as -1 and a cancelled dialog as 0, so callers can tell the two apart
        // without looking at the names.
        EXPECT_EQ(state().LastStatus, -1);
        EXPECT_EQ(state().AnswerKey, 0);
        // The answer text is one NUL character, not an empty string, so the comparison needs a
        // string built with an explicit length.
        EXPECT_EQ(state().AnswerText, std::string(1, '\0'));
        EXPECT_EQ(state().MessageVars.FILENAME, c.path);
        EXPECT_EQ(Stores(), expected);
        EXPECT_FALSE(FormIsOpen(forms::File));
    }
}

// Changes both the folder and the name before leaving, so there is something that could be stored
// by mistake, then leaves once by Escape and once by the close box.
TEST_F(frmJQVWFileTest, CancelAndTheCloseBoxStoreNothing) {
    // Taken once for both rounds: neither may change the stores, so the second round starts from
    // the same values as the first.
    const std::map<std::string, std::string> before = Stores();
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        WhenTheDialogIsUp([closeBox](frmJQVWFile& dialog) {
            OpenFolder(dialog, "T:\\");
            OpenFolder(dialog, "Other");
            TypeName(dialog, "changed");
            if (closeBox) {
                dialog.close();
            } else {
                QTest::keyClick(dialog.txtFileName, Qt::Key_Escape);
            }
        });
        frmJQVWFile::LOCATE("ANCESTOR", "FULL");
        EXPECT_EQ(state().LastStatus, 0);
        // The close box must report the same as the Escape key: key code 27 and the one-character
        // text holding it.
        EXPECT_EQ(state().AnswerKey, 27);
        EXPECT_EQ(state().AnswerText, std::string(1, '\x1b'));
        EXPECT_EQ(Stores(), before);
        EXPECT_FALSE(FormIsOpen(forms::File));
    }
}

// For each refused choice OK must show the given message, leave the dialog open and store nothing.
TEST_F(frmJQVWFileTest, ANameOrFolderThatDoesNotFitIsRefusedAndTheDialogStays) {
    struct Refusal {
        const char* kind;
        const char* mode;
        const char* openFolders;
        const char* typed;
        const char* message;
    } refusals[] = {
        {"INDEX", "FULL", "", "abcdefghij", "XXXXM093"},    // ABCDEFGHIJ.NDX: 14 > 12
        {"REPORT", "FULL", "", "abcdefghijk", "XXXXM093"},  // 15 > 14
        {"FDF", "FILE", "", "longfamilyname", "XXXXM093"},  // 14 > 8 before the dot
        // Outside the run-time folder and 25 characters from the root: "\OTHER\ABC...Z\".
        {"SELECT", "FULL", "T:\\|Other|ABCDEFGHIJKLMNOPQRSTUVWXYZ", nullptr, "XXXXM095"},
        {"INDEX", "FILE", "", "..\\kin", "XXXXM094"},  // leaves the family folder
        {"GEDCOM", "FILE", "", "..", "XXXXM094"},
    };
    const std::map<std::string, std::string> before = Stores();
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.kind) + " " + (r.typed ? r.typed : r.openFolders));
        Ui().Clear();
        // The answer is set before LOCATE runs, because the message comes up during the OK click
        // inside the action.
        Ui().AnswerEnter();
        bool stayed = false;
        WhenTheDialogIsUp([&r, &stayed](frmJQVWFile& dialog) {
            for (const QString& folder : QString(r.openFolders).split('|', Qt::SkipEmptyParts))
                OpenFolder(dialog, folder);
            if (r.typed) TypeName(dialog, r.typed);
            QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
            // Read straight after the OK click, while the dialog can still be looked at. The
            // Cancel click that follows ends it in any case, so checking after LOCATE would prove
            // nothing.
            stayed = dialog.isVisible() && FormIsOpen(forms::File);
            QTest::mouseClick(dialog.cmdButton[1], Qt::LeftButton);
        });
        frmJQVWFile::LOCATE(r.kind, r.mode);
        EXPECT_TRUE(Ui().WasShown(r.message));
        EXPECT_TRUE(stayed);
        // The 0 comes from the Cancel click. Had OK been accepted, the status would be -1.
        EXPECT_EQ(state().LastStatus, 0);
        EXPECT_EQ(Stores(), before);
    }

    // A name of exactly 12 characters fits.
    WhenTheDialogIsUp([](frmJQVWFile& dialog) {
        TypeName(dialog, "abcdefgh");
        QTest::keyClick(dialog.txtFileName, Qt::Key_Return);
    });
    frmJQVWFile::LOCATE("INDEX", "FILE");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(state().Setups.FileNameTable[4], "ABCDEFGH.NDX");
}

// A checkout's run-time folder lies far deeper than a setup's 25 characters: every kind that stores
// a folder takes one inside it, stored relative to it.
TEST_F(frmJQVWFileTest, EveryKindTakesAFolderInsideARunTimeFolderOfAnyDepth) {
    // The nested names make the path long whatever the temporary folder is called. The length
    // check below stops the test if it is not well over 25, as the cases would then prove nothing.
    const fs::path runtime = Folder() / "home-of-a-user-with-a-long-name" / "src" /
                             "a-project-with-a-long-name" / "build" / "runtime";
    for (const char* folder : {"FAMILY", "WORK", "XFER", "RPT"})
        fs::create_directories(runtime / folder);
    fs::current_path(runtime);
    // Read after the change of folder, since it gives the process's current folder in DOS form. It
    // has no closing backslash, so the lines below add one where a stored path needs it.
    const std::string here = DosCurrentDirectory();
    ASSERT_GT(here.size(), 80u);
    SharedState& s = state();
    s.StartupDirectory = here + "\\";
    // These names, the global pointers below and the setup's folders are all indexed alike, by the
    // folder constants such as kWorkFolder. The order family, work, transfer, report has to be the
    // same in each.
    const char* names[] = {"FAMILY", "WORK", "XFER", "RPT"};
    std::string* globals[] = {&s.Setups.FamilyFilePath, &s.Setups.WorkFilePath,
                              &s.Setups.TransferFilePath, &s.Setups.ReportFilePath};
    for (int i = 0; i < 4; ++i) {
        // A blank drive goes with a path relative to the run-time folder: the setup holds " " and
        // "WORK" padded to 25, while the global holds the full path. This is also the form the
        // cases expect back.
        s.Setups.CurrentSetup.Folders[i] = SetupFolder{' ', Fit(names[i], 25)};
        *globals[i] = here + "\\" + names[i] + "\\";
    }
    struct Case {
        const char* kind;
        const char* mode;
        int folder;  // the setup folder it stores, -1 none
        int path;    // the path global a path kind gives the setup window, -1 none
    } cases[] = {
        {"REPORT", "FULL", kReportFolder, -1},
        {"ANCESTOR", "FULL", kWorkFolder, -1},
        {"DESCENDANT", "FULL", kWorkFolder, -1},
        {"RELATIVE", "FULL", kWorkFolder, -1},
        {"SELECT", "FULL", kWorkFolder, -1},
        {"NODEWORK", "FULL", kWorkFolder, -1},
        {"GEDCOM", "FULL", kTransferFolder, -1},
        {"MAILMERG", "FULL", kTransferFolder, -1},
        {"GEDCOM", "FILE", kTransferFolder, -1},
        {"RELWORK", "FILE", -1, -1},
        {"FDF", "FILE", -1, -1},
        {"PDF", "FILE", -1, -1},
        {"INDEX", "FILE", -1, -1},
        {"RPTREF", "FULL", -1, -1},
        {"FAMFPATH", "PATH", -1, kFamilyFolder},
        {"WRKFPATH", "PATH", -1, kWorkFolder},
        {"TRNFPATH", "PATH", -1, kTransferFolder},
        {"RPTFPATH", "PATH", -1, kReportFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.mode);
        Ui().Clear();
        // OK is pressed without touching anything, so the folder the dialog opened on is what gets
        // stored. A kind that measured the full path against 25 characters would refuse it here.
        WhenTheDialogIsUp(
            [](frmJQVWFile& dialog) { QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton); });
        frmJQVWFile::LOCATE(c.kind, c.mode);
        EXPECT_EQ(state().LastStatus, -1);
        // The streamed text is evaluated just when the check fails, which means a message was
        // shown, so front() is not called on an empty list.
        EXPECT_TRUE(Ui().Shown().empty()) << Ui().Shown().front().text;
        if (c.folder >= 0) {
            const SetupFolder& stored = s.Setups.CurrentSetup.Folders[c.folder];
            EXPECT_EQ(stored.Drive, ' ');
            EXPECT_EQ(stored.Path, Fit(names[c.folder], 25)) << "relative to the run-time folder";
            EXPECT_EQ(*globals[c.folder], here + "\\" + names[c.folder] + "\\");
        }
        // A path kind leaves the bare relative name, such as "WORK", in its global. The full path
        // is put back afterwards so that later calls, like the SELECT one below the loop, start
        // from the arranged setup.
        if (c.path >= 0) {
            EXPECT_EQ(*globals[c.path], names[c.path]) << "as the setup window's box shows it";
            *globals[c.path] = here + "\\" + names[c.path] + "\\";
        }
    }

    // The run-time folder itself is the current folder: stored as no path at all.
    WhenTheDialogIsUp([](frmJQVWFile& dialog) {
        // The dialog opens on WORK, and its parent "runtime" is a line of the folder list, so a
        // single double click chooses the run-time folder itself.
        OpenFolder(dialog, "runtime");
        QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
    });
    frmJQVWFile::LOCATE("SELECT", "FULL");
    EXPECT_EQ(state().LastStatus, -1);
    // An empty relative path is stored as 25 blanks, while the global still gets the full folder
    // with its closing backslash.
    EXPECT_EQ(s.Setups.CurrentSetup.Folders[kWorkFolder].Path, std::string(25, ' '));
    EXPECT_EQ(s.Setups.WorkFilePath, here + "\\");
}

// A double click in the name box switches between the kind's pattern and all files; the test goes
// there and back before choosing from the list.
TEST_F(frmJQVWFileTest, TheFileListShowsTheKindsFilesAndADoubleClickInTheNameShowsAll) {
    WhenTheDialogIsUp([](frmJQVWFile& dialog) {
        // Joins the lines in the order the list shows them, so the comparisons below check the
        // sorting too: "SMITH.NAM" stands between two lower-case names, so order ignores case.
        auto names = [&dialog] {
            QStringList list;
            for (int i = 0; i < dialog.filFILE->count(); ++i)
                list << dialog.filFILE->item(i)->text();
            return list.join(",").toStdString();
        };
        EXPECT_EQ(dialog.filFILE->Pattern(), "*.NDX");
        EXPECT_EQ(names(), "smith.ndx") << "patterns ignore case";
        QTest::mouseDClick(dialog.txtFileName, Qt::LeftButton);
        EXPECT_EQ(dialog.filFILE->Pattern(), "*.*");
        EXPECT_EQ(names(), "readme.txt,SMITH.NAM,smith.ndx");
        QTest::mouseDClick(dialog.txtFileName, Qt::LeftButton);
        EXPECT_EQ(dialog.filFILE->Pattern(), "*.NDX");

        // A click on a file names it; a double click is OK.
        QListWidgetItem* item = dialog.filFILE->item(0);
        QTest::mouseClick(dialog.filFILE->viewport(), Qt::LeftButton, {},
                          dialog.filFILE->visualItemRect(item).center());
        EXPECT_EQ(dialog.txtFileName->text(), "smith.ndx");
        QTest::mouseDClick(dialog.filFILE->viewport(), Qt::LeftButton, {},
                           dialog.filFILE->visualItemRect(item).center());
    });
    frmJQVWFile::LOCATE("INDEX", "FULL");
    EXPECT_EQ(state().LastStatus, -1);
    // A name picked from the list keeps its case, unlike a typed one, which is turned into upper
    // case.
    EXPECT_EQ(state().Setups.FileNameTable[4], Fit("smith.ndx", 12));
}

TEST_F(frmJQVWFileTest, ThePrinterDefinitionKindListsOnlyPrinterDefinitionFiles) {
    // A printed report to PDF ends in .PDF too; only the printer definition file begins with
    // the tag of its header.
    std::ofstream(root_ / "START/JQVPRINT.PDF", std::ios::binary) << "PDF" << std::string(7, '\0');
    std::ofstream(root_ / "START/REPORT.PDF", std::ios::binary) << "%PDF-1.4\n";
    std::ofstream(root_ / "START/EMPTY.PDF", std::ios::binary);
    std::ofstream(root_ / "START/JQVFILES.FDF", std::ios::binary) << "FDF" << std::string(7, '\0');
    std::ofstream(root_ / "START/OTHER.FDF", std::ios::binary) << "text";
    struct Case {
        const char* kind;
        const char* listed;
        const char* all;  // after a double click in the name box: every file
    } cases[] = {
        {"PDF", "JQVPRINT.PDF", "EMPTY.PDF,JQVFILES.FDF,JQVPRINT.PDF,OTHER.FDF,REPORT.PDF"},
        {"FDF", "JQVFILES.FDF", "EMPTY.PDF,JQVFILES.FDF,JQVPRINT.PDF,OTHER.FDF,REPORT.PDF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::string listed;
        std::string all;
        QString shot;
        WhenTheDialogIsUp([&](frmJQVWFile& dialog) {
            auto names = [&dialog] {
                QStringList list;
                for (int i = 0; i < dialog.filFILE->count(); ++i)
                    list << dialog.filFILE->item(i)->text();
                return list.join(",").toStdString();
            };
            // The lists are copied out for checking after LOCATE, because the widgets belong to
            // the dialog. This first copy and the screenshot must come before the double click,
            // which lifts the filter.
            listed = names();
            if (std::string_view(c.kind) == "PDF")
                shot = testing::SaveScreenshot(dialog, "frmJQVWFile_PrinterDefinitions");
            QTest::mouseDClick(dialog.txtFileName, Qt::LeftButton);
            all = names();
            dialog.close();
        });
        frmJQVWFile::LOCATE(c.kind, "FILE");
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(all, c.all);
    }
}

// The box is checked while the name is being edited, before any key that ends the dialog.
TEST_F(frmJQVWFileTest, TheNameKeepsItsExtensionWhileItIsTyped) {
    WhenTheDialogIsUp([](frmJQVWFile& dialog) {
        TypeName(dialog, "abc");
        EXPECT_EQ(dialog.txtFileName->text(), "ABC.TXT");
        // The caret stays in front of the dot although the extension was added behind it, so the
        // next letter still lands in the name.
        EXPECT_EQ(dialog.txtFileName->cursorPosition(), 3);
        // Deleting the dot brings the extension back at once.
        dialog.txtFileName->setCursorPosition(4);
        // The caret stands behind the dot, so Backspace joins the parts to "ABCTXT". That has no
        // dot, and the kind's extension is added again, giving "ABCTXT.TXT".
        QTest::keyClick(dialog.txtFileName, Qt::Key_Backspace);
        EXPECT_EQ(dialog.txtFileName->text(), "ABCTXT.TXT");
        QTest::keyClick(dialog.txtFileName, Qt::Key_Escape);
    });
    frmJQVWFile::LOCATE("REPORT", "FULL");
}

// A whole name typed takes its own extension; a name typed without one gets the kind's.
TEST_F(frmJQVWFileTest, ATypedExtensionIsTheNamesExtension) {
    // In the last row the typed dot ends the offered extension: "queen" alone shows QUEEN.GED, but
    // "queen." stays without one.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"queen.ged", "QUEEN.GED"},
        {"queen.old", "QUEEN.OLD"},
        {"queen", "QUEEN.GED"},
        {"queen.", "QUEEN."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QString shown;
        WhenTheDialogIsUp([&c, &shown](frmJQVWFile& dialog) {
            TypeName(dialog, c.typed);
            // Read before Enter, so the test can show that the stored name is the one the user
            // saw.
            shown = dialog.txtFileName->text();
            QTest::keyClick(dialog.txtFileName, Qt::Key_Return);
            // If Enter did not end the dialog, it is closed here so that LOCATE returns and the
            // status check fails, rather than the test hanging.
            if (dialog.isVisible()) dialog.close();
        });
        frmJQVWFile::LOCATE("GEDCOM", "FULL");
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(state().LastStatus, -1) << "Enter in the name is OK";
        EXPECT_EQ(RTrim(state().Setups.FileNameTable[11]), c.shown);
    }
}

// From the keyboard: Enter on a line of the folder list opens that folder, up to the root and
// down again, and Enter in the name box is OK.
TEST_F(frmJQVWFileTest, EnterInTheFolderListOpensTheFolderAndEnterInTheNameIsOk) {
    std::string opened;
    WhenTheDialogIsUp([&opened](frmJQVWFile& dialog) {
        // An ASSERT that fails returns from the function it stands in. Wrapping the steps in a
        // lambda called on the spot makes that leave just the steps, so the close below still runs
        // and LOCATE can return.
        [&] {
            ASSERT_EQ(dialog.dirPATH->Path(), "T:\\FAMILY");
            // Keys and focus moves go to the active window, so the keyboard steps wait until the
            // dialog is that.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.dirPATH->setFocus(Qt::TabFocusReason);
            testing::OpenFolderByKeys(dialog, "T:\\");
            testing::OpenFolderByKeys(dialog, "Other");
            testing::OpenFolderByKeys(dialog, "Sub");
            opened = dialog.dirPATH->Path();
            ASSERT_TRUE(dialog.isVisible()) << "Enter on a folder is no OK";
            QTest::keyClick(dialog.dirPATH, Qt::Key_Tab, Qt::ShiftModifier);
            // The second Shift+Tab goes to whichever control now has the focus, so the control
            // between the folder list and the name box need not be known here.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), dialog.txtFileName);
            QTest::keyClicks(dialog.txtFileName, "kin.ndx");
            QTest::keyClick(dialog.txtFileName, Qt::Key_Return);
        }();
        if (dialog.isVisible()) dialog.close();
    });
    frmJQVWFile::LOCATE("INDEX", "FULL");
    // Copied before the name was typed. If an ASSERT stopped the steps early it is still empty,
    // and this check fails as well.
    EXPECT_EQ(opened, "T:\\Other\\Sub");
    EXPECT_EQ(state().LastStatus, -1);
    EXPECT_EQ(RTrim(state().MessageVars.FILENAME), "T:\\Other\\Sub\\KIN.NDX");
}

TEST_F(frmJQVWFileTest, ADriveThatCannotBeReadPutsThePreviousDriveBack) {
    // The letter is mapped, but to a folder that was never created, so the drive can be picked and
    // fails on reading.
    MapDrive('U', root_ / "missing");
    WhenTheDialogIsUp([](frmJQVWFile& dialog) {
        const std::string folder = dialog.dirPATH->Path();
        dialog.SelectDrive('U');
        EXPECT_EQ(dialog.Drive(), 'T');
        EXPECT_EQ(dialog.dirPATH->Path(), folder);
        // A readable drive moves the folder list to it.
        dialog.SelectDrive('Z');
        EXPECT_EQ(dialog.Drive(), 'Z');
        EXPECT_EQ(dialog.dirPATH->Path().substr(0, 3), "Z:\\");
        dialog.close();
    });
    frmJQVWFile::LOCATE("INDEX", "FULL");
}

// Checks the first position against a main window of known size, and also that the position is
// saved when the dialog is left by Escape.
TEST_F(frmJQVWFileTest, WithNothingSavedTheDialogOpensBelowTheMainWindow) {
    QMainWindow main;
    main.setObjectName("mnuJQVWMain");
    main.setGeometry(60, 40, 800, 300);
    main.show();
    QRect shown;
    WhenTheDialogIsUp([&shown](frmJQVWFile& dialog) {
        shown = dialog.geometry();
        // Moved after its first position has been recorded, so the saved values can be told apart
        // from the opening ones.
        dialog.move(30, 20);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    frmJQVWFile::LOCATE("INDEX", "FULL");
    const QRect mainFrame = main.frameGeometry();
    // Positions are compared in twips at 15 to the pixel: the dialog opens 2615 twips, about 174
    // pixels, below the top of the main window's frame. The tolerance of 30 twips is two pixels.
    EXPECT_NEAR(shown.y() * 15, mainFrame.y() * 15 + 2615, 30);
    EXPECT_NEAR(shown.center().x(), mainFrame.x() + main.width() / 2, 2);
    // Saved in twips as text: y 20 times 15 is 300, and x 30 times 15 is 450.
    EXPECT_EQ(GetSetting("frmFILE", "Top"), "300");
    EXPECT_EQ(GetSetting("frmFILE", "Left"), "450");
}

TEST_F(frmJQVWFileTest, TheLogicLayerReachesTheDialogThroughLocateFile) {
    // Puts the desktop interface in place, so that LocateFile, called without naming the form,
    // ends up opening the real dialog.
    UseUserInterface(std::make_unique<DesktopUserInterface>());
    WhenTheDialogIsUp([](frmJQVWFile& dialog) {
        TypeName(dialog, "kin");
        QTest::mouseClick(dialog.cmdButton[0], Qt::LeftButton);
    });
    LocateFile("FDF", "FILE");
    EXPECT_EQ(state().LastStatus, -1);
    // The definition names are kept without extension and padded to 8 characters, so KIN.FDF is
    // stored as "KIN" and five blanks.
    EXPECT_EQ(state().Configuration.FdfName, "KIN     ");
}

// A path that is not empty is the one sign checked that the picture was saved; its content is not
// compared.
TEST_F(frmJQVWFileTest, Screenshot) {
    QString path;
    WhenTheDialogIsUp([&path](frmJQVWFile& dialog) {
        path = testing::SaveScreenshot(dialog, "frmJQVWFile");
        dialog.close();
    });
    frmJQVWFile::LOCATE("INDEX", "FULL");
    EXPECT_FALSE(path.isEmpty());
}

}  // namespace
}  // namespace jqv
