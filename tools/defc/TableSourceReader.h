#pragma once
// Reading data/tables/NAME.txt: the directives @width N (required), @key START LENGTH (default
// 1 1) and @flags N (default 0), and one row per other line (see RowNotation.h).

#include <string>
#include <string_view>

#include "core/TableDefinitionFile.h"

namespace jqv::defc {

// Throws DefcError naming fileName and the line.
TableSource ReadTableSource(std::string_view name, std::string_view bytes,
                            const std::string& fileName);

}  // namespace jqv::defc
