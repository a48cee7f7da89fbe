#pragma once
// Reading and writing whole files as bytes.

#include <filesystem>
#include <string>
#include <string_view>

namespace jqv::defc {

// Throws DefcError naming the file when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
// Creates the folders on the way; throws DefcError when the file cannot be written.
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace jqv::defc
