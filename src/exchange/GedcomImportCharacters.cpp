#include "exchange/GedcomImportCharacters.h"

#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomProgram.h"

namespace jqv {

void ListGedcomLineCharacters() {
    GedcomModuleState& g = state().Gedcom;
    const GedcomLineChanges& changed = g.GedcomLineChanged;
    if (!changed.Any()) return;
    const std::string reason =
        changed.Unmapped > 0
            ? GedcomLogText("CHARLOST", "Characters outside the character set read as \"?\"")
            : GedcomLogText("CHARBASE",
                            "Letters outside the character set kept as their base letter");
    LogGedcomEntry(reason + ": " + changed.AsWritten);
    g.GedcomLineChanged = GedcomLineChanges();
}

}  // namespace jqv
