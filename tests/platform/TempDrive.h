#pragma once
// A fresh temporary folder mapped as a drive letter for the length of one test. The current
// directory, the drive map and the file channels are put back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace jqv::test {

class TempDriveTest : public ::testing::Test {
protected:
    static constexpr char kDrive = 'T';

    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Root() const { return root_; }
    // Writes a file below the root (folders are made as needed) and returns its host path.
    std::filesystem::path WriteFile(const std::filesystem::path& relative, std::string_view bytes);
    std::string ReadFile(const std::filesystem::path& relative) const;
    void MakeFolder(const std::filesystem::path& relative);
    // Changes the current directory to a folder below the root.
    void EnterFolder(const std::filesystem::path& relative);

private:
    std::filesystem::path root_;
    std::filesystem::path savedDirectory_;
};

}  // namespace jqv::test
