#pragma once
// The REPORTS section of the init data file: the setup codes whose definitions can be loaded.

namespace jqv {

// Start-up: reads the count and the codes (the first four characters of each item) into
// ReportDirectory entries 1 to ReportCount (entry 0, the common entry, blank), sizes the report
// records and option switch sets to match and sets up OptionList. A damaged section shows the
// init data file's error box. Result in LastStatus; the init data file is closed.
void ReadReportsSection();

}  // namespace jqv
