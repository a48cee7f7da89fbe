#pragma once
// A test fixture base: a fresh shared state, a scripted user interface, a print device of fixed
// metrics, memory settings and an empty temporary folder as the current directory. The clock is
// the real one again after each test.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/FixedPrintDevice.h"
#include "support/ScriptedUserInterface.h"

namespace jqv::testing {

class TestEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedUserInterface& Ui() const { return *ui_; }
    FixedPrintDevice& Device() const { return *device_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // Writes bytes to a file in the test folder.
    void WriteFile(std::string_view name, std::string_view bytes) const;
    std::string ReadFile(std::string_view name) const;
    // Installs another user interface (the program's own windows) for the rest of the test; the
    // scripted one is kept aside.
    void UseUserInterface(std::unique_ptr<UserInterface> userInterface);

private:
    ScriptedUserInterface* ui_ = nullptr;
    FixedPrintDevice* device_ = nullptr;
    std::unique_ptr<UserInterface> parked_;
    std::filesystem::path folder_;
    std::filesystem::path previousFolder_;
};

// The folder of the compiled definition files of the build (the run-time folder).
std::filesystem::path RuntimeFolder();
// A run-time folder as a new user has it: the definition files copied into the folder, and the
// shipped setup's empty family folder FAMILY.
void CopyRuntimeFolder(const std::filesystem::path& to);

}  // namespace jqv::testing
