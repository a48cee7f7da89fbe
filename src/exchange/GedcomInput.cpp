#include "exchange/GedcomInput.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/SharedState.h"
#include "exchange/GedcomDecoding.h"
#include "exchange/GedcomFile.h"
#include "platform/Channels.h"

namespace jqv {

namespace {

constexpr std::size_t kChunk = 256 * 1024;
// A line keeps at most this many bytes: enough for kGedcomLineBound characters in any encoding.
constexpr std::size_t kRawBound = 4 * kGedcomLineBound;

constexpr unsigned kCr = '\r';
constexpr unsigned kLf = '\n';
constexpr unsigned kBlank = ' ';
constexpr unsigned kNoUnit = 0xFFFFFFFF;

GedcomInputState& Input() {
    return state().Gedcom.Input;
}

bool IsUtf16(GedcomEncoding e) {
    return e == GedcomEncoding::Utf16Le || e == GedcomEncoding::Utf16Be;
}

// The encoding that decides how lines are split: UTF-16 by its mark or by name.
GedcomEncoding SplittingEncoding() {
    const GedcomInputState& in = Input();
    if (in.Mark != GedcomEncoding::Automatic) return in.Mark;
    return state().Gedcom.GedcomNamedEncoding;
}

std::size_t UnitBytes() {
    return IsUtf16(SplittingEncoding()) ? 2 : 1;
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
    if (in.Buffer.size() < kChunk) in.Buffer.resize(kChunk);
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

// The unit at the reader's position, or kNoUnit when fewer bytes than a unit are left in the
// volume.
unsigned PeekUnit(GedcomInputState& in, std::size_t width) {
    if (in.End - in.Next < width && !Fill(in)) return kNoUnit;
    if (in.End - in.Next < width) return kNoUnit;
    const auto* p = reinterpret_cast<const unsigned char*>(in.Buffer.data() + in.Next);
    if (width == 1) return p[0];
    return SplittingEncoding() == GedcomEncoding::Utf16Be ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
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

// Appends the bytes up to the line end in the buffer to Raw (within the bound); true when the
// line end was found.
bool TakeBytesOfLine(GedcomInputState& in, bool& highBytes) {
    const char* from = in.Buffer.data() + in.Next;
    const char* to = in.Buffer.data() + in.End;
    const char* at = from;
    unsigned char seen = 0;
    while (at < to && *at != '\r' && *at != '\n')
        seen |= static_cast<unsigned char>(*at++);
    highBytes = highBytes || (seen & 0x80) != 0;
    const auto count = static_cast<std::size_t>(at - from);
    if (in.Raw.size() < kRawBound) in.Raw.append(from, std::min(count, kRawBound - in.Raw.size()));
    in.Next += count;
    return at < to;
}

bool TakeUnitsOfLine(GedcomInputState& in, bool& highBytes) {
    for (;;) {
        const unsigned unit = PeekUnit(in, 2);
        if (unit == kNoUnit) return false;
        if (unit == kCr || unit == kLf) return true;
        highBytes = highBytes || unit > 0x7F;
        if (in.Raw.size() < kRawBound) in.Raw.append(in.Buffer.data() + in.Next, 2);
        in.Next += 2;
    }
}

}  // namespace

void StartGedcomInput(bool firstVolume) {
    GedcomInputState& in = Input();
    in.Length = ChannelLength(kGedcomChannel);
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

bool GedcomInputHasLine() {
    GedcomInputState& in = Input();
    const std::size_t width = UnitBytes();
    std::int64_t lineStart = Offset(in);
    for (;;) {
        const unsigned unit = PeekUnit(in, width);
        if (unit == kNoUnit) {
            in.Next = in.End;  // half a unit at the end is no line
            return false;
        }
        if (unit == kCr || unit == kLf) {
            in.Next += width;
            lineStart = Offset(in);
        } else if (unit == kBlank) {
            in.Next += width;
        } else {
            SeekOffset(in, lineStart);
            return true;
        }
    }
}

bool ReadGedcomRawLine(bool& highBytes) {
    GedcomInputState& in = Input();
    highBytes = false;
    in.Raw.clear();
    if (!GedcomInputHasLine()) return false;
    if (UnitBytes() == 2) {
        TakeUnitsOfLine(in, highBytes);
        if (in.End - in.Next == 1) in.Raw.push_back(in.Buffer[in.Next++]);
        return true;
    }
    while (!TakeBytesOfLine(in, highBytes)) {
        if (!Fill(in)) break;
    }
    return true;
}

GedcomEncoding GedcomInputEncoding(std::string_view raw, bool highBytes) {
    GedcomInputState& in = Input();
    const GedcomEncoding split = SplittingEncoding();
    if (split != GedcomEncoding::Automatic) return split;
    if (in.Decided == GedcomEncoding::Automatic && highBytes)
        in.Decided = IsMultiByteUtf8(raw) ? GedcomEncoding::Utf8 : GedcomEncoding::CodePage;
    return in.Decided;
}

std::int64_t GedcomInputPosition() {
    return Offset(Input()) + 1;
}

void SeekGedcomInput(std::int64_t position) {
    SeekOffset(Input(), position - 1);
}

}  // namespace jqv
