/*
 * Holds one unbroken run of bytes that starts at file offset From, and merges into it the writes
 * that fall inside it or continue it. Other writes send the run to the file and begin a new one.
 * Whoever owns the buffer must call WriteHeldReferences before the channel closes, or the last run
 * is lost.
 */
#include "reportkit/ReferenceWriteBuffer.h"

#include <algorithm>

#include "platform/Channels.h"

namespace jqv {

namespace {

// Held bytes are written once they reach this size.
constexpr std::size_t kBlock = 64 * 1024;

std::int64_t HeldEnd(const ReferenceWriteBuffer& held) {
    return held.From + static_cast<std::int64_t>(held.Bytes.size());
}

}  // namespace

void BufferedReferenceWrite(ReferenceWriteBuffer& held, int channel, std::int64_t offset,
                            std::string_view bytes) {
    // With From 1000 and 200 bytes held, a write at 1200 extends the run, while one at 1201 would
    // leave a gap and starts a new run.
    if (held.Bytes.empty() || offset < held.From || offset > HeldEnd(held)) {
        WriteHeldReferences(held, channel);
        held.From = offset;
    }
    const auto at = static_cast<std::size_t>(offset - held.From);
    // Grows but does not shrink, so rewriting a record in the middle keeps the bytes after it.
    if (at + bytes.size() > held.Bytes.size()) held.Bytes.resize(at + bytes.size());
    std::copy(bytes.begin(), bytes.end(), held.Bytes.begin() + static_cast<std::ptrdiff_t>(at));
    if (held.Bytes.size() >= kBlock) WriteHeldReferences(held, channel);
}

std::string BufferedReferenceRead(ReferenceWriteBuffer& held, int channel, std::int64_t offset,
                                  std::size_t count) {
    const std::int64_t end = offset + static_cast<std::int64_t>(count);
    if (!held.Bytes.empty() && offset >= held.From && end <= HeldEnd(held))
        return held.Bytes.substr(static_cast<std::size_t>(offset - held.From), count);
    // Part of the range is held and part is not, so the run goes out first and the file then has
    // all of it.
    if (!held.Bytes.empty() && offset < HeldEnd(held) && end > held.From)
        WriteHeldReferences(held, channel);
    return ReadBytes(channel, offset + 1, count);
}

void WriteHeldReferences(ReferenceWriteBuffer& held, int channel) {
    if (held.Bytes.empty()) return;
    std::string bytes;
    // Emptied before the write, so an error thrown there cannot leave bytes that a later call
    // would write again.
    bytes.swap(held.Bytes);
    WriteBytes(channel, held.From + 1, bytes);
}

}  // namespace jqv
