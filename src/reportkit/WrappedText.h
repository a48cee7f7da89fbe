#pragma once
// Free text in reports: WrapBuffer appended to the line being composed and written as
// word-wrapped lines, and chains of note records printed that way with their lead-in, their
// braced remarks and their forced line breaks. WrapBuffer is blank between writes: whatever lays
// text out in it hands it to one of the writers below, which leave it blank.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

// Appends WrapBuffer to LineBuffer at CurrentColumn and writes every full line, breaking after a
// blank, comma, period or semicolon (a word longer than the line is cut at RightLimit);
// continuation lines start at IndentColumn without leading break characters. The last partial
// line stays in LineBuffer with CurrentColumn after it, and WrapBuffer is left blank. Every
// line takes at least one character, so the wrapping ends however narrow the line. Nothing is
// written once AnswerKey is 27.
void WriteWrappedText();
// The same for a text given as it is, as if it stood in WrapBuffer blank-filled (the buffer
// growing to its length): the buffer, not read, stays blank as after WriteWrappedText().
void WriteWrappedText(std::string_view text);

// WriteWrappedText for a short text that reads as one, such as a pointer to an earlier page:
// when it does not fit in the room left on the pending line but fits on a line of its own, the
// pending line is written first, so the text is never broken across lines or pages.
void WriteUnbrokenText();

// One note record: its 38-character text segment and the next record of the chain (0 the end).
struct NoteSegment {
    std::string Text;
    RecordNumber Next = 0;
};
// Reads a note record into segment; false when it cannot be read (the chain stops there).
using NoteSegmentReader = std::function<bool(RecordNumber record, NoteSegment& segment)>;

// Prints the note chain from first (walked to 0) from the family file's misc dataset, indented
// by NotesIndent. textWritten 0 starts with the notes label (label slot 1), otherwise (or in
// free format) with "; "; it becomes 1 once text was written. Braces hide their text (BRKT no)
// or print as blanks (BRKT yes); a backslash forces a line break. The walk stops after as many
// records as the misc dataset holds, at a record that is not a readable note line, or on Esc.
void WriteNotesText(RecordNumber& first, std::int16_t& textWritten);

// The same over any reader, stopping at the chain's first repeat or after maxRecords records.
void WriteNoteChain(RecordNumber& first, std::int16_t& textWritten, const NoteSegmentReader& read,
                    std::int32_t maxRecords);

}  // namespace jqv
