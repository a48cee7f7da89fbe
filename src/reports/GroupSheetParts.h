#pragma once
// The parts of one family group sheet, in the order a sheet prints them. Each returns false
// when the user pressed Esc: the sheet then ends. In filler mode (the blank forms) nothing is
// read and every entry prints from the templates.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

// The ID tags, the block templates, the separator lines and the children heading line of the
// run.
void BuildSheetTemplates();

// The person's sheet state: the person read, its chains noted, the family stack built.
// False when the person cannot be read.
bool StartSheetPerson(RecordNumber person);

// The relationship line of option PLIN, when the person has a relationship code; with
// markNotByBlood (option EXAD) the line marks links not by blood.
bool PrintSheetRelationshipLine(RecordNumber person, bool markNotByBlood);

bool PrintMainPersonBlock();
bool PrintSpouseEntries();
bool PrintChildrenSection();
bool PrintAddressSection();
bool PrintRecordSections();

// The events block of the main person: heading, events, filler lines.
bool PrintEventsBlock();

// The name of person, who is in CurrentPerson, as the report names it; a person's name is
// formatted once in a run. formattedNow tells whether this call formatted it (the reads of a
// married name move CurrentPerson on and back). The text is the run's own until the next name
// is formatted or kept.
std::string_view SheetPersonName(RecordNumber person, bool& formattedNow);

// Text into a line from the column on, cut after column last.
void PutCut(std::string& line, std::int64_t column, std::string_view text, std::int64_t last);

}  // namespace jqv
