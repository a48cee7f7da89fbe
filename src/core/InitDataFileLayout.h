#pragma once
// Writing the init data file (JQVWINIT.DAT): a directory of its sections (the count, then each
// section's name and 1-based byte position), then the sections' items. Lines end in CR LF.

#include <string>
#include <vector>

namespace jqv {

struct InitSectionSource {
    std::string Name;
    std::vector<std::string> Lines;  // the section's item lines, written as they stand
};

// Lays out the whole file with the positions computed. Throws RunTimeError 6 when a section would
// begin past byte 32767.
std::string BuildInitDataFile(const std::vector<InitSectionSource>& sections);

}  // namespace jqv
