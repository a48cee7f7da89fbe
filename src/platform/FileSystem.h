#pragma once
// File and folder operations on DOS-style paths.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

bool FileExists(std::string_view dosPath);
bool DirectoryExists(std::string_view dosPath);
// Throws 53 when the file is missing, 75 when it cannot be removed.
void DeleteFile(std::string_view dosPath);
// Throws 53 when the old file is missing, 58 when the new one exists.
void RenameFile(std::string_view oldDosPath, std::string_view newDosPath);
// Throws 76 when the folder above it is missing, 75 when the folder cannot be made (it exists
// already, or access is denied).
void MakeDirectory(std::string_view dosPath);
std::int64_t FileLength(std::string_view dosPath);

// Deletes the file when it is there.
void DeleteIfPresent(std::string_view dosPath);
// Puts the complete file temporary in the place of target. The old target is kept aside as
// backup until the new one is in place, and put back when that rename fails; then the error
// is thrown.
void ReplaceFileWith(std::string_view temporary, std::string_view target, std::string_view backup);

}  // namespace jqv
