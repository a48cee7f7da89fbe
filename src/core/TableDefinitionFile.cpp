#include "core/TableDefinitionFile.h"

#include "core/DefinitionFileHeader.h"
#include "platform/Bytes.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {
constexpr std::string_view kTableFileTag = "TDF";
}

TableDirectoryEntry DecodeTableDirectoryEntry(std::string_view bytes) {
    if (bytes.size() < kTableDirectoryEntrySize) throw RunTimeError(err::kInputPastEndOfFile);
    ByteReader in(bytes);
    TableDirectoryEntry entry;
    entry.Name = in.Text(8);
    entry.Flags = in.I16();
    entry.EntryCount = in.I16();
    entry.Position = in.I16();
    entry.EntryLength = in.I16();
    entry.KeyStart = in.I16();
    entry.KeyLength = in.I16();
    return entry;
}

std::string EncodeTableDirectoryEntry(const TableDirectoryEntry& entry) {
    ByteWriter out;
    out.Text(entry.Name, 8);
    out.I16(entry.Flags);
    out.I16(entry.EntryCount);
    out.I16(entry.Position);
    out.I16(entry.EntryLength);
    out.I16(entry.KeyStart);
    out.I16(entry.KeyLength);
    return out.Take();
}

std::string BuildTableDefinitionFile(const std::vector<TableSource>& tables) {
    std::vector<const std::vector<std::string>*> blocks;
    blocks.reserve(tables.size());
    for (const TableSource& table : tables)
        blocks.push_back(&table.Rows);
    return BuildDefFile(kTableFileTag, kTableDirectoryEntrySize, blocks,
                        [&](std::size_t i, std::int16_t count, std::int16_t position) {
                            TableDirectoryEntry entry = tables[i].Entry;
                            entry.EntryCount = count;
                            entry.Position = position;
                            return EncodeTableDirectoryEntry(entry);
                        });
}

std::vector<TableSource> ParseTableDefinitionFile(std::string_view bytes, DefFileHeader* header) {
    const DefFileHeader head = ReadDefFileHeader(bytes, kTableFileTag, kTableDirectoryEntrySize);
    const std::size_t count = static_cast<std::size_t>(head.DirectoryCount);
    const std::size_t directoryEnd = kDefFileHeaderSize + count * kTableDirectoryEntrySize;
    std::vector<TableSource> tables(count);
    for (std::size_t i = 0; i < count; ++i) {
        TableSource& table = tables[i];
        table.Entry = DecodeTableDirectoryEntry(
            bytes.substr(kDefFileHeaderSize + i * kTableDirectoryEntrySize));
        table.Rows =
            ReadDefFileBlock(bytes, directoryEnd, table.Entry.Position, table.Entry.EntryCount);
    }
    if (header) *header = head;
    return tables;
}

}  // namespace jqv
