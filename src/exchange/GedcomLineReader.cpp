#include "exchange/GedcomLineReader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomDecoding.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomInput.h"
#include "exchange/GedcomLineTape.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::size_t kReferenceTextBound = 255;
constexpr std::int64_t kLargestReference = 32766;
constexpr int kLargestLevel = 32767;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view t, std::size_t i) {
    while (i < t.size() && t[i] == ' ')
        ++i;
    return i;
}

static_assert(std::endian::native == std::endian::little, "the tag scan reads words");
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// The bytes of a word that are c, flagged in their high bits (the lowest flag is exact).
std::uint64_t BytesOf(std::uint64_t word, char c) {
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
    return (x - kOnes) & ~x & kHighs;
}

// The end of the tag that starts at t[from]: the first blank or "@" from there, or the end of
// the text. Read eight characters at a time, as a tag and its blank mostly lie in one word.
std::size_t TagEnd(std::string_view t, std::size_t from) {
    const std::size_t n = t.size();
    while (n - from >= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, t.data() + from, sizeof word);
        if (const std::uint64_t stops = BytesOf(word, ' ') | BytesOf(word, '@'); stops != 0)
            return from + static_cast<std::size_t>(std::countr_zero(stops) / 8);
        from += sizeof word;
    }
    while (from < n && t[from] != ' ' && t[from] != '@')
        ++from;
    return from;
}

// A place in the line's text: every place lies within kGedcomLineBound characters, below the
// mark of a part the line does not have.
static_assert(kGedcomLineBound < GedcomTapePart::kNoPart);
std::uint16_t Place(std::size_t at) {
    return static_cast<std::uint16_t>(at);
}

// The cross-reference or pointer whose opening "@" is at t[at]: the place of its text and the
// text's length (within the bound), and its number after one prefix character that is not a
// digit (0 above 32766). Gives the position of the closing "@", or the end of the line.
std::size_t ReadReference(std::string_view t, std::size_t at, std::uint16_t& from,
                          std::uint8_t& size, std::int16_t& number) {
    const std::size_t first = at + 1;
    // A reference is a few characters: looked for here without a library call per line.
    std::size_t close = first;
    while (close < t.size() && t[close] != '@')
        ++close;
    from = Place(first);
    size = static_cast<std::uint8_t>(std::min(close - first, kReferenceTextBound));
    number = GedcomReferenceNumber(t.substr(first, close - first));
    return close;
}

// Finds the parts of the line's text t: the level, the references with the places of their
// texts, the tag, the pointer's suffix and the places of the values. A line without parts has
// those of an empty split.
void ParseParts(const GedcomModuleState& g, std::string_view t, GedcomTapeLine& split) {
    const std::size_t n = t.size();
    if (n == 0) return;
    std::size_t i = 0;
    while (i + 1 < n && t[i] == ' ')
        ++i;
    if (g.GedcomLineCount == 1) {
        while (i + 1 < n && t[i] != '0')
            ++i;
    }
    if (IsDigit(t[i])) {
        int level = 0;
        for (; i < n && IsDigit(t[i]); ++i)
            level = std::min(level * 10 + (t[i] - '0'), kLargestLevel);
        split.Level = static_cast<std::int16_t>(level);
    } else {
        split.Flags |= GedcomTapeLine::kNoLevel;
        ++i;
    }
    i = SkipBlanks(t, i);
    if (i >= n) return;
    if (t[i] == '@') {
        i = ReadReference(t, i, split.XrefFrom, split.XrefSize, split.Xref) + 1;
        if (i >= n) return;
    }
    const std::size_t tagFrom = SkipBlanks(t, i);
    const std::size_t tagTo = TagEnd(t, tagFrom);
    split.Tag = {Place(tagFrom), Place(tagTo - tagFrom)};
    i = tagTo;
    if (i < n) split.FullValueFrom = Place(t[i] == ' ' ? i + 1 : i);
    i = SkipBlanks(t, i);
    if (i < n && t[i] == '@') {
        const std::size_t close =
            ReadReference(t, i, split.PointerFrom, split.PointerSize, split.Pointer);
        if (close + 1 < n) split.Suffix = t[close + 1];
        i = SkipBlanks(t, close);
    }
    if (i < n) split.ValueFrom = Place(i);
}

// Sets the line fields but the tag as for a line without parts.
void ClearParts(GedcomModuleState& g) {
    SetGedcomLineFields(g, GedcomTapeLine(), g.GedcomValueWidth);
}

// Sets the line fields of a line without parts; the text stays as it is.
void ClearLineFields(GedcomModuleState& g) {
    ClearParts(g);
    g.GedcomLineChanged = GedcomLineChanges();
    g.GedcomLineTag.Fit({}, g.GedcomTagWidth);
}

// Splits the line's text t into the line fields, each set once, and gives its parts.
void ParseLine(GedcomModuleState& g, std::string_view t, GedcomTapeLine& split) {
    ParseParts(g, t, split);
    SetGedcomLineFields(g, split, g.GedcomValueWidth);
    g.GedcomLineTag.Fit(g.GedcomLineTagText, g.GedcomTagWidth);
}

void Count(std::int16_t& count) {
    if (count < INT16_MAX) ++count;
}

// The last line of a volume: the end of the file, or of a volume on a removable disk, after
// which the next volume is opened.
void EndOfVolume(SharedState& s) {
    Gedcom().GedcomEndFlag = -1;
    if (IsRemovableGedcomPath(Gedcom().GedcomFilePath)) {
        OpenGedcomFile(Quietly(TransferFileMode::Read), GedcomVolume::Next);
        s.LastStatus = -1;  // the line itself was read
    }
}

// What a read does with the line's text.
enum class LineParts { Split, Unsplit };

// Reads, decodes and (unless Unsplit) splits the next line; false when the volume has none. An
// unsplit line has the fields of a line without parts.
bool ReadNextLine(GedcomModuleState& g, LineParts parts, GedcomTapeLine& split) {
    std::string_view bytes;
    bool highBytes = false;
    if (!ReadGedcomRawLine(g, bytes, highBytes)) return false;
    const GedcomEncoding encoding = GedcomInputEncoding(g, bytes, highBytes);
    g.GedcomLineChanged.Clear();
    if (!GedcomBytesAreText(encoding, highBytes)) {
        std::string& decoded = g.Input.Decoded;
        decoded.clear();
        DecodeGedcomText(bytes, encoding, decoded, g.GedcomLineChanged);
        bytes = decoded;
        const GedcomLineChanges& changed = g.GedcomLineChanged;
        g.GedcomUnmappedCount +=
            std::min(changed.BaseLetters + changed.Unmapped, INT32_MAX - g.GedcomUnmappedCount);
    }
    g.GedcomLineText = bytes.substr(0, kGedcomLineBound);
    if (g.GedcomLineCount < INT32_MAX) ++g.GedcomLineCount;
    if (parts == LineParts::Split) {
        ParseLine(g, g.GedcomLineText, split);
    } else {
        ClearParts(g);
        g.GedcomLineTag.Fit({}, g.GedcomTagWidth);
    }
    return true;
}

// Reads the next line from the file; false when none is left. A split line is kept when the
// reader keeps lines; a text read, or a read that finds no line before the end flag is set,
// breaks the recording.
bool ReadFromFile(SharedState& s, GedcomModuleState& g, LineParts parts) {
    const bool recording = g.LineTape.Recording;
    if (g.GedcomEndFlag != 0) return false;
    // Where the line starts: the reader stands there once it has looked for the line.
    const std::int64_t start = recording && (g.Input.LineReady || GedcomInputHasLine(g))
                                   ? GedcomInputPosition(g.Input)
                                   : 0;
    GedcomTapeLine split;
    if (!ReadNextLine(g, parts, split)) {
        BreakGedcomLineRecording(g);
        return false;
    }
    if (!GedcomInputHasLine(g)) EndOfVolume(s);
    if (recording && parts == LineParts::Split)
        RecordGedcomLine(g, start, split);
    else if (recording)
        BreakGedcomLineRecording(g);
    return true;
}

void ReadLine(LineParts parts) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    if (GedcomEscAnswered(s)) {
        g.GedcomLineLevel = 0;
        return;
    }
    s.LastStatus = -1;
    const bool split = parts == LineParts::Split;
    try {
        if (g.GedcomEndFlag == 0 && g.LineTape.Replaying && ReplayGedcomLine(g, split)) {
            g.GedcomLineTag.Fit(g.GedcomLineTagText, g.GedcomTagWidth);
        } else if (!ReadFromFile(s, g, parts)) {
            ClearLineFields(g);
            g.GedcomEndFlag = -1;
            s.LastStatus = 0;
            return;
        }
    } catch (const RunTimeError& e) {
        BreakGedcomLineRecording(g);
        ClearLineFields(g);
        s.MessageVars.FILENAME = g.GedcomFilePath;
        ShowErrorMessage("GDCMM039", e.Number(), e.Line());
        g.GedcomEndFlag = -1;
        s.LastStatus = 0;
        return;
    }
    if (!g.GedcomTagTable[kGedcomFillerSlot].empty()) {
        if (g.GedcomLineTag.Same(g.GedcomTagTable[kGedcomIndiSlot]))
            Count(g.GedcomIndiCount);
        else if (g.GedcomLineTag.Same(g.GedcomTagTable[kGedcomFamSlot]))
            Count(g.GedcomFamCount);
    }
}

}  // namespace

void ReadGedcomLine() {
    ReadLine(LineParts::Split);
}

void ReadGedcomLineText() {
    ReadLine(LineParts::Unsplit);
}

std::int16_t GedcomReferenceNumber(std::string_view text) {
    std::size_t digits = 0;
    if (digits < text.size() && !IsDigit(text[digits])) ++digits;
    const std::int64_t n = Val(text.substr(digits));
    return n >= 1 && n <= kLargestReference ? static_cast<std::int16_t>(n) : 0;
}

void SetGedcomEncoding(GedcomEncoding encoding) {
    Gedcom().GedcomNamedEncoding = encoding;
    Gedcom().Input.LineReady = false;  // the next line is looked for in the named one
}

std::int64_t GedcomReadPosition() {
    return GedcomInputPosition(Gedcom().Input);
}

void SeekGedcomFile(std::int64_t position) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    try {
        SeekGedcomInput(g.Input, position);
        g.GedcomEndFlag = GedcomInputHasLine(g) ? 0 : -1;
    } catch (const RunTimeError& e) {
        s.MessageVars.FILENAME = g.GedcomFilePath;
        ShowErrorMessage("GDCMM039", e.Number(), e.Line());
        g.GedcomEndFlag = -1;
    }
}

}  // namespace jqv
