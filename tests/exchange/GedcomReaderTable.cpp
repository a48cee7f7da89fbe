/*
 * Resets the shared tag table to one in which just the filler and the two record tags are set, at
 * the width given, so reader tests need no full dialect table.
 */
#include "exchange/GedcomReaderTable.h"

#include "core/SharedState.h"
#include "exchange/GedcomState.h"
#include "exchange/GedcomTagTable.h"
#include "platform/Text.h"

namespace jqv::testing {

void UseGedcomReaderTable(std::size_t width) {
    GedcomModuleState& g = Gedcom();
    g.GedcomTagTable.fill(GedcomTagText());
    g.GedcomTagTable[kGedcomFillerSlot] = std::string(width, '.');
    g.GedcomTagTable[kGedcomIndiSlot] = Fit(width == 2 ? "IN" : "INDI", width);
    g.GedcomTagTable[kGedcomFamSlot] = Fit(width == 2 ? "FM" : "FAM", width);
    g.GedcomTagWidth = width;
}

}  // namespace jqv::testing
