/*
 * Brings up the main window over a family file built for the test. StartWith prepares the shared
 * state and files that Window() then relies on, so it has to come first; the window is created
 * only when asked for.
 */
#include "relations/forms/MainWindowFixture.h"

#include <gtest/gtest.h>

#include "core/FamilyDefinitionFile.h"
#include "core/FamilyDefinitionFixtures.h"
#include "core/FamilySetups.h"
#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/DosPath.h"
#include "relations/SelectionServices.h"
#include "store/FamilyFile.h"

namespace jqv::testing {

void MainWindowTest::StartWith(TestFamilyFile family) {
    TestEnvironment::SetUp();
    ClearRegistry();
    ClearSelectionServices();
    LoadStoreDefinitions(RuntimeFolder());
    FixClock(kToday);
    FillFileNameTable();
    SharedState& s = state();
    s.StartupDirectory = DosCurrentDirectory() + "\\";
    // The definition file and its name must be in place before the startup setups are loaded.
    WriteFile("JQVFILES.FDF",
              BuildFamilyDefinitionFile(SetupFile({SampleSetup("SMITH", "Smith family")})));
    s.Configuration.FdfName = "JQVFILES";
    LoadStartupFamilySetups();
    family.Name = "SMITH";
    ASSERT_TRUE(BuildFamilyFile(family));
}

void MainWindowTest::TearDown() {
    // The window goes first, while the registry, services and family file it was loaded with still
    // stand.
    window_.reset();
    ClearRegistry();
    ClearSelectionServices();
    CloseFamilyFile();
    FixClock(std::nullopt);
    TestEnvironment::TearDown();
}

mnuJQVWMain& MainWindowTest::Window() {
    if (!window_) {
        window_ = std::make_unique<mnuJQVWMain>();
        window_->Load();
        window_->show();
    }
    return *window_;
}

}  // namespace jqv::testing
