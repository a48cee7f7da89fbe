#include "exchange/GedcomLineWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "exchange/GedcomCase.h"
#include "exchange/GedcomFile.h"
#include "exchange/GedcomLineWriterState.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "exchange/GedcomText.h"
#include "platform/Channels.h"
#include "platform/CodePage.h"
#include "platform/DosPath.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

enum class CaseClass { None, Words, Sentence, NewSentence };

// The keys whose values the writer converts to mixed case, by the way it converts them.
constexpr std::array<GedcomKey, 20> kWordKeys = {
    "I025", "I035", "E001", "E006", "X104", "X121", "X122", "X123", "X131", "X141",
    "X151", "A011", "A012", "A013", "A014", "A015", "A016", "F021", "F024", "F029"};
constexpr std::array<GedcomKey, 4> kSentenceKeys = {"N000", "X105", "A018", "F090"};
constexpr std::array<GedcomKey, 4> kNewSentenceKeys = {"N001", "X106", "A019", "F091"};

constexpr std::array<CaseClass, kGedcomSlots> MakeCaseClasses() {
    std::array<CaseClass, kGedcomSlots> classes{};
    const auto mark = [&classes](const auto& keys, CaseClass c) {
        for (const GedcomKey key : keys)
            classes[static_cast<std::size_t>(key.Slot())] = c;
    };
    mark(kWordKeys, CaseClass::Words);
    mark(kSentenceKeys, CaseClass::Sentence);
    mark(kNewSentenceKeys, CaseClass::NewSentence);
    // A CONC line goes on with the sentence of the line it continues.
    classes[kGedcomConcSlot] = CaseClass::Sentence;
    return classes;
}

constexpr std::array<CaseClass, kGedcomSlots> kCaseClasses = MakeCaseClasses();

CaseClass CaseClassOf(std::int16_t slot) {
    if (slot < 0 || slot > kGedcomLastSlot) return CaseClass::None;
    return kCaseClasses[static_cast<std::size_t>(slot)];
}

void ConvertValue(std::int16_t slot, std::string& value) {
    GedcomModuleState& g = Gedcom();
    std::int16_t wordCounter = 0;
    switch (CaseClassOf(slot)) {
        case CaseClass::Words:
            ConvertCapitalsToMixedCase(CaseConversion::Name, value, wordCounter);
            break;
        case CaseClass::NewSentence:
            g.GedcomSentenceCount = 0;
            ConvertCapitalsToMixedCase(CaseConversion::Text, value, g.GedcomSentenceCount);
            break;
        case CaseClass::Sentence:
            ConvertCapitalsToMixedCase(CaseConversion::Text, value, g.GedcomSentenceCount);
            break;
        case CaseClass::None:
            break;
    }
}

void Count(std::int16_t& count) {
    if (count < INT16_MAX) ++count;
}

// Drops what a failed write left of a line at the end of the volume, so the volume ends with a
// whole line; the line goes to the next volume.
void CutPartialLine(const std::string& path, std::int64_t lineStart) {
    try {
        CloseChannel(kGedcomChannel);
    } catch (const RunTimeError&) {
        // the failure was reported with GDCMM042
    }
    std::error_code ec;
    const std::filesystem::path host = HostPath(path);
    const auto size = std::filesystem::file_size(host, ec);
    if (!ec && lineStart >= 1 && size > static_cast<std::uintmax_t>(lineStart - 1))
        std::filesystem::resize_file(host, static_cast<std::uintmax_t>(lineStart - 1), ec);
}

// The text without its trailing blanks; most texts of a line have none to drop.
std::string_view Trimmed(std::string_view text) {
    return text.empty() || text.back() != ' ' ? text : RTrimView(text);
}

// The digits of a level of 10 or more, made apart from the one digit of nearly every line.
[[gnu::noinline]] char* PutLongLevel(char* out, std::int16_t level) {
    constexpr std::size_t kLevelRoom = 8;
    return std::to_chars(out, out + kLevelRoom, level).ptr;
}

// The level's digits at out: one digit for nearly every line.
char* PutLevel(char* out, std::int16_t level) {
    if (level < 10) [[likely]] {
        *out++ = static_cast<char>('0' + std::max<std::int16_t>(level, 0));
        return out;
    }
    return PutLongLevel(out, level);
}

// The parts of a line: its cross-reference, tag and value without their trailing blanks, the
// form of its texts and the room the composed line may need, its line end aside.
struct LineParts {
    std::string_view Reference;
    std::string_view Tag;
    std::string_view Text;
    GedcomTextForm Form;
    std::size_t Room;
};

// Inline, as the writing of a line is: every line of a transfer file passes here.
[[gnu::always_inline]] inline LineParts PartsOf(const GedcomModuleState& g, std::int16_t slot,
                                                std::string_view xref, std::string_view value,
                                                bool utf8) {
    LineParts line{.Reference = Trimmed(xref),
                   .Tag = slot >= 0 && slot <= kGedcomLastSlot
                              ? Trimmed(g.GedcomTagTable[static_cast<std::size_t>(slot)])
                              : std::string_view(),
                   .Text = Trimmed(value),
                   .Form = {.Printable = true, .Utf8 = utf8},
                   .Room = 0};
    constexpr std::size_t kLevelRoom = 8;
    // The room of the three texts, each with the eight bytes more its writing may fill: the
    // room of their sizes together and that of two empty texts.
    line.Room =
        kLevelRoom + 3 +
        GedcomTextRoom(line.Reference.size() + line.Tag.size() + line.Text.size(), line.Form) +
        2 * GedcomTextRoom(0, line.Form);
    return line;
}

// Composes the line at out, which has the room of its parts, in UTF-8 or in the code page,
// without its line end; returns the end of the line.
[[gnu::always_inline]] inline char* ComposeAt(char* out, const GedcomModuleState& g,
                                              const LineParts& line) {
    const std::int16_t dialect = g.GedcomDialect;
    out = PutLevel(out, g.GedcomLevel);
    if (dialect != 4) *out++ = ' ';
    if (!line.Reference.empty()) {
        out = PutGedcomText(out, line.Reference, line.Form);
        if (dialect == 1 || dialect == 2) *out++ = ' ';
    }
    out = PutGedcomTag(out, line.Tag, {.Utf8 = line.Form.Utf8});
    // GEDCOM 5.5 ends a line without a value at its tag; the other dialects keep the blank.
    if (dialect != 1 || !line.Text.empty()) *out++ = ' ';
    return PutGedcomText(out, line.Text, line.Form);
}

// Composes the line in buffer, which grows to the room the line may need and keeps that size.
std::string_view ComposeInto(std::string& buffer, const GedcomModuleState& g,
                             const LineParts& line) {
    if (buffer.size() < line.Room) [[unlikely]]
        buffer.resize(line.Room);
    char* const start = buffer.data();
    return {start, static_cast<std::size_t>(ComposeAt(start, g, line) - start)};
}

// Counts the line written, and the INDI or FAM record it begins.
void CountLine(GedcomModuleState& g, std::int16_t slot) {
    if (slot == kGedcomIndiSlot)
        Count(g.GedcomIndiCount);
    else if (slot == kGedcomFamSlot)
        Count(g.GedcomFamCount);
    if (g.GedcomLineCount < INT32_MAX) ++g.GedcomLineCount;
}

// A line the volume could not take: GDCMM042, and for a full removable disk the next volume,
// where the line is written again. True when the line went out there.
[[gnu::noinline]] bool WriteOnNextVolume(std::int16_t slot, std::string_view line,
                                         std::int64_t lineStart, const RunTimeError& e) {
    SharedState& s = state();
    GedcomModuleState& g = Gedcom();
    // The line a full volume sends on to the next one, kept apart from the buffers.
    const std::string heldLine(line);
    bool removable = IsRemovableGedcomPath(g.GedcomFilePath);
    auto number = e.Number();
    auto at = e.Line();
    for (;;) {
        g.GedcomEndFlag = -1;
        s.MessageVars.FILENAME = g.GedcomFilePath;
        ShowErrorMessage("GDCMM042", number, at);
        if (number != err::kDiskFull || !removable) return false;
        ShowGedcomTotals();
        CutPartialLine(g.GedcomFilePath, lineStart);
        OpenGedcomFile(Quietly(TransferFileMode::Write), GedcomVolume::Next);
        if (s.LastStatus != -1) return false;
        removable = IsRemovableGedcomPath(g.GedcomFilePath);
        lineStart = 0;
        try {
            if (removable) lineStart = ChannelPosition(kGedcomChannel);
            PrintLine(kGedcomChannel, heldLine);
            if (removable || slot == kGedcomTrailerSlot) FlushChannel(kGedcomChannel);
            return true;
        } catch (const RunTimeError& again) {
            number = again.Number();
            at = again.Line();
        }
    }
}

// Writes the line that does not go into the channel's pending text in place: composed in the
// writer's buffer and handed to the channel, which may write and fail.
[[gnu::noinline]] void WriteLineThrough(GedcomModuleState& g, std::int16_t slot,
                                        const LineParts& parts, bool removable) {
    SharedState& s = state();
    const std::int16_t statusBefore = s.LastStatus;
    const std::string_view line = ComposeInto(GedcomLineWriterBuffers().Line, g, parts);
    std::int64_t lineStart = 0;
    try {
        // Only a line on a removable disk may have to be cut off the volume again.
        if (removable) lineStart = ChannelPosition(kGedcomChannel);
        PrintLine(kGedcomChannel, line);
        // A removable disk fills line by line, so the line that does not fit is known; the
        // trailer makes every pending line reach the disk before the run reports its end.
        if (removable || slot == kGedcomTrailerSlot) FlushChannel(kGedcomChannel);
    } catch (const RunTimeError& e) {
        if (!WriteOnNextVolume(slot, line, lineStart, e)) {
            s.LastStatus = statusBefore;
            return;
        }
    }
    CountLine(g, slot);
    s.LastStatus = -1;
}

// Writes the line of a value that has been converted to mixed case where the slot takes it.
[[gnu::always_inline]] inline void WriteConvertedLine(GedcomModuleState& g, std::int16_t slot,
                                                      std::string_view xref,
                                                      std::string_view value) {
    // The bytes of the line in the transfer file: UTF-8 in dialect 1 (its header names the
    // set), the code page's own bytes in the other dialects.
    const LineParts parts = PartsOf(g, slot, xref, value, g.GedcomDialect == 1);
    const bool removable = IsRemovableGedcomPath(g.GedcomFilePath);
    // A line that need not reach the disk at once is composed in the channel's pending text
    // while that has room for it: no write, and so no failure, comes of it.
    if (!removable && slot != kGedcomTrailerSlot) {
        constexpr std::size_t kLineEnd = 2;
        if (char* const at = LineRoom(kGedcomChannel, parts.Room + kLineEnd)) [[likely]] {
            char* const end = ComposeAt(at, g, parts);
            end[0] = '\r';
            end[1] = '\n';
            EndLineInRoom(kGedcomChannel, static_cast<std::size_t>(end + kLineEnd - at));
            CountLine(g, slot);
            state().LastStatus = -1;
            return;
        }
    }
    WriteLineThrough(g, slot, parts, removable);
}

}  // namespace

std::string ComposeGedcomLine(std::int16_t slot, std::string_view xref, std::string_view value) {
    std::string buffer;
    const GedcomModuleState& g = Gedcom();
    return std::string(ComposeInto(buffer, g, PartsOf(g, slot, xref, value, false)));
}

void WriteGedcomLine(std::int16_t slot, std::string_view xref, std::string& value) {
    GedcomModuleState& g = Gedcom();
    if (g.GedcomMixedCase != 0) ConvertValue(slot, value);
    WriteConvertedLine(g, slot, xref, value);
}

namespace {

// Only a value that is converted to mixed case needs a copy of its own; it is made apart from
// the writing of the other lines.
[[gnu::noinline]] void WriteMixedCaseLine(std::int16_t slot, std::string_view xref,
                                          std::string_view value) {
    std::string text(value);
    WriteGedcomLine(slot, xref, text);
}

}  // namespace

void WriteGedcomLine(std::int16_t slot, std::string_view xref, std::string_view value) {
    WriteGedcomLine(Gedcom(), slot, xref, value);
}

void WriteGedcomLine(GedcomModuleState& g, std::int16_t slot, std::string_view xref,
                     std::string_view value) {
    if (g.GedcomMixedCase != 0 && CaseClassOf(slot) != CaseClass::None) [[unlikely]] {
        WriteMixedCaseLine(slot, xref, value);
        return;
    }
    WriteConvertedLine(g, slot, xref, value);
}

}  // namespace jqv
