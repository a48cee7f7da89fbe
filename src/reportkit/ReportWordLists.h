#pragma once
// The word lists that the table blocks of the report definition file fill: the month table,
// the gender and relationship words, the reference kind labels and the event words.

#include "reportkit/ReportDefinitionLayout.h"

namespace jqv {

// Puts a block's entries into its list: entry 0 the count behind one blank, entry k the k-th
// text. REFERENC is keyed by the number in each entry's first two characters instead. A block
// without entries leaves its list as it was; a block of another name is dropped.
void StoreTableBlock(const RdfTableBlock& block);

}  // namespace jqv
