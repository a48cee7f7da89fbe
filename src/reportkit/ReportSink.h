#pragma once
// Where the running report's lines go: the print device for the Printer destination, channel #4
// (the report file) otherwise. A failed write shows XXXXM080 and is tried again until the user
// answers Esc, which abandons it and stops the run (AnswerKey 27).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/RunningReport.h"
#include "platform/Channels.h"

namespace jqv {

constexpr int kReportOutputChannel = 4;

// One line: the characters, then a new line (CR LF in a file).
void SendReportLine(std::string_view text);
// The same for a line of that many blanks and then the text.
void SendReportLine(std::size_t blanks, std::string_view text);
// Room in the report file's pending text for a line of that many blanks and then at most most
// characters (LineRoom), as nearly every report line goes: the blanks are put there, and the
// line's text is put after them. Null for a line that goes by SendReportLine.
inline char* ReportLineRoomInFile(const OutputControl& out, std::size_t blanks, std::size_t most) {
    if (out.OutputDestination == kPrinterDestination) return nullptr;
    constexpr std::size_t kMarginRoom = 16;
    char* const at = LineRoom(kReportOutputChannel, std::max(blanks + most + 2, kMarginRoom));
    if (at == nullptr) return nullptr;
    // A margin of up to sixteen blanks is put as sixteen, which the text then writes over.
    if (blanks <= kMarginRoom)
        std::memset(at, ' ', kMarginRoom);
    else
        std::memset(at, ' ', blanks);
    return at;
}
// Hands over the line of count characters put at the room's start, ending it with CR LF.
inline void EndReportLineInFile(char* at, std::size_t count) {
    at[count] = '\r';
    at[count + 1] = '\n';
    EndLineInRoom(kReportOutputChannel, count + 2);
}
// SendReportLine(blanks, text) for a line that fits in the report file's room: put there at once,
// laid out where it is called. False, with nothing sent, for any other line: it goes by
// SendReportLine.
inline bool SendReportLineInRoom(const OutputControl& out, std::size_t blanks,
                                 std::string_view text) {
    char* const at = ReportLineRoomInFile(out, blanks, text.size());
    if (at == nullptr) return false;
    if (!text.empty()) std::memcpy(at + blanks, text.data(), text.size());
    EndReportLineInFile(at, blanks + text.size());
    return true;
}
// count lines of the same text, the bytes count calls of SendReportLine send; returns the lines
// sent, less than count when a failed write was abandoned (that line counts as sent). Into a
// file they go as one write, which counts as one line when it is abandoned.
std::int64_t SendReportLines(std::string_view text, std::int64_t count);
// A page end with the form-feed option: the device's new page, or chr(12) with no line end.
void SendPageBreak();

}  // namespace jqv
