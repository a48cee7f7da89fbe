#pragma once
// The in-memory store of loaded report definitions: the record slots with their free chain, and
// the four pools of options, heading lines, texts and labels in which each definition owns one
// chain per kind (directory entry 0 the common entries).

#include <string>

#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportState.h"

namespace jqv {

// A definition's items where they lie in the open file, each run checked before anything is
// placed: the stores take their stored forms straight from these bytes.
struct DefinitionItems {
    RdfItemRun Options{RdfItemKind::Option, {}, 0};
    RdfItemRun HeadingLines{RdfItemKind::HeadingLine, {}, 0};
    RdfItemRun Texts{RdfItemKind::Text, {}, 0};
    RdfItemRun Labels{RdfItemKind::Label, {}, 0};
};

// The last directory index that can be used: ReportCount, within the directory's size.
int LastReportIndex();

// Makes n free record slots, all on the free chain.
void RebuildRecordSlots(int n);

// The next item of a run (read from its Bytes) as the stores hold it: an option as a loaded
// option entry, every other kind in its stored form.
std::string NextStoredItem(RdfItemKind kind, ByteReader& in);

// Moves the items into directory entry i's chains. When a pool cannot grow far enough
// (RunTimeError 6), the chains placed so far go back to the pools and the error is passed on.
void PlaceDefinitionItems(int i, const DefinitionItems& items);

// Places the items and the record (in a free record slot, one more when none is free) for
// directory entry i, marks it loaded and makes the record CurrentReport.
void StoreDefinition(int i, ReportRecord record, const DefinitionItems& items);

}  // namespace jqv
