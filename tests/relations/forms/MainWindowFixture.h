#pragma once
// The main window over the family file of setup SMITH: the registry and the selection services
// cleared, the store's definitions loaded, the clock fixed, the setup listed in the family
// definition file and loaded, its family file built. The window is loaded and shown on first
// use; everything is cleared again afterwards.

#include <memory>

#include "app/forms/mnuJQVWMain.h"
#include "platform/Clock.h"
#include "store/FamilyFileBuilder.h"
#include "support/TestEnvironment.h"

namespace jqv::testing {

class MainWindowTest : public TestEnvironment {
protected:
    static constexpr ClockReading kToday{2026, 6, 15, 9, 30, 0};

    // Call from SetUp: the environment, then the setup with the family file (named SMITH).
    void StartWith(TestFamilyFile family);
    void TearDown() override;

    // The main window, loaded and shown if it is not (again after window_.reset()).
    mnuJQVWMain& Window();

    std::unique_ptr<mnuJQVWMain> window_;
};

}  // namespace jqv::testing
