#pragma once
// The buffered reader of the transfer file open on channel 5: lines end at CR LF, LF, CR or
// LF CR, empty and all-blank lines are passed over, and every position is the file's exact byte
// position (1-based), also in UTF-16 files.

#include <cstdint>
#include <string_view>

#include "exchange/GedcomState.h"

namespace jqv {

// The longest line kept, in characters of the code page; the rest of a longer line is dropped.
inline constexpr std::size_t kGedcomLineBound = 32767;

// Starts reading the volume just opened on channel 5. Its byte-order mark, if any, decides the
// encoding; a later volume without one keeps the mark of the first.
void StartGedcomInput(GedcomModuleState& g, bool firstVolume);

// Passes over line ends and empty or all-blank lines; false when only the end of the volume is
// left. Throws RunTimeError on a read error. FindGedcomInputLine looks; GedcomInputHasLine,
// asked at every line, first takes the line found before (inline).
bool FindGedcomInputLine(GedcomModuleState& g);

// The usual case of the look in bytes of one byte a character: the line before ended with a
// carriage return and a line feed and the next line starts right after them, within the bytes
// read; the reader is then set at its start.
inline bool TakeGedcomCrLf(GedcomInputState& in) {
    const char* const start = in.Buffer.data() + in.Next;
    if (in.End - in.Next < 3 || start[0] != '\r' || start[1] != '\n' || start[2] == '\r' ||
        start[2] == '\n' || start[2] == ' ')
        return false;
    in.Next += 2;
    return true;
}

inline bool GedcomInputHasLine(GedcomModuleState& g) {
    GedcomInputState& in = g.Input;
    if (in.LineReady) return true;
    const GedcomEncoding split =
        in.Mark != GedcomEncoding::Automatic ? in.Mark : g.GedcomNamedEncoding;
    if (split != GedcomEncoding::Utf16Le && split != GedcomEncoding::Utf16Be && TakeGedcomCrLf(in))
        return in.LineReady = true;
    return FindGedcomInputLine(g);
}

// Reads the next line: its bytes, without the line end and cut at the bound, and whether a byte
// (or UTF-16 unit) above 127 is among them; false when no line is left. The bytes lie in the
// reader's buffer or in Input.Raw; they are valid until the next line is read (before the
// buffer changes, the texts of the line last read move to Input.Kept).
bool ReadGedcomRawLine(GedcomModuleState& g, std::string_view& bytes, bool& highBytes);

// Moves the texts of the line last read into Input.Kept, where they stay valid whatever becomes
// of the bytes they lay in.
void KeepGedcomLineText(GedcomModuleState& g);

// The encoding in force for a line's bytes: the byte-order mark, else the encoding the caller
// named, else the file's own (decided at its first line with a byte above 127). Asked of every
// line: inline but for the line that decides.
GedcomEncoding DecideGedcomInputEncoding(GedcomModuleState& g, std::string_view raw);
inline GedcomEncoding GedcomInputEncoding(GedcomModuleState& g, std::string_view raw,
                                          bool highBytes) {
    if (g.Input.Mark != GedcomEncoding::Automatic) return g.Input.Mark;
    if (g.GedcomNamedEncoding != GedcomEncoding::Automatic) return g.GedcomNamedEncoding;
    if (g.Input.Decided == GedcomEncoding::Automatic && highBytes)
        return DecideGedcomInputEncoding(g, raw);
    return g.Input.Decided;
}

// True when a line's bytes in the encoding are already its text in the code page (asked of
// every line: inline).
inline bool GedcomBytesAreText(GedcomEncoding encoding, bool highBytes) {
    if (encoding == GedcomEncoding::Utf16Le || encoding == GedcomEncoding::Utf16Be) return false;
    return !highBytes || encoding == GedcomEncoding::CodePage ||
           encoding == GedcomEncoding::Automatic;
}

// The 1-based position of the next byte to read (asked of every line kept: inline), and a move
// to another one.
inline std::int64_t GedcomInputPosition(const GedcomInputState& in) {
    return in.BufferStart + static_cast<std::int64_t>(in.Next) + 1;
}
void SeekGedcomInput(GedcomInputState& in, std::int64_t position);

}  // namespace jqv
