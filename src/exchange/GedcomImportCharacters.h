#pragma once
// The lines of an import whose characters the code page could not hold as written.

#include "exchange/GedcomState.h"

namespace jqv {

// Lists the line just read under the person or family being imported when reading it into the
// code page changed a character (a letter kept as its base letter, another character read as
// "?"), with the line as written; nothing for a line read as written or passed over. The entry is
// counted by the line's tag but leaves the line's account to its reader: a line whose value no
// reader took is still listed as not imported. Asked of every line: inline up to a line whose
// reading changed a character, which ListChangedGedcomLineCharacters lists.
void ListChangedGedcomLineCharacters();
inline void ListGedcomLineCharacters(const GedcomModuleState& g = Gedcom()) {
    if (g.GedcomLineChanged.Any()) ListChangedGedcomLineCharacters();
}

}  // namespace jqv
