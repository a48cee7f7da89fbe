#pragma once
// The family file the GEDCOM export's golden files are written from, which the import's round
// trip reads back too.

#include "store/FamilyFileBuilder.h"

namespace jqv::testing {

// Nine persons with what every dialect writes: full and partial dates with qualifiers, short
// and long places, a long note, addresses, events, each kind of life record, an adoption, a
// divorced family and parents without a family record (the third family).
TestFamilyFile GedcomExportFixture();

}  // namespace jqv::testing
