#pragma once
// The reference file's writes of a running report, held in memory and written in blocks: the
// report appends an entry for nearly every line, and one system call per block costs far less
// than one per entry. Held bytes are the latest for their offsets, so reads see them, and a
// write that neither falls in them nor extends them writes them first: the file ends up with
// the same bytes as when every write went straight to it.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

struct ReferenceWriteBuffer {
    std::int64_t From = 0;  // the file offset (0-based) of Bytes[0]
    std::string Bytes;
};

// Writes bytes at the 0-based offset of the file open on the channel, through the buffer.
void BufferedReferenceWrite(ReferenceWriteBuffer& held, int channel, std::int64_t offset,
                            std::string_view bytes);

// The count bytes at the 0-based offset, seen through the buffer.
std::string BufferedReferenceRead(ReferenceWriteBuffer& held, int channel, std::int64_t offset,
                                  std::size_t count);

// Writes the held bytes to the file; they are dropped even when the write fails (the error is
// thrown), so a failure is reported once.
void WriteHeldReferences(ReferenceWriteBuffer& held, int channel);

}  // namespace jqv
