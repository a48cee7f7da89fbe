#pragma once
// Converting the current setup's short address dataset (108-byte records) into a long one
// (152-byte records), keeping the old file under the extension ".OAF".

#include <functional>
#include <string>
#include <string_view>

namespace jqv {

// The long dataset for the bytes of a short one: the header with the long mark and 133 zero
// bytes, then each record 1 to the header's highest record (free records too) with its prefix
// unchanged and its body widened. Throws RunTimeError 62 when the bytes end before the last
// record the header names.
std::string ConvertShortAddressFile(std::string_view bytes);

// The file name with its own extension replaced (a dot in a folder name is not one).
std::string WithFileExtension(std::string_view path, std::string_view extension);

// Writes the new dataset's bytes to a DOS path; the conversion writes through it.
using ConvertedFileWriter = std::function<void(const std::string& path, const std::string& bytes)>;

// The command of that name: asks GDCMM051, writes the long dataset to a temporary file, then
// renames the live file to ".OAF" (an older one is deleted first) and gives the new file the live
// name. Esc at the rename notice puts everything back. A file error shows GDCMM052 and leaves
// the dataset as it was. LastStatus -1 when converted.
void ConvertAddressFileToLongFormat();
// The same with another writer (tests inject write failures through it).
void ConvertAddressFileToLongFormat(const ConvertedFileWriter& write);

}  // namespace jqv
