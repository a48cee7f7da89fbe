#include "exchange/GedcomLineReader.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomDecoding.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomInput.h"
#include "exchange/GedcomProgram.h"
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

std::size_t SkipBlanks(const std::string& t, std::size_t i) {
    while (i < t.size() && t[i] == ' ')
        ++i;
    return i;
}

struct Reference {
    std::int16_t Number = 0;
    std::size_t Close = 0;  // the closing "@", or the end of the line
};

// The cross-reference or pointer whose opening "@" is at t[at]: its text, and its number after
// one prefix character that is not a digit (0 above 32766).
Reference ReadReference(const std::string& t, std::size_t at, std::string& text) {
    Reference r;
    const std::size_t from = at + 1;
    r.Close = std::min(t.find('@', from), t.size());
    text.assign(t, from, std::min(r.Close - from, kReferenceTextBound));
    std::size_t digits = from;
    if (digits < r.Close && !IsDigit(t[digits])) ++digits;
    const std::int64_t number = Val(std::string_view(t).substr(digits, r.Close - digits));
    r.Number = number >= 1 && number <= kLargestReference ? static_cast<std::int16_t>(number) : 0;
    return r;
}

void ClearLineFields(GedcomModuleState& g) {
    g.GedcomLineLevel = 0;
    g.GedcomLineXref = 0;
    g.GedcomLinePointer = 0;
    g.GedcomLineTag.assign(g.GedcomTagWidth, ' ');
    g.GedcomPointerSuffix.assign(1, ' ');
    g.GedcomLineValue.assign(g.GedcomValueWidth, ' ');
    g.GedcomLineXrefText.clear();
    g.GedcomLinePointerText.clear();
    g.GedcomLineFullValue.clear();
}

void FitInto(std::string& field, std::string_view text, std::size_t width) {
    field.assign(text.substr(0, width));
    field.resize(width, ' ');
}

// Where the parts of a line lie in GedcomLineText.
struct LineParts {
    std::size_t TagFrom = 0, TagTo = 0;
    std::size_t FullValueFrom = std::string::npos;
    std::size_t ValueFrom = std::string::npos;
    bool Xref = false, Pointer = false;
};

LineParts SplitLine(GedcomModuleState& g) {
    LineParts p;
    const std::string& t = g.GedcomLineText;
    const std::size_t n = t.size();
    if (n == 0) return p;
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
        g.GedcomLineLevel = static_cast<std::int16_t>(level);
    } else {
        ++i;
    }
    i = SkipBlanks(t, i);
    if (i >= n) return p;
    if (t[i] == '@') {
        const Reference xref = ReadReference(t, i, g.GedcomLineXrefText);
        p.Xref = true;
        g.GedcomLineXref = xref.Number;
        i = xref.Close + 1;
        if (i >= n) return p;
    }
    p.TagFrom = p.TagTo = SkipBlanks(t, i);
    while (p.TagTo < n && t[p.TagTo] != ' ' && t[p.TagTo] != '@')
        ++p.TagTo;
    i = p.TagTo;
    p.FullValueFrom = i < n && t[i] == ' ' ? i + 1 : i;
    i = SkipBlanks(t, i);
    if (i < n && t[i] == '@') {
        const Reference pointer = ReadReference(t, i, g.GedcomLinePointerText);
        p.Pointer = true;
        g.GedcomLinePointer = pointer.Number;
        if (pointer.Close + 1 < n) g.GedcomPointerSuffix.assign(1, t[pointer.Close + 1]);
        i = pointer.Close;
    }
    i = SkipBlanks(t, i);
    if (i < n) p.ValueFrom = i;
    return p;
}

// Splits GedcomLineText into the line fields, each set once.
void ParseLine(GedcomModuleState& g) {
    g.GedcomLineLevel = 0;
    g.GedcomLineXref = 0;
    g.GedcomLinePointer = 0;
    g.GedcomPointerSuffix.assign(1, ' ');
    const LineParts p = SplitLine(g);
    const std::string_view t = g.GedcomLineText;
    if (!p.Xref) g.GedcomLineXrefText.clear();
    if (!p.Pointer) g.GedcomLinePointerText.clear();
    FitInto(g.GedcomLineTag, t.substr(p.TagFrom, p.TagTo - p.TagFrom), g.GedcomTagWidth);
    if (p.FullValueFrom < t.size())
        g.GedcomLineFullValue.assign(t.substr(p.FullValueFrom));
    else
        g.GedcomLineFullValue.clear();
    FitInto(g.GedcomLineValue, p.ValueFrom < t.size() ? t.substr(p.ValueFrom) : std::string_view(),
            g.GedcomValueWidth);
}

// Tag texts are a few characters: compared here without a library call per line.
bool SameTag(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

void Count(std::int16_t& count) {
    if (count < INT16_MAX) ++count;
}

// The last line of a volume: the end of the file, or of a volume on a removable disk, after
// which the next volume is opened.
void EndOfVolume(SharedState& s) {
    s.Gedcom.GedcomEndFlag = -1;
    if (IsRemovableGedcomPath(s.Gedcom.GedcomFilePath)) {
        OpenGedcomFile("READNQ");
        s.LastStatus = -1;  // the line itself was read
    }
}

// Reads, decodes and splits the next line; false when the volume has none.
bool ReadNextLine(GedcomModuleState& g) {
    bool highBytes = false;
    if (!ReadGedcomRawLine(g, highBytes)) return false;
    std::string& raw = g.Input.Raw;
    const GedcomEncoding encoding = GedcomInputEncoding(g, raw, highBytes);
    if (!highBytes && encoding != GedcomEncoding::Utf16Le && encoding != GedcomEncoding::Utf16Be) {
        g.GedcomLineText.swap(raw);  // the bytes are the text; the old text's room is reused
    } else {
        g.GedcomLineText.clear();
        DecodeGedcomText(raw, encoding, g.GedcomLineText, g.GedcomUnmappedCount);
    }
    if (g.GedcomLineText.size() > kGedcomLineBound) g.GedcomLineText.resize(kGedcomLineBound);
    if (g.GedcomLineCount < INT32_MAX) ++g.GedcomLineCount;
    ParseLine(g);
    return true;
}

}  // namespace

void ReadGedcomLine() {
    SharedState& s = state();
    GedcomModuleState& g = s.Gedcom;
    if (GedcomEscAnswered()) {
        g.GedcomLineLevel = 0;
        return;
    }
    s.LastStatus = -1;
    try {
        if (g.GedcomEndFlag != 0 || !ReadNextLine(g)) {
            ClearLineFields(g);
            g.GedcomEndFlag = -1;
            s.LastStatus = 0;
            return;
        }
        if (!GedcomInputHasLine(g)) EndOfVolume(s);
    } catch (const RunTimeError& e) {
        ClearLineFields(g);
        s.MessageVars.FILENAME = g.GedcomFilePath;
        ShowErrorMessage("GDCMM039", e.Number(), e.Line());
        g.GedcomEndFlag = -1;
        s.LastStatus = 0;
        return;
    }
    if (!g.GedcomTagTable[kGedcomFillerSlot].empty()) {
        if (SameTag(g.GedcomLineTag, g.GedcomTagTable[kGedcomIndiSlot]))
            Count(g.GedcomIndiCount);
        else if (SameTag(g.GedcomLineTag, g.GedcomTagTable[kGedcomFamSlot]))
            Count(g.GedcomFamCount);
    }
}

void SetGedcomEncoding(GedcomEncoding encoding) {
    state().Gedcom.GedcomNamedEncoding = encoding;
}

std::int64_t GedcomReadPosition() {
    return GedcomInputPosition(state().Gedcom.Input);
}

void SeekGedcomFile(std::int64_t position) {
    SharedState& s = state();
    GedcomModuleState& g = s.Gedcom;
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
