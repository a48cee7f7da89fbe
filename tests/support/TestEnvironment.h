#pragma once
// A test fixture base: a fresh shared state, a scripted user interface, memory settings and an
// empty temporary folder as the current directory.

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "support/ScriptedUserInterface.h"

namespace jqv::testing {

class TestEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedUserInterface& Ui() const { return *ui_; }
    const std::filesystem::path& Folder() const { return folder_; }
    // Writes bytes to a file in the test folder.
    void WriteFile(std::string_view name, std::string_view bytes) const;
    std::string ReadFile(std::string_view name) const;

private:
    ScriptedUserInterface* ui_ = nullptr;
    std::filesystem::path folder_;
    std::filesystem::path previousFolder_;
};

// The folder of the compiled definition files of the build (the run-time folder).
std::filesystem::path RuntimeFolder();

}  // namespace jqv::testing
