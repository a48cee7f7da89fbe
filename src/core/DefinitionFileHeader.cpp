/*
 * Reads and writes definition files made of a header, a directory and blocks of counted texts.
 * BuildDefFile lays out the blocks first and the header last, because the totals are known only
 * then. For reading, ReadDefFileHeader checks the header against the file's length, and
 * ReadDefFileBlock then fetches a block by the position and count the caller took from its
 * directory entry. Sizes and positions are 16-bit signed numbers in the file, so values are
 * checked before they are narrowed or used as lengths.
 */
#include "core/DefinitionFileHeader.h"

#include <algorithm>
#include <limits>

#include "platform/Bytes.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

constexpr std::size_t kMaxInt16 = std::numeric_limits<std::int16_t>::max();
constexpr std::size_t kMaxCountedText = 255;

std::int16_t CheckedInt16(std::size_t value) {
    if (value > kMaxInt16) throw RunTimeError(err::kOverflow);
    return static_cast<std::int16_t>(value);
}

}  // namespace

DefFileHeader DecodeDefFileHeader(std::string_view bytes) {
    if (bytes.size() < kDefFileHeaderSize) throw RunTimeError(err::kInputPastEndOfFile);
    ByteReader in(bytes);
    DefFileHeader header;
    // The order of the reads is the file's layout, 3 + 1 + 2 + 2 + 2 = 10 bytes, and must match
    // EncodeDefFileHeader.
    header.Tag = in.Text(3);
    header.Version = in.U8();
    header.DirectoryCount = in.I16();
    header.EntryTotal = in.I16();
    header.FileSize = in.I16();
    return header;
}

std::string EncodeDefFileHeader(const DefFileHeader& header) {
    ByteWriter out;
    out.Text(header.Tag, 3);
    out.U8(header.Version);
    out.I16(header.DirectoryCount);
    out.I16(header.EntryTotal);
    out.I16(header.FileSize);
    return out.Take();
}

std::string BuildDefFile(std::string_view tag, std::size_t entrySize,
                         std::span<const std::vector<std::string>* const> blocks,
                         const DefFileEntryEncoder& entry) {
    DefFileHeader header;
    header.Tag = std::string(tag);
    header.DirectoryCount = CheckedInt16(blocks.size());

    ByteWriter directory;
    ByteWriter body;
    // With two blocks and 4-byte entries the directory ends at 10 + 2 * 4 = 18, so the first text
    // block begins at position 19.
    const std::size_t directoryEnd = kDefFileHeaderSize + blocks.size() * entrySize;
    std::size_t total = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::vector<std::string>& texts = *blocks[i];
        const std::int16_t count = CheckedInt16(texts.size());
        std::int16_t position = 0;
        // The 1 makes the offset a 1-based position. An empty block skips the check, so it may
        // follow a body that has grown past 32767 bytes.
        if (!texts.empty()) position = CheckedInt16(directoryEnd + body.Size() + 1);
        for (const std::string& text : texts) {
            // The length byte before a text can hold no more than 255.
            if (text.size() > kMaxCountedText) throw RunTimeError(err::kOverflow);
            body.CountedText(text);
        }
        total += texts.size();
        directory.Raw(entry(i, count, position));
    }
    header.EntryTotal = CheckedInt16(total);
    // The size is capped where the other values throw: the last block may start within 32767 bytes
    // and still run beyond them.
    header.FileSize = static_cast<std::int16_t>(std::min(directoryEnd + body.Size(), kMaxInt16));

    std::string file = EncodeDefFileHeader(header);
    file += directory.Bytes();
    file += body.Bytes();
    return file;
}

DefFileHeader ReadDefFileHeader(std::string_view bytes, std::string_view tag,
                                std::size_t entrySize) {
    DefFileHeader header = DecodeDefFileHeader(bytes);
    if (header.Tag != tag) throw RunTimeError(err::kTypeMismatch);
    // A negative count would turn into a huge size in the casts below.
    if (header.DirectoryCount < 0 || header.EntryTotal < 0)
        throw RunTimeError(err::kInputPastEndOfFile);
    const std::size_t directorySize = static_cast<std::size_t>(header.DirectoryCount) * entrySize;
    // The subtraction cannot wrap, because DecodeDefFileHeader has refused anything shorter than
    // the header.
    if (bytes.size() - kDefFileHeaderSize < directorySize)
        throw RunTimeError(err::kInputPastEndOfFile);
    // Every text takes at least its length byte after the directory.
    const std::size_t afterDirectory = bytes.size() - kDefFileHeaderSize - directorySize;
    if (static_cast<std::size_t>(header.EntryTotal) > afterDirectory)
        throw RunTimeError(err::kInputPastEndOfFile);
    return header;
}

std::vector<std::string> ReadDefFileBlock(std::string_view bytes, std::size_t directoryEnd,
                                          std::int16_t position, std::int16_t count) {
    // Tested before position 0, so a negative count is an error even for a block marked empty.
    // With position 0 a positive count is ignored.
    if (count < 0) throw RunTimeError(err::kInputPastEndOfFile);
    if (position == 0) return {};
    // Positions are 1-based, so directoryEnd itself is still the directory's last byte and the
    // first valid position is one more.
    if (position < 0 || static_cast<std::size_t>(position) <= directoryEnd ||
        static_cast<std::size_t>(position) > bytes.size())
        throw RunTimeError(err::kInputPastEndOfFile);
    ByteReader in(bytes, static_cast<std::size_t>(position) - 1);
    // Every text takes at least its length byte.
    if (static_cast<std::size_t>(count) > in.Remaining())
        throw RunTimeError(err::kInputPastEndOfFile);
    std::vector<std::string> texts;
    // The test above limits count to the bytes left, so a damaged count cannot ask for more room
    // than the file could fill.
    texts.reserve(static_cast<std::size_t>(count));
    for (std::int16_t i = 0; i < count; ++i)
        texts.push_back(in.CountedText());
    return texts;
}

}  // namespace jqv
