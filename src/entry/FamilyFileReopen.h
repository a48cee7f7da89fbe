#pragma once
// Report and utility programs, index generation and the loaders of message groups and system
// tables close every file, the family file included. The editing windows therefore reopen it for
// writing whenever it is not open: at load, at activation, before each read or write of a record
// and before each display.

namespace jqv {

// Opens the family file in "WRITE" mode unless it is open. True when it is open afterwards; when
// it could not be opened, the open has already told the person why.
bool ReopenFamilyFile();

}  // namespace jqv
