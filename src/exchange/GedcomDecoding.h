#pragma once
// The character sets of transfer files turned into the store's code page: UTF-8, UTF-16 in
// either byte order, ANSEL, ASCII, code page 437 (IBM PC), Mac Roman and the code page itself.
// A letter the code page lacks keeps its base letter (the letters of Unicode's canonical
// decompositions); another character the code page lacks, and a byte that is not a character of
// the set, becomes one "?". Both are counted.

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/GedcomState.h"

namespace jqv {

// The encoding a byte-order mark at the start of a file names (UTF-8, UTF-16 little-endian or
// big-endian) and the mark's length; Automatic with length 0 when there is none.
GedcomEncoding ByteOrderMarkOf(std::string_view start, std::size_t& length);

// True when the bytes are valid UTF-8 and hold at least one multi-byte sequence.
bool IsMultiByteUtf8(std::string_view bytes);

// Appends the bytes of one line in the encoding to out, in the code page; adds what it changed
// to changes, and where it changed anything, sets the line as written. Automatic reads the
// bytes as they stand.
void DecodeGedcomText(std::string_view bytes, GedcomEncoding encoding, std::string& out,
                      GedcomLineChanges& changes);

}  // namespace jqv
