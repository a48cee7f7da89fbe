#include "exchange/GedcomInput.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "exchange/GedcomDecoding.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomLineTape.h"
#include "platform/Channels.h"

namespace jqv {

namespace {

// A line keeps at most this many bytes: enough for kGedcomLineBound characters in any encoding.
constexpr std::size_t kRawBound = 4 * kGedcomLineBound;
// The room for file bytes of a large file: enough for the kept bytes of any line, so that a
// line that fills the buffer keeps as many bytes as one the buffer holds whole; no more, as
// every page of it is touched.
constexpr std::size_t kChunk = 132 * 1024;
static_assert(kChunk >= kRawBound);
constexpr std::size_t kSmallestBuffer = 4096;
// Bytes behind the buffer's room for file bytes that the line scan may read (and ignores).
constexpr std::size_t kSlack = 16;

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

// The bytes of Buffer that may hold file bytes.
std::size_t Capacity(const GedcomInputState& in) {
    return in.Buffer.size() - kSlack;
}

bool Within(const char* p, const char* data, std::size_t size) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto from = reinterpret_cast<std::uintptr_t>(data);
    return p != nullptr && at >= from && at <= from + size;
}

// Whether p points into the buffer or into Raw, which the reader changes under the line.
bool InReaderBytes(const GedcomInputState& in, const char* p) {
    return Within(p, in.Buffer.data(), in.Buffer.size()) ||
           Within(p, in.Raw.data(), in.Raw.capacity());
}

// A view into the text at from moved to the same place in the copy at to.
void Rebase(std::string_view& view, const char* from, const char* to) {
    if (view.data() == nullptr) return;
    const auto offset =
        reinterpret_cast<std::uintptr_t>(view.data()) - reinterpret_cast<std::uintptr_t>(from);
    view = std::string_view(to + offset, view.size());
}

// The texts of the line last read lie in the buffer or in Raw: they move to Kept before those
// bytes move or are read over, so they stay valid until the next line is read (also when that
// read fails).
void KeepLine(GedcomModuleState& g) {
    if (InReaderBytes(g.Input, g.GedcomLineText.data())) KeepGedcomLineText(g);
}

// Reads more of the file behind the unread bytes, which move to the front of the buffer; false
// when the volume has no more bytes or the buffer is full.
bool Fill(GedcomModuleState& g) {
    GedcomInputState& in = g.Input;
    KeepLine(g);
    if (in.Next > 0) {
        std::memmove(in.Buffer.data(), in.Buffer.data() + in.Next, in.End - in.Next);
        in.BufferStart += static_cast<std::int64_t>(in.Next);
        in.End -= in.Next;
        in.Next = 0;
    }
    const std::int64_t at = in.BufferStart + static_cast<std::int64_t>(in.End);
    if (at >= in.Length || in.End >= Capacity(in)) return false;
    const auto count = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(Capacity(in) - in.End), in.Length - at));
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
unsigned PeekUnit16(GedcomModuleState& g, bool bigEndian) {
    GedcomInputState& in = g.Input;
    if (in.End - in.Next < 2 && !Fill(g)) return kNoUnit;
    if (in.End - in.Next < 2) return kNoUnit;
    const auto* p = reinterpret_cast<const unsigned char*>(in.Buffer.data() + in.Next);
    return bigEndian ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
}

// The usual case of SkipBlankLines8: the next line starts within the bytes in the buffer, and
// the reader is set at its start; false, with the reader as it was, when it does not.
bool NextLineInBuffer(GedcomInputState& in) {
    if (TakeGedcomCrLf(in)) return true;
    const char* const base = in.Buffer.data();
    const char* start = base + in.Next;
    for (const char *at = start, *end = base + in.End; at < end; ++at) {
        if (*at == '\r' || *at == '\n') {
            start = at + 1;
        } else if (*at != ' ') {
            in.Next = static_cast<std::size_t>(start - base);
            return true;
        }
    }
    return false;
}

// Passes over line ends and blanks up to the first other unit; the reader is then at the start
// of that unit's line. False at the end of the volume. Kept out of the usual case's way.
[[gnu::noinline]] bool SkipBlankLines8(GedcomModuleState& g) {
    GedcomInputState& in = g.Input;
    if (NextLineInBuffer(in)) return true;
    std::int64_t lineStart = Offset(in);
    for (;;) {
        if (in.Next == in.End && !Fill(g)) return false;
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

[[gnu::noinline]] bool SkipBlankLines16(GedcomModuleState& g, bool bigEndian) {
    GedcomInputState& in = g.Input;
    std::int64_t lineStart = Offset(in);
    for (;;) {
        const unsigned unit = PeekUnit16(g, bigEndian);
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

#if defined(__SSE2__)

// The first CR or LF in [from, to), or to; sets high when a byte before it is above 127. Reads
// whole blocks of 16 bytes: the buffer has kSlack bytes behind to, whose flags are masked off.
const char* FindLineEnd(const char* from, const char* to, bool& high) {
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    unsigned highs = 0;
    for (const char* at = from; at < to; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        auto ends = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf))));
        auto blockHighs = static_cast<unsigned>(_mm_movemask_epi8(block));
        if (to - at < 16) {
            const unsigned inFile = (1U << (to - at)) - 1;
            ends &= inFile;
            blockHighs &= inFile;
        }
        if (ends != 0) {
            const int before = std::countr_zero(ends);
            highs |= blockHighs & ((1U << before) - 1);
            high = high || highs != 0;
            return at + before;
        }
        highs |= blockHighs;
    }
    high = high || highs != 0;
    return to;
}

#else

static_assert(std::endian::native == std::endian::little, "the line scan reads words");
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// The bytes of a word that are CR or LF, flagged in their high bits (the lowest flag is exact).
std::uint64_t LineEndBytes(std::uint64_t word) {
    const std::uint64_t cr = word ^ (kOnes * '\r');
    const std::uint64_t lf = word ^ (kOnes * '\n');
    return ((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs);
}

// The first CR or LF in [from, to), or to; sets high when a byte before it is above 127.
const char* FindLineEnd(const char* from, const char* to, bool& high) {
    std::uint64_t seen = 0;
    const char* at = from;
    while (to - at >= 8) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        if (const std::uint64_t ends = LineEndBytes(word); ends != 0) {
            const int before = std::countr_zero(ends) / 8;
            if (before > 0) seen |= word & (~0ULL >> (64 - 8 * before));
            high = high || (seen & kHighs) != 0;
            return at + before;
        }
        seen |= word;
        at += 8;
    }
    while (at < to && *at != '\r' && *at != '\n')
        seen |= static_cast<unsigned char>(*at++);
    high = high || (seen & kHighs) != 0;
    return at;
}

#endif

// Takes the count bytes at the reader's position as the line (cut at the bound).
std::string_view TakeFromBuffer(GedcomInputState& in, std::size_t count) {
    const std::string_view bytes(in.Buffer.data() + in.Next, std::min(count, kRawBound));
    in.Next += count;
    return bytes;
}

// A line longer than the buffer: its first bytes (within the bound) go to Raw, the rest up to
// its line end is passed over.
std::string_view TakeLongLine(GedcomModuleState& g, bool& high) {
    GedcomInputState& in = g.Input;
    KeepLine(g);
    in.Raw.assign(in.Buffer.data() + in.Next, std::min(in.End - in.Next, kRawBound));
    in.Next = in.End;
    while (Fill(g)) {
        const char* from = in.Buffer.data() + in.Next;
        const char* to = in.Buffer.data() + in.End;
        const char* at = FindLineEnd(from, to, high);
        in.Next += static_cast<std::size_t>(at - from);
        if (at < to) break;
    }
    return in.Raw;
}

// The usual case of TakeBytesOfLine8: the line ends within the bytes in the buffer, and is
// taken; false, with the reader where it was, when it does not (high then tells of the bytes
// scanned, which TakeBytesOfLine8 scans again).
bool TakeLineInBuffer(GedcomInputState& in, std::string_view& bytes, bool& high) {
    const char* from = in.Buffer.data() + in.Next;
    const char* to = in.Buffer.data() + in.End;
    const char* at = FindLineEnd(from, to, high);
    if (at == to) return false;
    bytes = TakeFromBuffer(in, static_cast<std::size_t>(at - from));
    return true;
}

// The bytes of the line at the reader's position. They stay in the buffer, which keeps them
// whole by moving them to its front when more of the file is read behind them.
[[gnu::noinline]] std::string_view TakeBytesOfLine8(GedcomModuleState& g, bool& high) {
    GedcomInputState& in = g.Input;
    std::size_t scanned = 0;  // bytes of the line known to hold no line end
    for (;;) {
        const char* from = in.Buffer.data() + in.Next;
        const char* to = in.Buffer.data() + in.End;
        const char* at = FindLineEnd(from + scanned, to, high);
        if (at < to) return TakeFromBuffer(in, static_cast<std::size_t>(at - from));
        scanned = static_cast<std::size_t>(to - from);
        if (in.Next == 0 && in.End == Capacity(in)) return TakeLongLine(g, high);
        if (!Fill(g)) return TakeFromBuffer(in, in.End - in.Next);
    }
}

[[gnu::noinline]] std::string_view TakeUnitsOfLine(GedcomModuleState& g, bool bigEndian,
                                                   bool& high) {
    GedcomInputState& in = g.Input;
    KeepLine(g);
    in.Raw.clear();
    for (;;) {
        const unsigned unit = PeekUnit16(g, bigEndian);
        if (unit == kNoUnit) {
            if (in.End - in.Next == 1) in.Raw.push_back(in.Buffer[in.Next++]);
            return in.Raw;
        }
        if (unit == kCr || unit == kLf) return in.Raw;
        high = high || unit > 0x7F;
        if (in.Raw.size() < kRawBound) in.Raw.append(in.Buffer.data() + in.Next, 2);
        in.Next += 2;
    }
}

}  // namespace

void KeepGedcomLineText(GedcomModuleState& g) {
    GedcomInputState& in = g.Input;
    const std::string_view line = g.GedcomLineText;
    in.Kept.assign(line);
    for (std::string_view* view :
         {&g.GedcomLineTagText, &g.GedcomLineXrefText, &g.GedcomLinePointerText,
          &g.GedcomLineFullValue, &g.GedcomLineValue}) {
        if (Within(view->data(), line.data(), line.size()))
            Rebase(*view, line.data(), in.Kept.data());
    }
    g.GedcomLineText = in.Kept;
}

void StartGedcomInput(GedcomModuleState& g, bool firstVolume) {
    GedcomInputState& in = g.Input;
    KeepLine(g);
    // The lines kept or given again are those of the volume open before: a volume opened while
    // they are kept leaves them broken, and one opened while they are given ends the giving.
    if (g.LineTape.Recording) BreakGedcomLineRecording(g);
    g.LineTape.Replaying = false;
    in.Length = ChannelLength(kGedcomChannel);
    // As large as the volume, up to one chunk: a small file needs no large buffer.
    const auto size = static_cast<std::size_t>(std::clamp<std::int64_t>(
        in.Length, static_cast<std::int64_t>(kSmallestBuffer), static_cast<std::int64_t>(kChunk)));
    if (in.Buffer.size() < size + kSlack) in.Buffer.resize(size + kSlack);
    in.BufferStart = 0;
    in.Next = in.End = 0;
    in.LineReady = false;
    Fill(g);
    std::size_t markLength = 0;
    const GedcomEncoding mark = ByteOrderMarkOf(
        std::string_view(in.Buffer.data(), std::min<std::size_t>(in.End, 3)), markLength);
    if (firstVolume || mark != GedcomEncoding::Automatic) in.Mark = mark;
    in.Next = markLength;
}

bool FindGedcomInputLine(GedcomModuleState& g) {
    const GedcomEncoding split = SplittingEncoding(g);
    if (!IsUtf16(split) && NextLineInBuffer(g.Input)) return g.Input.LineReady = true;
    g.Input.LineReady =
        IsUtf16(split) ? SkipBlankLines16(g, split == GedcomEncoding::Utf16Be) : SkipBlankLines8(g);
    return g.Input.LineReady;
}

bool ReadGedcomRawLine(GedcomModuleState& g, std::string_view& bytes, bool& highBytes) {
    highBytes = false;
    bytes = {};
    if (!GedcomInputHasLine(g)) return false;
    const GedcomEncoding split = SplittingEncoding(g);
    if (IsUtf16(split))
        bytes = TakeUnitsOfLine(g, split == GedcomEncoding::Utf16Be, highBytes);
    else if (!TakeLineInBuffer(g.Input, bytes, highBytes))
        bytes = TakeBytesOfLine8(g, highBytes);
    g.Input.LineReady = false;
    return true;
}

GedcomEncoding DecideGedcomInputEncoding(GedcomModuleState& g, std::string_view raw) {
    GedcomInputState& in = g.Input;
    in.Decided = IsMultiByteUtf8(raw) ? GedcomEncoding::Utf8 : GedcomEncoding::CodePage;
    return in.Decided;
}

void SeekGedcomInput(GedcomInputState& in, std::int64_t position) {
    in.LineReady = false;
    SeekOffset(in, position - 1);
}

}  // namespace jqv
