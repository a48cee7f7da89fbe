/*
 * Gives each test an empty folder of its own: SetUp creates it, maps it to the drive letter and
 * remembers the current directory, and TearDown undoes all three. The helpers resolve their paths
 * against that root and use binary mode, so bytes pass through without line end conversion.
 */
#include "TempDrive.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/Channels.h"
#include "platform/DosPath.h"

namespace jqv::test {

namespace fs = std::filesystem;

void TempDriveTest::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "jqv-platform-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so pattern names the real folder
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The resolved form, so that it compares equal to what the current directory reports.
    root_ = fs::canonical(pattern);
    savedDirectory_ = fs::current_path();
    ResetDriveMap();
    MapDrive(kDrive, root_);
}

void TempDriveTest::TearDown() {
    CloseAllChannels();
    fs::current_path(savedDirectory_);
    ResetDriveMap();
    std::error_code ec;
    // With an error code passed in, a failed removal does not throw out of TearDown.
    fs::remove_all(root_, ec);
}

fs::path TempDriveTest::WriteFile(const fs::path& relative, std::string_view bytes) {
    const fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string TempDriveTest::ReadFile(const fs::path& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDriveTest::MakeFolder(const fs::path& relative) {
    fs::create_directories(root_ / relative);
}

void TempDriveTest::EnterFolder(const fs::path& relative) {
    fs::current_path(root_ / relative);
}

}  // namespace jqv::test
