#pragma once
// Reading and writing whole files as bytes, and finding the source files of a folder.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace jqv::defc {

constexpr std::string_view kSourceExtension = ".txt";

// The source files of a folder (stem -> path), one for each .txt file; none when there is no such
// folder.
std::map<std::string, std::filesystem::path> SourceFilesIn(const std::filesystem::path& folder);

// Throws DefcError naming the file when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Creates the folders on the way; throws DefcError when the file cannot be written.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace jqv::defc
