#pragma once
// Reading a compiled init data file back for the dump: its directory and each section's lines.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jqv::defc {

struct CompiledInitSection {
    std::string Name;
    std::int32_t Position = 0;
    bool InFile = false;  // the position lies within the file (or just past its last byte)
    // The lines from the position up to the next section's position or the end of the file.
    std::vector<std::string> Lines;
};

// Throws SourceProblem when the directory cannot be read.
std::vector<CompiledInitSection> ReadCompiledInitData(std::string_view bytes);

}  // namespace jqv::defc
