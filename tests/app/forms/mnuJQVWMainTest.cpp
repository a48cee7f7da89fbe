// The main window: its setups and status rows, the enabling of its menus, the items that start
// registered programs and windows, the relationship style, help pages, its place and its close.

#include "MainWindowFixture.h"
#include "app/forms/mnuJQVWMain.h"
#include "support/ProgramPhaseWord.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "app/forms/ProgramWindows.h"
#include "core/FamilyDefinitionFile.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/FamilySetups.h"
#include "core/MainMenus.h"
#include "core/OpenFormFlags.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "core/forms/CoreRegistration.h"
#include "entry/forms/EntryRegistration.h"
#include "platform/Clock.h"
#include "platform/DosPath.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "relations/BaseSet.h"
#include "relations/SelectionServices.h"
#include "store/FamilyFile.h"
#include "store/FamilyFileBuilder.h"
#include "store/StoreState.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"

namespace jqv {
namespace {

using testing::SampleSetup;
using testing::SetupFile;

// One fixed reading for FixClock, so that no result depends on the day or hour of the run.
constexpr ClockReading kToday{2026, 6, 15, 9, 30, 0};

// Persons get their record numbers in this order, so Anna is 1, Bert 2 and Carl 3; the base person
// test counts on 2 being Bert. The name must match the family setup that is to find the file.
testing::TestFamilyFile ThreePersons(const std::string& name) {
    testing::TestFamilyFile layout;
    layout.Name = name;
    for (const char* given : {"Anna", "Bert", "Carl"})
        layout.Persons.push_back({.Surname = "SMITH", .GivenNames = given});
    return layout;
}

// Runs the main window against a small family file, without the start-up sequence. A test first
// registers programs and saves settings, then calls Window(), whose Load reads both; whatever is
// registered later takes effect on the menus only after ChangeEnable.
class mnuJQVWMainTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        ClearRegistry();
        // The message window and the person picker; the programs and windows the items start
        // are registered by each test.
        RegisterCoreWindows();
        RegisterEntryWindows();
        testing::LoadStoreDefinitions(testing::RuntimeFolder());
        FixClock(kToday);
        testing::FillFileNameTable();
        SharedState& s = state();
        // The trailing backslash is part of the value, because the help pages' paths are made by
        // appending straight to it.
        s.StartupDirectory = DosCurrentDirectory() + "\\";
        // Three setups, but only SMITH gets a family file below. JONES thereby serves as the setup
        // whose file does not exist.
        WriteFile("JQVFILES.FDF",
                  BuildFamilyDefinitionFile(SetupFile({SampleSetup("SMITH", "Smith family"),
                                                       SampleSetup("JONES", "Jones family"),
                                                       SampleSetup("ADAMS", "Adams family")})));
        s.Configuration.FdfName = "JQVFILES";
        // Reads the definition file just written, so the file and its name in Configuration have
        // to be in place first.
        LoadStartupFamilySetups();
        ASSERT_TRUE(testing::BuildFamilyFile(ThreePersons("SMITH")));
    }
    void TearDown() override {
        // The window goes first, while the registry, the state and the family file it works with
        // are still there.
        window_.reset();
        ClearRegistry();
        CloseFamilyFile();
        // An empty value gives the clock back, so that the fixed reading does not leak into later
        // tests.
        FixClock(std::nullopt);
        TestEnvironment::TearDown();
    }

    // Made on first use and kept until the test ends or resets window_. That delay is what lets a
    // test prepare registry and settings before Load runs.
    mnuJQVWMain& Window() {
        if (!window_) {
            window_ = std::make_unique<mnuJQVWMain>();
            // Exit would otherwise end the program; here it only adds to a count that the tests
            // can compare.
            window_->SetEndProgram([this] { ++programEnds_; });
            window_->Load();
            window_->show();
        }
        return *window_;
    }

    // Creates the window if there is none yet, so a call made before a registration fixes the
    // menus without it until the next ChangeEnable.
    bool Enabled(std::string_view array, std::int16_t index) {
        return Window().MenuItem(array, index)->isEnabled();
    }

    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand to reach the window's handler.
    void ChooseSetup(const QString& name) {
        QComboBox* combo = Window().MFSetup;
        combo->setCurrentIndex(combo->findText(name));
        emit combo->activated(combo->currentIndex());
    }

    // A window that records its showing and unloading, open or not.
    struct RecordedWindow {
        int shown = 0;
        int unloaded = 0;
        bool refuse = false;
    };
    // The registry keeps a reference to the record, so the record must live as long as its window
    // can be shown or unloaded. Registering does not mark the window open: a test that wants it
    // unloaded at the close calls SetFormOpen as well.
    void Register(std::string_view name, RecordedWindow& record, FormFlag flag) {
        RegisterWindow(name, {.Show = [&record] { ++record.shown; },
                              .Unload =
                                  [&record, flag] {
                                      // Counted before the refusal, so refused attempts show in
                                      // the count too. The open flag is cleared only when the
                                      // unload succeeds, which leaves a refusing window open for
                                      // the next attempt.
                                      ++record.unloaded;
                                      if (record.refuse) return false;
                                      ClearFormOpen(flag);
                                      return true;
                                  },
                              .Flag = flag});
    }

    std::unique_ptr<mnuJQVWMain> window_;
    int programEnds_ = 0;
};

QStringList ComboItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

TEST_F(mnuJQVWMainTest, LoadShowsTheCurrentSetupItsCountsAndTheFullFile) {
    mnuJQVWMain& w = Window();
    EXPECT_EQ(w.windowTitle(), "   JQVWIN - Velmora");
    // The definition file was written with SMITH first and ADAMS last, yet the list comes out by
    // name.
    EXPECT_EQ(ComboItems(*w.MFSetup), QStringList({"ADAMS", "JONES", "SMITH"}));
    EXPECT_EQ(w.MFSetup->currentText(), "SMITH");
    EXPECT_EQ(w.MFDesc->text(), "Smith family");
    // Row 0 counts the persons in the file and row 1 those selected. With the full file selected
    // both are 3.
    EXPECT_EQ(w.MFCount[0]->text(), "3");
    EXPECT_EQ(w.MFCount[1]->text(), "3");
    EXPECT_EQ(w.MFName[1]->text(), "Full File");
    EXPECT_EQ(w.MFName[3]->text(), "SMITH.NDX");
    EXPECT_TRUE(w.MFName[2]->text().isEmpty());
    EXPECT_TRUE(w.MFCount[2]->text().isEmpty());

    const SharedState& s = state();
    // These state flags hold -1 for true and 0 for false, so they are compared with numbers and
    // not as bool.
    EXPECT_EQ(s.ProgramContext.FamilyFileValid, -1);
    EXPECT_EQ(s.Selection.SelectedCount, 3);
    // Loading a setup leaves the family file closed.
    EXPECT_EQ(state().FamilyFileOpen, 0);
    EXPECT_TRUE(w.MFLabel[0]->isEnabled());
    EXPECT_TRUE(w.MFLabel[5]->isEnabled());
    EXPECT_FALSE(w.MFLabel[2]->isEnabled());  // "Relation to": no relation codes yet
    EXPECT_FALSE(w.MFLabel[3]->isEnabled());  // "Index File": no index check installed
    EXPECT_TRUE(Enabled(kMenuBar, 15));
    EXPECT_TRUE(Enabled(kMenuBar, 30));
    EXPECT_TRUE(w.cmdLIST->isEnabled());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(mnuJQVWMainTest, ASetupWithoutAFamilyFileLeavesTheCountsEmptyAndItsMenusOff) {
    mnuJQVWMain& w = Window();
    ChooseSetup("JONES");
    EXPECT_EQ(RTrim(state().Setups.CurrentSetup.Name), "JONES");
    EXPECT_EQ(w.MFDesc->text(), "Jones family");
    EXPECT_EQ(w.MFName[3]->text(), "JONES.NDX");
    EXPECT_EQ(w.MFName[1]->text(), "Full File");
    // The counts must be blank and not "0", which would stand for a family file that exists and
    // has no persons.
    for (QLineEdit* count : w.MFCount)
        EXPECT_TRUE(count->text().isEmpty());
    EXPECT_EQ(state().ProgramContext.FamilyFileValid, 0);
    EXPECT_FALSE(w.MFLabel[0]->isEnabled());
    EXPECT_FALSE(w.cmdLIST->isEnabled());
    for (std::int16_t menu : {15, 20, 30})
        EXPECT_FALSE(Enabled(kMenuBar, menu)) << menu;
    // What needs no family file stays usable.
    EXPECT_TRUE(Enabled(kMenuBar, 40));
    EXPECT_TRUE(Enabled("mnuJQVWMainF", 50));
    EXPECT_TRUE(Enabled(kAboutMenu, 0));
    EXPECT_TRUE(Enabled("mnuJQVWMainU55", 20));
    EXPECT_FALSE(Enabled("mnuJQVWMainU", 40));
    EXPECT_TRUE(w.MFSetup->isEnabled());

    // Going back loads SMITH afresh: the counts blanked by JONES return, and so do the menus that
    // need a family file.
    ChooseSetup("SMITH");
    EXPECT_EQ(w.MFCount[0]->text(), "3");
    EXPECT_TRUE(Enabled(kMenuBar, 30));
}

TEST_F(mnuJQVWMainTest, ChoosingTheSetupAlreadyShownDoesNotLoadItAgain) {
    mnuJQVWMain& w = Window();
    // With a file of the family gone, a second load could not pass unnoticed. The valid flag and
    // the count of 3 can stay only if the choice is ignored.
    std::filesystem::remove(Folder() / "SMITH.NAM");
    ChooseSetup("SMITH");
    EXPECT_EQ(state().ProgramContext.FamilyFileValid, -1);
    EXPECT_EQ(w.MFCount[0]->text(), "3");
}

TEST_F(mnuJQVWMainTest, ItemsStartTheirRegisteredProgramsAndStayOffWithout) {
    std::vector<std::string> phases;
    // Registered before the window exists, so that its first enabling already finds the program.
    // The other two items checked below have no entry and stay off.
    RegisterProgram(
        "RELR", [&phases](ProgramPhase phase) { phases.emplace_back(ProgramPhaseWord(phase)); });
    mnuJQVWMain& w = Window();
    EXPECT_TRUE(Enabled("mnuJQVWMainR10", 20));
    EXPECT_FALSE(Enabled("mnuJQVWMainR20", 10));  // no family group program yet
    EXPECT_FALSE(Enabled("mnuJQVWMainF", 30));    // no family file setup window yet

    w.MenuItem("mnuJQVWMainR10", 20)->trigger();
    // One click makes one call, in the INIT phase; the codes checked next come from the menu item,
    // as the registered program sets none.
    EXPECT_EQ(phases, std::vector<std::string>{"INIT"});
    EXPECT_EQ(state().Programs.ReportProgramCode, "RELR");
    EXPECT_EQ(state().Programs.ReportSetupCode, "DRPT");
    EXPECT_EQ(state().MainWindow.RelationshipKind, 2);

    // A disabled item does nothing, even when clicked through the handler.
    w.MenuClick("mnuJQVWMainR20", 10);
    // Still the code of the earlier click. Had the disabled item gone through, its own setup code
    // would have replaced DRPT.
    EXPECT_EQ(state().Programs.ReportSetupCode, "DRPT");
}

// Every item that starts a program or window is wired to its own entry: a click calls what the
// menu table names for it, with its codes.
TEST_F(mnuJQVWMainTest, EveryProgramAndWindowItemCallsItsRegisteredEntry) {
    std::vector<std::string> calls;
    // Everything the menu table names is registered before the window is made. An entry used by
    // several items is registered again with a function that does the same.
    for (const MenuCommand& command : MainMenuCommands()) {
        const std::string target(command.Target);
        if (command.Action == MenuAction::Program)
            RegisterProgram(target, [&calls, target](ProgramPhase phase) {
                calls.push_back(target + " " + ProgramPhaseWord(phase));
            });
        else if (command.Action == MenuAction::Window)
            RegisterWindow(target, {.Show = [&calls, target] { calls.push_back(target); }});
    }
    mnuJQVWMain& w = Window();
    for (const MenuCommand& command : MainMenuCommands()) {
        if (command.Action != MenuAction::Program && command.Action != MenuAction::Window) continue;
        SCOPED_TRACE(std::string(command.Array) + " " + std::to_string(command.Index));
        // The item clicked before may have left the busy flag set, which switches other items off.
        // Clearing it and calling ChangeEnable gives each item the same start.
        state().MainWindow.ProgramBusy = 0;
        w.ChangeEnable();
        QAction* item = w.MenuItem(command.Array, command.Index);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        // Emptied for each item, so that the comparison below also catches a second call or a call
        // to another item's entry.
        calls.clear();
        item->trigger();
        const std::string expected = command.Action == MenuAction::Program
                                         ? std::string(command.Target) + " INIT"
                                         : std::string(command.Target);
        EXPECT_EQ(calls, std::vector<std::string>{expected});
        const ProgramCodes& codes = state().Programs;
        // An empty code in the table means that the item sets none. The state then still holds
        // what an earlier item left, so there is nothing to compare; kKept does the same for the
        // numeric fields.
        if (!command.ReportSetupCode.empty()) {
            EXPECT_EQ(codes.ReportSetupCode, command.ReportSetupCode);
        }
        if (!command.ReportProgramCode.empty()) {
            EXPECT_EQ(codes.ReportProgramCode, command.ReportProgramCode);
        }
        if (!command.UtilityProgramCode.empty()) {
            EXPECT_EQ(codes.UtilityProgramCode, command.UtilityProgramCode);
        }
        if (command.RelationshipKind != kKept) {
            EXPECT_EQ(state().MainWindow.RelationshipKind, command.RelationshipKind);
        }
        if (command.NodeFileType != kKept) {
            EXPECT_EQ(codes.NodeFileType, command.NodeFileType);
        }
    }
}

TEST_F(mnuJQVWMainTest, SelectBaseShowsTheBasePersonAndTheRelativesAndBuildsTheCodes) {
    mnuJQVWMain& w = Window();
    EXPECT_FALSE(Enabled("mnuJQVWMainRel", 10));  // nothing to build the work file with yet

    std::vector<std::int16_t> kinds;
    // Stands in for the builder of the work file: it notes the kind asked for, names Bert, record
    // 2, as the base, and reports success with -1.
    RegisterCommand(kBuildWorkFileCommand, [&kinds](std::int16_t kind) {
        kinds.push_back(kind);
        state().Selection.BaseRecordId = 2;
        state().LastStatus = -1;
    });
    // The walk yields the base person and then Carl, one generation down, which gives the relative
    // count of 2 expected below.
    const std::vector<RelationshipWalkStep> steps = {
        {.RecordKind = 1, .PersonId = 2}, {.RecordKind = 3, .PersonId = 3, .DescendantDepth = 1}};
    std::size_t next = 0;
    InstallRelationshipWorkAccess({.OpenForReading = [](std::int16_t, bool) { return true; },
                                   .Step =
                                       [&](bool first) {
                                           // A walk can be made more than once: first rewinds to
                                           // the start. Past the last step a default one is
                                           // returned, which marks the end.
                                           if (first) next = 0;
                                           return next < steps.size() ? steps[next++]
                                                                      : RelationshipWalkStep{};
                                       },
                                   .Walk = nullptr,
                                   .PersonCount = [] { return 2; },
                                   .BuiltPersons = nullptr});
    // The window was made before the command was registered, so the item stays off until the menus
    // are worked out again.
    w.ChangeEnable();
    ASSERT_TRUE(Enabled("mnuJQVWMainRel", 10));
    w.MenuItem("mnuJQVWMainRel", 10)->trigger();

    const SharedState& s = state();
    // The same 3 reaches the command and the shared state, and the command runs once for one
    // click.
    EXPECT_EQ(kinds, std::vector<std::int16_t>{3});
    EXPECT_EQ(s.MainWindow.RelationshipKind, 3);
    EXPECT_EQ(w.MFName[2]->text(), "Bert SMITH");
    EXPECT_EQ(w.MFCount[2]->text(), "2");
    EXPECT_EQ(s.Setups.CurrentSetup.BasePersonId, 2);
    EXPECT_EQ(s.Setups.CurrentSetup.RelativeCount, 2);
    EXPECT_EQ(s.MainWindow.RelationCodesValid, -1);
    EXPECT_EQ(s.MainWindow.NameListStale, -1);
    EXPECT_EQ(s.MainWindow.RelationshipWorkCodes, (std::vector<std::int16_t>{0, 0, 0, 1}));
    EXPECT_TRUE(w.MFLabel[2]->isEnabled());
    EXPECT_TRUE(w.MFLabel[6]->isEnabled());
    EXPECT_EQ(state().FamilyFileOpen, 0);
    // The installed functions refer to steps and next, which are locals of this test, so they must
    // not outlast it.
    ClearSelectionServices();
}

TEST_F(mnuJQVWMainTest, VersionShowsTheAboutBoxOverTheMainWindow) {
    mnuJQVWMain& w = Window();
    w.MenuItem("mnuJQVWMainA", 10)->trigger();
    QWidget* about = nullptr;
    // The test holds no pointer to the box, so it is found by its title among the visible
    // top-level windows. That it can be found after trigger returns shows that the item does not
    // wait for the box to close.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowTitle() == "JQVWINFO - About the Velmora" && top->isVisible()) about = top;
    }
    ASSERT_NE(about, nullptr);
    about->close();
}

TEST_F(mnuJQVWMainTest, WhileThePersonEditorRunsOnlyExitAndAboutAreUsable) {
    RecordedWindow editor;
    RecordedWindow printer;
    Register("frmJQVWUPDT", editor, forms::UPDT);
    // Registered so that its menu item has an entry. The item is then off below because of the
    // busy flag alone, and comes back on at the end.
    Register("frmJQVWPrinter", printer, forms::Printer);
    mnuJQVWMain& w = Window();
    w.MenuItem("mnuJQVWMainF", 10)->trigger();
    EXPECT_EQ(editor.shown, 1);
    // The recorded window only counts its showing, so the flag was set by the main window itself.
    EXPECT_EQ(state().MainWindow.ProgramBusy, -1);
    for (std::int16_t menu : {15, 20, 30, 40})
        EXPECT_FALSE(Enabled(kMenuBar, menu)) << menu;
    EXPECT_FALSE(Enabled("mnuJQVWMainF", 10));
    EXPECT_FALSE(Enabled("mnuJQVWMainF", 40));
    EXPECT_TRUE(Enabled("mnuJQVWMainF", 50));
    EXPECT_TRUE(Enabled(kAboutMenu, 0));
    EXPECT_FALSE(w.MFSetup->isEnabled());
    EXPECT_FALSE(w.cmdLIST->isEnabled());

    // The editor clears the flag when it closes and tells the main window.
    state().MainWindow.ProgramBusy = 0;
    w.ChangeEnable();
    EXPECT_TRUE(Enabled(kMenuBar, 30));
    EXPECT_TRUE(Enabled("mnuJQVWMainF", 40));
}

TEST_F(mnuJQVWMainTest, ARelationshipStyleCarriesTheMarkAndMarksTheNameListOnlyWhenItChanges) {
    mnuJQVWMain& w = Window();
    EXPECT_TRUE(w.MenuItem("mnuJQVWMainRelS", 10)->isChecked());  // the saved default: Common
    MainWindowState& main = state().MainWindow;

    w.MenuItem("mnuJQVWMainRelS", 20)->trigger();
    EXPECT_EQ(main.RelationshipStyle, 2);
    // The list shows relationships in the chosen style, so a new style makes it out of date.
    EXPECT_EQ(main.NameListStale, -1);
    EXPECT_FALSE(w.MenuItem("mnuJQVWMainRelS", 10)->isChecked());
    EXPECT_TRUE(w.MenuItem("mnuJQVWMainRelS", 20)->isChecked());

    // Cleared by hand, so that a second click on the same style would show if it set the flag
    // again.
    main.NameListStale = 0;
    w.MenuItem("mnuJQVWMainRelS", 20)->trigger();
    EXPECT_EQ(main.NameListStale, 0);
    // Triggering a checkable action can flip its mark off, so the second click also has to leave
    // the style marked.
    EXPECT_TRUE(w.MenuItem("mnuJQVWMainRelS", 20)->isChecked());
}

TEST_F(mnuJQVWMainTest, AStyleOutsideOneToFourIsSavedAsNoneMarked) {
    // Saved before the first Window() call, because Load is what reads the style. The 7 becomes 0,
    // which matches none of the items.
    SaveSetting("mnuMAIN", "RELStyle", "7");
    mnuJQVWMain& w = Window();
    EXPECT_EQ(state().MainWindow.RelationshipStyle, 0);
    for (QAction* item : w.Menu("mnuJQVWMainRelS")->actions())
        EXPECT_FALSE(item->isChecked());
}

TEST_F(mnuJQVWMainTest, HelpPagesOpenFromTheRunTimeFolderAndTheWebPageOnlyFromASetting) {
    mnuJQVWMain& w = Window();
    const std::string here = state().StartupDirectory;
    w.MenuItem("mnuJQVWMainA20", 20)->trigger();
    w.MenuItem("mnuJQVWMainA20", 10)->trigger();
    EXPECT_EQ(Ui().OpenedDocuments(),
              (std::vector<std::string>{here + "JQVWIN-HELP\\JQVWForms.html",
                                        here + "JQVWIN-Help\\JQVManuals.html"}));
    EXPECT_FALSE(Enabled("mnuJQVWMainA", 15));

    // A file address leaves the item off as if nothing were saved; the https address below turns
    // it on. The setting is read again at each ChangeEnable, so no new window is needed.
    SaveSetting("Help", "WWW", "file:///etc/passwd");
    w.ChangeEnable();
    EXPECT_FALSE(Enabled("mnuJQVWMainA", 15));
    SaveSetting("Help", "WWW", "https://velmora.example/");
    w.ChangeEnable();
    ASSERT_TRUE(Enabled("mnuJQVWMainA", 15));
    w.MenuItem("mnuJQVWMainA", 15)->trigger();
    EXPECT_EQ(Ui().OpenedDocuments().back(), "https://velmora.example/");
}

TEST_F(mnuJQVWMainTest, AMissingPlaceCentresTheWindowAndASavedTopOfZeroIsTheTopOfTheScreen) {
    {
        mnuJQVWMain& w = Window();
        const QRect screen = QApplication::primaryScreen()->geometry();
        // Worked out in twips, as the window does it, with 1 as the least value for a screen
        // narrower than the window. The comparison allows one pixel for rounding.
        const int left = (PixelsToTwips(screen.width()) - mnuJQVWMain::kDesignWidth) / 2;
        EXPECT_NEAR(w.x(), TwipsToPixels(std::max(left, 1)), 1);
        EXPECT_EQ(w.width(), TwipsToPixels(mnuJQVWMain::kDesignWidth));
    }
    // The place is read at Load, so the old window has to go before the settings are written and a
    // new one is made.
    window_.reset();
    SaveSetting("mnuMAIN", "Top", "0");
    SaveSetting("mnuMAIN", "Left", "600");
    mnuJQVWMain& w = Window();
    // A saved "0" counts as a place and must not be taken for a missing value, which would centre
    // the window.
    EXPECT_EQ(w.y(), 0);
    EXPECT_EQ(w.x(), TwipsToPixels(600));
}

TEST_F(mnuJQVWMainTest, ClosingUnloadsEveryWindowInOrderAndSavesThePlaceAndStyle) {
    std::vector<std::string> order;
    // Marks the window open and registers it with an Unload that notes its name and clears the
    // flag, so order ends up holding the sequence of the close.
    const auto track = [&order](std::string name, FormFlag flag) {
        SetFormOpen(flag);
        RegisterWindow(name, {.Show = nullptr,
                              .Unload =
                                  [&order, name, flag] {
                                      order.push_back(name);
                                      ClearFormOpen(flag);
                                      return true;
                                  },
                              .Flag = flag});
    };
    mnuJQVWMain& w = Window();
    // Registered in another order than the one expected below, which shows that the sequence comes
    // from the main window and not from the registration.
    track("frmJQVWNote", forms::Note);
    track("frmJQVWUPDT", forms::UPDT);
    track("frmJQVWEvnt", forms::Evnt);
    track("frmJQVWSlct", forms::Slct);
    RecordedWindow closed;
    Register("frmJQVWFFDF", closed, forms::FFDF);  // registered, but not open
    w.MenuItem("mnuJQVWMainRelS", 30)->trigger();
    // At 96 dots per inch a pixel is 15 twips, so these are 100 and 60 pixels. Whole pixels
    // convert back without loss, and the saved texts can be compared exactly.
    w.move(TwipsToPixels(1500), TwipsToPixels(900));

    EXPECT_TRUE(w.close());
    EXPECT_EQ(order, (std::vector<std::string>{"frmJQVWSlct", "frmJQVWUPDT", "frmJQVWNote",
                                               "frmJQVWEvnt"}));
    // The open flag decides and not the registration: a window that was never marked open is not
    // asked to unload.
    EXPECT_EQ(closed.unloaded, 0);
    EXPECT_EQ(GetSetting("mnuMAIN", "Left"), "1500");
    EXPECT_EQ(GetSetting("mnuMAIN", "Top"), "900");
    EXPECT_EQ(GetSetting("mnuMAIN", "RELStyle"), "3");
    EXPECT_EQ(GetSetting("mnuMAIN", "PFont"), "MS LineDraw");
    EXPECT_FALSE(GetSetting("mnuMAIN", "Width").empty());
}

TEST_F(mnuJQVWMainTest, UnsavedNotesKeepTheProgramRunningThroughTheCloseBoxAndExit) {
    RecordedWindow notes;
    notes.refuse = true;
    mnuJQVWMain& w = Window();
    Register("frmJQVWNote", notes, forms::Note);
    // Without the flag the close would pass the window over, and its refusal would never be heard.
    SetFormOpen(forms::Note);

    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    w.MenuItem("mnuJQVWMainF", 50)->trigger();
    EXPECT_EQ(programEnds_, 0);
    EXPECT_TRUE(w.isVisible());
    // Once for the close box and once for Exit: both ways ask the window, and either one stops at
    // its refusal.
    EXPECT_EQ(notes.unloaded, 2);

    notes.refuse = false;
    // The window now lets itself be unloaded, so the same item closes the main window and calls
    // the end function a single time.
    w.MenuItem("mnuJQVWMainF", 50)->trigger();
    EXPECT_EQ(programEnds_, 1);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(mnuJQVWMainTest, Screenshot) {
    mnuJQVWMain& w = Window();
    // Waits until the window is really on the desktop, as a picture taken earlier could miss its
    // contents.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(testing::SaveScreenshot(w, "mnuJQVWMain").isEmpty());
}

// Start-up with the program's own main window.
class StartupWithMainWindowTest : public testing::MainWindowTest {};

TEST_F(StartupWithMainWindowTest, WithoutAFamilyFileTheGettingStartedQuestionAppears) {
    // Queued beforehand, because the question is asked while StartMainWindow is still running.
    // AllAnswersUsed at the end proves that it was asked.
    Ui().Answer('N');
    ASSERT_TRUE(StartMainWindow());
    ASSERT_TRUE(main_);
    EXPECT_EQ(main_->MFSetup->currentText(), "FAMILY");
    EXPECT_TRUE(main_->MFCount[0]->text().isEmpty());
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(StartupWithMainWindowTest, WithAFamilyFileTheStatusRowsShowItsCounts) {
    // The family file is built in the current directory, so the test steps into the folder of the
    // FAMILY setup and back out before start-up.
    std::filesystem::current_path(Folder() / "FAMILY");
    testing::LoadStoreDefinitions(testing::RuntimeFolder());
    ASSERT_TRUE(testing::BuildFamilyFile(ThreePersons("FAMILY")));
    std::filesystem::current_path(Folder());
    // Building the file leaves its traces in the shared state; the reset makes start-up find the
    // family from the files alone.
    ResetState();
    ASSERT_TRUE(StartMainWindow());
    ASSERT_TRUE(main_);
    EXPECT_EQ(main_->MFCount[0]->text(), "3");
    EXPECT_EQ(main_->MFName[1]->text(), "Full File");
    // With a family file present nothing is asked, which is why no answer was queued here.
    EXPECT_TRUE(Ui().Shown().empty());
}

}  // namespace
}  // namespace jqv
