#pragma once
// The GEDCOM line reader: splits each line of the transfer file into level, own cross-reference,
// tag, pointer with its suffix, and value (the line state of GedcomModuleState), counts lines and
// INDI and FAM records, and carries a file on removable disks over to its next volume.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "exchange/GedcomState.h"

namespace jqv {

// Reads the next line of the transfer file open on channel 5. LastStatus -1 when a line was read,
// 0 when the end flag was already set or the file could not be read (GDCMM039; the end flag is
// then set, so callers reading until the end stop). After an Esc answer it returns at once with
// level 0 and leaves LastStatus as it was. A level is read with all its digits; an empty or
// all-blank line is passed over; the end flag is set with the last line of the last volume.
void ReadGedcomLine();

// Reads the next line as ReadGedcomLine does, for a reader that wants its text alone: the line
// fields are those of a line without parts (level 0, blank tag), and no record is counted.
void ReadGedcomLineText();

// The number the text of a cross-reference (without its @ signs) gives, as the reader takes it
// into GedcomLineXref and GedcomLinePointer: its digits after one prefix character that is not
// a digit ("I12" and "12" give 12); 0 when there are none, or for a number above 32766.
std::int16_t GedcomReferenceNumber(std::string_view text);

// Sets the line fields from the parts of a split line whose text is GedcomLineText, the value
// cut at valueWidth characters; the tag field stays as it is. Inline: every line read or given
// again sets them.
[[gnu::always_inline]] inline void SetGedcomLineFields(GedcomModuleState& g,
                                                       const GedcomTapeLine& split,
                                                       std::size_t valueWidth) {
    const std::string_view line = g.GedcomLineText;
    // The text of a part, which lies within the line (the split was made of it), and of a value,
    // which runs from its place to the line's end or for at most so many characters.
    const auto part = [line](std::uint16_t from, std::size_t size) {
        return from == GedcomTapePart::kNoPart ? std::string_view()
                                               : std::string_view(line.data() + from, size);
    };
    const auto rest = [line](std::uint16_t from, std::size_t most) {
        return from == GedcomTapePart::kNoPart
                   ? std::string_view()
                   : std::string_view(line.data() + from, std::min(line.size() - from, most));
    };
    g.GedcomLineLevel = split.Level;
    g.GedcomLineNoLevel = (split.Flags & GedcomTapeLine::kNoLevel) != 0;
    g.GedcomLineXref = split.Xref;
    g.GedcomLinePointer = split.Pointer;
    if (g.GedcomPointerSuffix.size() != 1) g.GedcomPointerSuffix.resize(1);
    g.GedcomPointerSuffix[0] = split.Suffix;
    g.GedcomLineTagText = part(split.Tag.From, split.Tag.Size);
    g.GedcomLineValue = rest(split.ValueFrom, valueWidth);
    g.GedcomLineXrefText = part(split.XrefFrom, split.XrefSize);
    g.GedcomLinePointerText = part(split.PointerFrom, split.PointerSize);
    g.GedcomLineFullValue = rest(split.FullValueFrom, line.size());
}

// The character set the caller names for the lines that follow (a byte-order mark wins).
void SetGedcomEncoding(GedcomEncoding encoding);

// The exact 1-based byte position of the next line in the current volume, and a return to such
// a position (the end flag follows whether a line is left there).
std::int64_t GedcomReadPosition();
void SeekGedcomFile(std::int64_t position);

}  // namespace jqv
