#pragma once
// Definition files for the customization viewers: a small set written in the test folder, or
// the files compiled from data/, loaded as start-up leaves them.

#include <filesystem>

namespace jqv::testing {

// Writes the init data file, the table file and the message file of a small set and reads their
// sections:
//   tables TABLES (5 rows), GENDER (2), NOLAYOUT (2, flags 0x85), EMPTY (none), NODESC (1,
//   without an entry in TABLES) and MISSING (listed in the init data file, not in the table
//   file);
//   message groups XXXX (2 messages), TABL (1), MSGS (listed, not in the message file) and
//   CHGD (1, group word 0x81); the table GROUPS lists them and NONE, which is no group.
void WriteSmallDefinitionFiles();

// Copies the compiled init data, table and message files into folder and loads them as
// start-up does.
void LoadCompiledDefinitionFiles(const std::filesystem::path& folder);

}  // namespace jqv::testing
