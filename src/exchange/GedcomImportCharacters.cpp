#include "exchange/GedcomImportCharacters.h"

#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomLineAccount.h"
#include "exchange/GedcomProgram.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomText.h"
#include "platform/Text.h"

namespace jqv {

void ListChangedGedcomLineCharacters() {
    GedcomModuleState& g = Gedcom();
    const GedcomLineChanges& changed = g.GedcomLineChanged;
    // A line that carries nothing the family file could hold changes nothing it holds.
    if (!changed.Any() || GedcomLinePassedOver()) return;
    const std::string reason =
        changed.Unmapped > 0
            ? GedcomLogText("CHARLOST", "Characters outside the character set read as \"?\"")
            : GedcomLogText("CHARBASE",
                            "Letters outside the character set kept as their base letter");
    // The entry adds to what became of the line's value, which its reader decides.
    LogGedcomEntry(reason + ": " + PrintableGedcomText(changed.AsWritten));
    CountGedcomEntry(RTrim(g.GedcomLineTag), reason);
    g.GedcomLineChanged = GedcomLineChanges();
}

}  // namespace jqv
