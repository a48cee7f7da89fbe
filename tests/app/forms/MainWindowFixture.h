#pragma once
// Tests that start the program as a user does: its own windows registered, a copy of the
// run-time folder, and start-up with the main window.

#include <QWidget>

#include <filesystem>
#include <memory>

#include "app/forms/mnuJQVWMain.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

class MainWindowTest : public TestEnvironment {
protected:
    void SetUp() override;
    // The main window's close unloads every window still open.
    void TearDown() override;

    // Runs start-up with the main window; false when start-up ended the program.
    bool StartMainWindow();
    // Start-up with the main window, then an empty family file made by Family File Setup's
    // Initialize (no long place names, short addresses) and Return; false when it was not made.
    bool StartWithAnEmptyFamilyFile();
    // A copy of the run-time folder as deep as a checkout's (more than 120 characters), made the
    // current directory; start-up then runs there.
    std::filesystem::path EnterDeepRuntimeFolder();
    // The top-level window of that object name while it is shown, or nullptr.
    static QWidget* VisibleWindow(const char* name);

    std::unique_ptr<mnuJQVWMain> main_;
};

}  // namespace jqv::testing
