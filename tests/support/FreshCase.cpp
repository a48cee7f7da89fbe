// Every case starts from what a fresh process has. The test programs run many cases in one
// process, so the shared state, the open channels, the registered programs and windows, the drive
// map, a fixed clock, the installed user interface, print device and settings store, and the
// current directory that one case leaves behind are put back before the next case begins, whether
// or not it uses the TestEnvironment fixture. Linked into every test program that links the core
// (see cmake/TestShards.cmake).

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Clock.h"
#include "platform/DosPath.h"
#include "platform/PrintDevice.h"
#include "platform/Settings.h"
#include "platform/UserInterface.h"

namespace jqv::testing {
namespace {

class FreshCase : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        folder_ = std::filesystem::current_path();
    }

    void OnTestStart(const ::testing::TestInfo&) override {
        std::error_code ec;
        std::filesystem::current_path(folder_, ec);
        CloseAllChannels();
        ResetState();
        ClearRegistry();
        ResetDriveMap();
        FixClock(std::nullopt);
        InstallUserInterface(nullptr);
        InstallPrintDevice(nullptr);
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
    }

private:
    std::filesystem::path folder_;
};

// gtest owns and deletes the listener.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshCase);
    return true;
}();

}  // namespace
}  // namespace jqv::testing
