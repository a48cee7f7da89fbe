#pragma once
// Layout of the table definition file (TABLE.TDF): the 10-byte header, a directory of 20-byte
// entries from offset 10, and each table's rows (a length byte and that many bytes) at its
// 1-based Position. All numbers are signed 16-bit little-endian.

#include <string>
#include <string_view>
#include <vector>

#include "core/SharedState.h"

namespace jqv {

constexpr std::size_t kTableDirectoryEntrySize = 20;

TableDirectoryEntry DecodeTableDirectoryEntry(std::string_view bytes);
std::string EncodeTableDirectoryEntry(const TableDirectoryEntry& entry);

// One table as a whole: its directory entry (Name, Flags, EntryLength, KeyStart, KeyLength;
// EntryCount and Position are filled when the file is built) and its rows.
struct TableSource {
    TableDirectoryEntry Entry;
    std::vector<std::string> Rows;
};

// Lays out a whole file. Throws RunTimeError 6 when a table would begin past byte 32767, a count
// does not fit 16 bits or a row is longer than 255 bytes. A table without rows gets Position 0.
std::string BuildTableDefinitionFile(const std::vector<TableSource>& tables);

// Reads a whole file back, checking every count and position against the file's size. Throws
// RunTimeError 62 (or 13 for a wrong tag) on a damaged file.
std::vector<TableSource> ParseTableDefinitionFile(std::string_view bytes,
                                                  DefFileHeader* header = nullptr);

}  // namespace jqv
