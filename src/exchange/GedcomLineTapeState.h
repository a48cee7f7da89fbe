#pragma once
// The lines the GEDCOM import's first pass read, as part of the GEDCOM program's state
// (GedcomState.h): its second pass is given them again from here instead of reading, decoding
// and splitting the file a second time.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace jqv {

// What decoding one line changed (GedcomState.h).
struct GedcomLineChanges;

// A part of a line's text: where it starts in the text and how long it is; From is kNoPart for
// a part the line does not have (an empty view of no text).
struct GedcomTapePart {
    static constexpr std::uint16_t kNoPart = 0xFFFF;
    std::uint16_t From = kNoPart;
    std::uint16_t Size = 0;
};

// One line as the reader split it: its text (at Text in the tape's texts), the fields of its
// parts, the position in the file where it starts, its line count, what its decoding changed (an
// index into the tape's changes, -1 when the line needed no decoding or it changed nothing) and
// whether the file ended with it.
struct GedcomTapeLine {
    std::int64_t Start = 0;
    std::int32_t Count = 0;
    std::size_t Text = 0;
    std::uint16_t Size = 0;
    std::int16_t Level = 0;
    std::int16_t Xref = 0;
    std::int16_t Pointer = 0;
    GedcomTapePart Tag;
    GedcomTapePart Value;
    GedcomTapePart XrefText;
    GedcomTapePart PointerText;
    GedcomTapePart FullValue;
    std::int32_t Changed = -1;
    char Suffix = ' ';
    bool NoLevel = false;
    bool EndsFile = false;
};

struct GedcomLineTape {
    // Lines read now are kept; Whole stays true while every read since the recording began
    // gave a line.
    bool Recording = false;
    bool Whole = false;
    // Lines are given from the tape, the next one at Next.
    bool Replaying = false;
    std::size_t Next = 0;
    std::vector<GedcomTapeLine> Lines;
    std::string Texts;
    std::vector<GedcomLineChanges> Changes;
    // Where the reader stood after the last line kept, and the value width the lines were
    // split at.
    std::int64_t EndPosition = 0;
    std::size_t ValueWidth = 0;
};

}  // namespace jqv
