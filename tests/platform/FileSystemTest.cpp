#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "ErrorNumber.h"
#include "TempDrive.h"

namespace jqv {
namespace {

namespace fs = std::filesystem;
using test::ErrorNumberOf;

using FileSystemTest = test::TempDriveTest;

TEST_F(FileSystemTest, ExistenceIgnoresCaseAndTellsFilesFromFolders) {
    WriteFile("Family/Smith.nam", "abc");
    EXPECT_TRUE(FileExists("T:\\FAMILY\\SMITH.NAM"));
    EXPECT_FALSE(FileExists("T:\\FAMILY"));
    EXPECT_TRUE(DirectoryExists("T:\\FAMILY"));
    EXPECT_FALSE(DirectoryExists("T:\\FAMILY\\SMITH.NAM"));
    EXPECT_FALSE(FileExists("T:\\FAMILY\\JONES.NAM"));
    EXPECT_EQ(FileLength("T:\\family\\smith.nam"), 3);
    EXPECT_EQ(ErrorNumberOf([] { FileLength("T:\\NONE"); }), err::kFileNotFound);
}

TEST_F(FileSystemTest, DeleteFileRemovesTheFileOr53) {
    WriteFile("Old.txt", "x");
    DeleteFile("T:\\OLD.TXT");
    EXPECT_FALSE(fs::exists(Root() / "Old.txt"));
    EXPECT_EQ(ErrorNumberOf([] { DeleteFile("T:\\OLD.TXT"); }), err::kFileNotFound);
}

TEST_F(FileSystemTest, RenameFileMovesAndNamesTheNewFileAsWritten) {
    WriteFile("Old.txt", "x");
    WriteFile("Taken.txt", "y");
    RenameFile("T:\\OLD.TXT", "T:\\NEW.TXT");
    EXPECT_EQ(ReadFile("NEW.TXT"), "x");
    EXPECT_EQ(ErrorNumberOf([] { RenameFile("T:\\OLD.TXT", "T:\\B.TXT"); }), err::kFileNotFound);
    EXPECT_EQ(ErrorNumberOf([] { RenameFile("T:\\NEW.TXT", "T:\\TAKEN.TXT"); }),
              err::kFileAlreadyExists);
    EXPECT_EQ(ErrorNumberOf([] { RenameFile("T:\\NEW.TXT", "T:\\NODIR\\B.TXT"); }),
              err::kPathNotFound);
}

TEST_F(FileSystemTest, MakeDirectoryCreatesTheFolderAsWritten) {
    MakeDirectory("T:\\NEWDIR");
    EXPECT_TRUE(fs::is_directory(Root() / "NEWDIR"));
    EXPECT_EQ(ErrorNumberOf([] { MakeDirectory("T:\\newdir"); }), err::kPathFileAccessError);
    EXPECT_EQ(ErrorNumberOf([] { MakeDirectory("T:\\NODIR\\SUB"); }), err::kPathNotFound);
}

}  // namespace
}  // namespace jqv
