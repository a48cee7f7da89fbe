#pragma once
// Small definition files for the loader tests, written with the program's own layouts.

#include <string>
#include <vector>

#include "core/InitDataFileLayout.h"
#include "core/MessageDefinitionFile.h"
#include "core/TableDefinitionFile.h"

namespace jqv::testing {

TableSource Table(const std::string& name, int width, std::vector<std::string> rows,
                  int keyStart = 1, int keyLength = 1);

// A stored message: key "M021", answer flag (' ' asks nothing), default answer, text.
std::string Message(const std::string& key, char answerFlag, char defaultAnswer,
                    const std::string& text);
MessageGroupSource Group(const std::string& code, std::vector<std::string> messages);

// The TABLES section lines for these tables (name, entry count, width), in order.
InitSectionSource TablesSection(const std::vector<TableSource>& tables);
// The GROUPS section lines for these codes.
InitSectionSource GroupsSection(const std::vector<std::string>& codes);

// The tables start-up needs, with a few rows each.
std::vector<TableSource> StartupTables();

}  // namespace jqv::testing
