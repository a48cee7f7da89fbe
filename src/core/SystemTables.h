#pragma once
// The system tables: the table definition file, loading and freeing tables in the shared pool,
// and the arrays start-up builds from the most used tables.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/DefinitionFileMode.h"

namespace jqv {

constexpr int kDefinitionChannel = 1;

// Full name of the table file for the current TablePrefix.
std::string TableDefinitionFileName();

// Read, Write or New. Leaves the file open on channel #1 on success. Result in LastStatus.
void OpenTableDefinitionFile(DefinitionFileMode mode);

// name: a table name, "ALL" or "INITIAL". index receives the table number for a single name (0
// when not found). width: the wanted entry width, 0 for the directory's. Closes all files.
void LoadSystemTable(std::string_view name, std::int16_t& index, int width);

// Loads each named table in turn as LoadSystemTable(name, index, 0) does and hands take its
// index, with the same messages, status and result. While the loads go well and the file's
// version is one read as it stands, the table file stays open from one load to the next
// instead of being opened for each; take must leave the channels alone. Closes all files.
void LoadSystemTablesInTurn(std::span<const std::string_view> names,
                            const std::function<void(std::int16_t index)>& take);

// A table name or "ALL". Always succeeds.
void FreeSystemTable(std::string_view name);

// Reads the TABLES section of the init data file into the table directory.
void ReadSystemTablesSection();

// Run once by start-up: reads the TABLES and SKEGTAB sections, loads the tables and builds the
// start-up arrays.
void LoadStartupTables();

// The number of the table (1-based), 0 when the TABLES section does not name it.
std::int16_t FindSystemTable(std::string_view name);
// The texts of a loaded table in chain order.
std::vector<std::string> SystemTableRows(std::int16_t index);

}  // namespace jqv
