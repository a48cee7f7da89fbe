#pragma once
// The 10-byte head shared by the printer, table and message definition files, and the layout the
// table and message files share after it: a directory of fixed-size entries from offset 10, then
// blocks of counted texts (a length byte and that many bytes) at 1-based positions.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/SharedState.h"

namespace jqv {

constexpr std::size_t kDefFileHeaderSize = 10;

// Throws RunTimeError 62 when fewer than 10 bytes are given.
DefFileHeader DecodeDefFileHeader(std::string_view bytes);
std::string EncodeDefFileHeader(const DefFileHeader& header);

// Lays out a whole file: the header (tag, version 0, one directory entry per block, the total of
// all blocks' texts, the file's size capped at 32767), the directory and the blocks. entry(i,
// count, position) gives block i's directory entry of entrySize bytes; an empty block gets
// position 0. Throws RunTimeError 6 when a block would begin past byte 32767, a count does not
// fit 16 bits or a text is longer than 255 bytes. entry must give exactly entrySize bytes.
using DefFileEntryEncoder =
    std::function<std::string(std::size_t index, std::int16_t count, std::int16_t position)>;
std::string BuildDefFile(std::string_view tag, std::size_t entrySize,
                         std::span<const std::vector<std::string>* const> blocks,
                         const DefFileEntryEncoder& entry);

// Reads the header of such a file and checks it: RunTimeError 13 for another tag, 62 when the
// file is shorter than the header and the directory it announces, or the entry total is
// negative or larger than the bytes after the directory could hold.
DefFileHeader ReadDefFileHeader(std::string_view bytes, std::string_view tag,
                                std::size_t entrySize);

// Reads count texts from a 1-based position. Position 0 is an empty block. A position inside the
// header or directory (before directoryEnd) or past the end, a negative count or texts running
// past the end throw RunTimeError 62.
std::vector<std::string> ReadDefFileBlock(std::string_view bytes, std::size_t directoryEnd,
                                          std::int16_t position, std::int16_t count);

}  // namespace jqv
