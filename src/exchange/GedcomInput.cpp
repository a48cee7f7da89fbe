#include "exchange/GedcomInput.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "exchange/GedcomDecoding.h"
#include "exchange/GedcomFile.h"
#include "platform/Channels.h"

namespace jqv {

namespace {

constexpr std::size_t kChunk = 256 * 1024;
constexpr std::size_t kSmallestBuffer = 4096;
// A line keeps at most this many bytes: enough for kGedcomLineBound characters in any encoding.
constexpr std::size_t kRawBound = 4 * kGedcomLineBound;

constexpr unsigned kCr = '\r';
constexpr unsigned kLf = '\n';
constexpr unsigned kBlank = ' ';
constexpr unsigned kNoUnit = 0xFFFFFFFF;

bool IsUtf16(GedcomEncoding e) {
    return e == GedcomEncoding::Utf16Le || e == GedcomEncoding::Utf16Be;
}

// The encoding that decides how lines are split: UTF-16 by its mark or by name.
GedcomEncoding SplittingEncoding(const GedcomModuleState& g) {
    if (g.Input.Mark != GedcomEncoding::Automatic) return g.Input.Mark;
    return g.GedcomNamedEncoding;
}

// Reads more of the file behind the unread bytes, which move to the front of the buffer; false
// when the volume has no more bytes.
bool Fill(GedcomInputState& in) {
    if (in.Next > 0) {
        std::memmove(in.Buffer.data(), in.Buffer.data() + in.Next, in.End - in.Next);
        in.BufferStart += static_cast<std::int64_t>(in.Next);
        in.End -= in.Next;
        in.Next = 0;
    }
    const std::int64_t at = in.BufferStart + static_cast<std::int64_t>(in.End);
    if (at >= in.Length || in.End >= in.Buffer.size()) return false;
    const auto count = static_cast<std::size_t>(std::min<std::int64_t>(
        static_cast<std::int64_t>(in.Buffer.size() - in.End), in.Length - at));
    const std::span<char> scratch(in.Buffer.data() + in.End, count);
    const std::string_view got = ReadBytesView(kGedcomChannel, at + 1, scratch);
    if (got.data() != scratch.data()) std::memcpy(scratch.data(), got.data(), count);
    in.End += count;
    return true;
}

std::int64_t Offset(const GedcomInputState& in) {
    return in.BufferStart + static_cast<std::int64_t>(in.Next);
}

void SeekOffset(GedcomInputState& in, std::int64_t offset) {
    offset = std::clamp<std::int64_t>(offset, 0, in.Length);
    if (offset >= in.BufferStart && offset <= in.BufferStart + static_cast<std::int64_t>(in.End)) {
        in.Next = static_cast<std::size_t>(offset - in.BufferStart);
        return;
    }
    in.BufferStart = offset;
    in.Next = in.End = 0;
}

// The UTF-16 unit at the reader's position, or kNoUnit when less than a unit is left.
unsigned PeekUnit16(GedcomInputState& in, bool bigEndian) {
    if (in.End - in.Next < 2 && !Fill(in)) return kNoUnit;
    if (in.End - in.Next < 2) return kNoUnit;
    const auto* p = reinterpret_cast<const unsigned char*>(in.Buffer.data() + in.Next);
    return bigEndian ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
}

// Passes over line ends and blanks up to the first other unit; the reader is then at the start
// of that unit's line. False at the end of the volume.
bool SkipBlankLines8(GedcomInputState& in) {
    std::int64_t lineStart = Offset(in);
    for (;;) {
        if (in.Next == in.End && !Fill(in)) return false;
        const char c = in.Buffer[in.Next];
        if (c == '\r' || c == '\n') {
            ++in.Next;
            lineStart = Offset(in);
        } else if (c == ' ') {
            ++in.Next;
        } else {
            SeekOffset(in, lineStart);
            return true;
        }
    }
}

bool SkipBlankLines16(GedcomInputState& in, bool bigEndian) {
    std::int64_t lineStart = Offset(in);
    for (;;) {
        const unsigned unit = PeekUnit16(in, bigEndian);
        if (unit == kNoUnit) {
            in.Next = in.End;  // half a unit at the end is no line
            return false;
        }
        if (unit == kCr || unit == kLf) {
            in.Next += 2;
            lineStart = Offset(in);
        } else if (unit == kBlank) {
            in.Next += 2;
        } else {
            SeekOffset(in, lineStart);
            return true;
        }
    }
}

static_assert(std::endian::native == std::endian::little, "the line scan reads words");
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// The bytes of a word that are CR or LF, flagged in their high bits (the lowest flag is exact).
std::uint64_t LineEndBytes(std::uint64_t word) {
    const std::uint64_t cr = word ^ (kOnes * '\r');
    const std::uint64_t lf = word ^ (kOnes * '\n');
    return ((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs);
}

// The first CR or LF in [from, to), or to; ORs every byte before it into seen.
const char* FindLineEnd(const char* from, const char* to, std::uint64_t& seen) {
    const char* at = from;
    while (to - at >= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        if (const std::uint64_t ends = LineEndBytes(word); ends != 0) {
            const int before = std::countr_zero(ends) / 8;
            if (before > 0) seen |= word & (~0ULL >> (64 - 8 * before));
            return at + before;
        }
        seen |= word;
        at += 8;
    }
    while (at < to && *at != '\r' && *at != '\n')
        seen |= static_cast<unsigned char>(*at++);
    return at;
}

// Appends the bytes up to the line end in the buffer to Raw (within the bound); true when the
// line end was found.
bool TakeBytesOfLine(GedcomInputState& in, bool& highBytes) {
    const char* from = in.Buffer.data() + in.Next;
    const char* to = in.Buffer.data() + in.End;
    std::uint64_t seen = 0;
    const char* at = FindLineEnd(from, to, seen);
    highBytes = highBytes || (seen & kHighs) != 0;
    const auto count = static_cast<std::size_t>(at - from);
    if (in.Raw.size() < kRawBound) in.Raw.append(from, std::min(count, kRawBound - in.Raw.size()));
    in.Next += count;
    return at < to;
}

void TakeUnitsOfLine(GedcomInputState& in, bool bigEndian, bool& highBytes) {
    for (;;) {
        const unsigned unit = PeekUnit16(in, bigEndian);
        if (unit == kNoUnit) {
            if (in.End - in.Next == 1) in.Raw.push_back(in.Buffer[in.Next++]);
            return;
        }
        if (unit == kCr || unit == kLf) return;
        highBytes = highBytes || unit > 0x7F;
        if (in.Raw.size() < kRawBound) in.Raw.append(in.Buffer.data() + in.Next, 2);
        in.Next += 2;
    }
}

}  // namespace

void StartGedcomInput(GedcomModuleState& g, bool firstVolume) {
    GedcomInputState& in = g.Input;
    in.Length = ChannelLength(kGedcomChannel);
    // As large as the volume, up to one chunk: a small file needs no large buffer.
    const auto size = static_cast<std::size_t>(std::clamp<std::int64_t>(
        in.Length, static_cast<std::int64_t>(kSmallestBuffer), static_cast<std::int64_t>(kChunk)));
    if (in.Buffer.size() < size) in.Buffer.resize(size);
    in.BufferStart = 0;
    in.Next = in.End = 0;
    in.Raw.clear();
    Fill(in);
    std::size_t markLength = 0;
    const GedcomEncoding mark = ByteOrderMarkOf(
        std::string_view(in.Buffer.data(), std::min<std::size_t>(in.End, 3)), markLength);
    if (firstVolume || mark != GedcomEncoding::Automatic) in.Mark = mark;
    in.Next = markLength;
}

bool GedcomInputHasLine(GedcomModuleState& g) {
    const GedcomEncoding split = SplittingEncoding(g);
    if (IsUtf16(split)) return SkipBlankLines16(g.Input, split == GedcomEncoding::Utf16Be);
    return SkipBlankLines8(g.Input);
}

bool ReadGedcomRawLine(GedcomModuleState& g, bool& highBytes) {
    GedcomInputState& in = g.Input;
    highBytes = false;
    in.Raw.clear();
    if (!GedcomInputHasLine(g)) return false;
    const GedcomEncoding split = SplittingEncoding(g);
    if (IsUtf16(split)) {
        TakeUnitsOfLine(in, split == GedcomEncoding::Utf16Be, highBytes);
        return true;
    }
    while (!TakeBytesOfLine(in, highBytes)) {
        if (!Fill(in)) break;
    }
    return true;
}

GedcomEncoding GedcomInputEncoding(GedcomModuleState& g, std::string_view raw, bool highBytes) {
    const GedcomEncoding split = SplittingEncoding(g);
    if (split != GedcomEncoding::Automatic) return split;
    GedcomInputState& in = g.Input;
    if (in.Decided == GedcomEncoding::Automatic && highBytes)
        in.Decided = IsMultiByteUtf8(raw) ? GedcomEncoding::Utf8 : GedcomEncoding::CodePage;
    return in.Decided;
}

std::int64_t GedcomInputPosition(const GedcomInputState& in) {
    return Offset(in) + 1;
}

void SeekGedcomInput(GedcomInputState& in, std::int64_t position) {
    SeekOffset(in, position - 1);
}

}  // namespace jqv
