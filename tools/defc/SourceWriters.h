#pragma once
// Writing compiled contents back as readable sources, in the forms the compiler reads. Each
// writer reads its text back with the compiler's own reader and throws SourceProblem when the
// sources could not give the same contents again.

#include <string>
#include <vector>

#include "core/MessageDefinitionFile.h"
#include "core/TableDefinitionFile.h"
#include "defc/CompiledInitData.h"

namespace jqv::defc {

// data/init.txt: the GROUPS and REPORTS sections lose their count line, the TABLES section keeps
// only the table names (their counts and widths come from the table sources).
std::string InitSourceText(const std::vector<CompiledInitSection>& sections);

// The name of a table's source file without its extension (the table name, trailing blanks
// removed) and the file's text.
std::string TableSourceStem(const TableSource& table);
std::string TableSourceText(const TableSource& table);

// The name of a group's messages file without its extension (the group code) and its text.
std::string MessageSourceStem(const MessageGroupSource& group);
std::string MessageSourceText(const MessageGroupSource& group);

}  // namespace jqv::defc
