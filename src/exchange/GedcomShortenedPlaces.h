#pragma once
// The log entry of a place line of the GEDCOM import that is too long for the family file's
// place fields when the user keeps places out of the notes: the place is kept, cut to the
// field's width, and the log says so instead of listing the line as skipped.

#include <cstddef>
#include <string_view>

namespace jqv {

// Logs the place line just read as kept shortened to the long (41) or short (22) place width:
// counted with the skipped lines, so that the log is ended like any log with entries, and
// listed as the INDI and FAM columns of the skipped lines, the report's text SHORTPLC with the
// width, and the line. Nothing after Esc.
void LogShortenedGedcomPlace(bool longPlaces);

// Logs the line just read as kept cut to the width of its field, in the same form, with the
// report text of the name (or the fallback) before the width.
void LogShortenedGedcomValue(std::string_view name, std::string_view fallback, std::size_t width);

}  // namespace jqv
