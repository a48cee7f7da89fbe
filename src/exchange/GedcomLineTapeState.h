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

// One line as the reader split it (the reader's split fills the parts and the level flag; the
// tape adds the rest), in 32 bytes, so that the lines of a large file take few
// pages: its text (at Text in the tape's texts), the position in the file where it starts (a
// kept file is far smaller than 4 GB), the fields of its parts and its flags. The value runs
// from ValueFrom for as many characters as the value width lets it, the full value from
// FullValueFrom to the end of the line; a reference's text is at most 255 characters. A line's
// count is the count of the first line kept and one more for each line after it.
struct GedcomTapeLine {
    // Flags: the line has no level number, the file ended with it, and its decoding changed
    // something (the next of the tape's changes is its own).
    static constexpr std::uint8_t kNoLevel = 1;
    static constexpr std::uint8_t kEndsFile = 2;
    static constexpr std::uint8_t kChanged = 4;
    std::uint32_t Start = 0;
    std::uint32_t Text = 0;
    std::uint16_t Size = 0;
    std::int16_t Level = 0;
    std::int16_t Xref = 0;
    std::int16_t Pointer = 0;
    GedcomTapePart Tag;
    std::uint16_t ValueFrom = GedcomTapePart::kNoPart;
    std::uint16_t FullValueFrom = GedcomTapePart::kNoPart;
    std::uint16_t XrefFrom = GedcomTapePart::kNoPart;
    std::uint16_t PointerFrom = GedcomTapePart::kNoPart;
    std::uint8_t XrefSize = 0;
    std::uint8_t PointerSize = 0;
    char Suffix = ' ';
    std::uint8_t Flags = 0;
};

struct GedcomLineTape {
    // Lines read now are kept; Whole stays true while every read since the recording began
    // gave a line.
    bool Recording = false;
    bool Whole = false;
    // Lines are given from the tape, the next one at Next, and the next changes at NextChange.
    bool Replaying = false;
    std::size_t Next = 0;
    std::size_t NextChange = 0;
    std::vector<GedcomTapeLine> Lines;
    std::string Texts;
    // What decoding changed, for each line flagged so, in the order of the lines.
    std::vector<GedcomLineChanges> Changes;
    // The line count of the first line kept.
    std::int32_t FirstCount = 0;
    // Where the reader stood after the last line kept, and the value width the lines were
    // split at.
    std::int64_t EndPosition = 0;
    std::size_t ValueWidth = 0;
};

}  // namespace jqv
