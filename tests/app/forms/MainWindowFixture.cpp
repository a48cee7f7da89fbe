/*
 * Sets up a run of the whole program for a test and takes it down again. StartMainWindow creates
 * the main window inside start-up itself. StartWithAnEmptyFamilyFile goes on from there and drives
 * the setup dialog by clicks, with the answers queued before the questions come.
 */
#include "MainWindowFixture.h"

#include <QApplication>
#include <QLineEdit>

#include "app/Startup.h"
#include "app/forms/ProgramWindows.h"
#include "core/ProgramRegistry.h"
#include "reportkit/forms/UtilityWindow.h"
#include "utilities/forms/frmJQVWFFDF.h"

namespace jqv::testing {

void MainWindowTest::SetUp() {
    TestEnvironment::SetUp();
    ClearRegistry();
    RegisterProgramWindows();
    CopyRuntimeFolder(Folder());
}

void MainWindowTest::TearDown() {
    // Closed while the registry still holds the windows, as the close unloads them through it;
    // null when the test never got as far as start-up.
    if (main_) main_->close();
    main_.reset();
    ClearRegistry();
    TestEnvironment::TearDown();
}

bool MainWindowTest::StartMainWindow() {
    return Main([this] {
        main_ = std::make_unique<mnuJQVWMain>();
        main_->Load();
        main_->show();
    });
}

bool MainWindowTest::StartWithAnEmptyFamilyFile() {
    Ui().Answer('N');  // no help getting started
    if (!StartMainWindow()) return false;
    main_->MenuClick("mnuJQVWMainF", 30);
    frmJQVWFFDF* setup = SingleWindow<frmJQVWFFDF>::Loaded();
    if (setup == nullptr) return false;
    Ui().Answer('N');  // long place names
    Ui().Answer('1');  // short addresses
    setup->cmdINIT->click();
    setup->cmdRETURN->click();
    return main_->MFCount[0]->text() == "0";
}

std::filesystem::path MainWindowTest::EnterDeepRuntimeFolder() {
    // The names and separators add 104 characters, so a test folder of 17 characters gives 121,
    // past the 120 wanted.
    const std::filesystem::path runtime = Folder() / "home-of-a-user-with-a-long-name" / "src" /
                                          "first-try-of-a-fresh-clone" /
                                          "a-project-with-a-long-name" / "build" / "runtime";
    std::filesystem::create_directories(runtime);
    CopyRuntimeFolder(runtime);
    std::filesystem::current_path(runtime);
    return runtime;
}

QWidget* MainWindowTest::VisibleWindow(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible()) return window;
    return nullptr;
}

}  // namespace jqv::testing
