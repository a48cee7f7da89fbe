#pragma once
// The GEDCOM line writer: one line of the transfer file from a tag slot, a cross-reference and a
// value, with the spacing of the run's dialect, and the next volume when a removable disk is full.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

struct GedcomModuleState;

// Writes level (GedcomLevel), cross-reference, the slot's tag and the value as one line on
// channel 5; a blank stands between tag and value, in dialect 1 only when there is a value. With
// GedcomMixedCase set the value of the slots that take it is converted in place. Control characters
// of the cross-reference and the value are written as blanks, so no text can split a line. The
// line goes out in UTF-8 in dialect 1 and in the code page in the others. Success:
// LastStatus -1, the line and INDI or FAM record counted. Failure: GDCMM042, GedcomEndFlag -1,
// LastStatus as it was; a full disk on drive A or B goes on to the next volume and writes the line
// there.
void WriteGedcomLine(std::int16_t slot, std::string_view xref, std::string& value);
void WriteGedcomLine(std::int16_t slot, std::string_view xref, std::string_view value);
// The same for a writer that holds the run's GEDCOM state (Gedcom()).
void WriteGedcomLine(GedcomModuleState& g, std::int16_t slot, std::string_view xref,
                     std::string_view value);

// The line the writer composes for the run's dialect (without the line end).
std::string ComposeGedcomLine(std::int16_t slot, std::string_view xref, std::string_view value);

}  // namespace jqv
