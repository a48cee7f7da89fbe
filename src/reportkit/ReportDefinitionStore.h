#pragma once
// The in-memory store of loaded report definitions: the record slots with their free chain, and
// the four pools of options, heading lines, texts and labels in which each definition owns one
// chain per kind (directory entry 0 the common entries).

#include <string>
#include <vector>

#include "reportkit/ReportState.h"

namespace jqv {

// A definition's items in file order, in the forms the stores hold them.
struct DefinitionItems {
    std::vector<std::string> Options;
    std::vector<std::string> HeadingLines;
    std::vector<std::string> Texts;
    std::vector<std::string> Labels;
};

// The last directory index that can be used: ReportCount, within the directory's size.
int LastReportIndex();

// Makes n free record slots, all on the free chain.
void RebuildRecordSlots(int n);

// The file's 6-byte options as loaded option entries.
std::vector<std::string> LoadedOptionEntries(std::vector<std::string> fileOptions);

// Moves the items into directory entry i's chains. When a pool cannot grow far enough
// (RunTimeError 6), the chains placed so far go back to the pools and the error is passed on.
void PlaceDefinitionItems(int i, DefinitionItems items);

// Places the items and the record (in a free record slot, one more when none is free) for
// directory entry i, marks it loaded and makes the record CurrentReport.
void StoreDefinition(int i, const ReportRecord& record, DefinitionItems items);

}  // namespace jqv
