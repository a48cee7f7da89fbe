#include "MainWindowFixture.h"

#include <QApplication>

#include "app/Startup.h"
#include "app/forms/ProgramWindows.h"
#include "core/ProgramRegistry.h"

namespace jqv::testing {

void MainWindowTest::SetUp() {
    TestEnvironment::SetUp();
    ClearRegistry();
    RegisterProgramWindows();
    CopyRuntimeFolder(Folder());
}

void MainWindowTest::TearDown() {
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

std::filesystem::path MainWindowTest::EnterDeepRuntimeFolder() {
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
