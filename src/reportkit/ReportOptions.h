#pragma once
// Report options as the programs read them: a value by code with its fallbacks, an entry's
// RPTOPTS defaults, the display and checking of a value typed in a program dialog, and the
// switches of the current report.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

// The value of an option: the current definition's own, else the common one of the report
// definition file, else the RPTOPTS default, else 0. FoundFlag -1 unless all of them lack the
// code. An option found in a definition is also applied to ReportOptions.
std::int16_t GetReportOption(std::string_view code);

// Fills characters 7 to 11 of an entry (row slot, type, default) from its RPTOPTS row, unless
// its row slot is already set; without a row: slot 0, type 0, default 32 (a blank). FoundFlag
// -1 when a row was found, 0 when none; unchanged when the slot was set.
void FindOptionDefault(std::string& entry);

// Writes the display text of the entry's value, right-justified in characters 12 to 16.
void FormatOptionValue(std::string& entry);

// Checks the text the user put into characters 12 to 16 against the entry's type and stores
// the value: an empty text restores the default, an answer outside the type's group shows
// XXXXM041, a number with too many digits XXXXM042 (LastStatus 0, the value kept). The display
// text is rewritten from the stored value in every case. LastStatus -1 when accepted.
void ValidateOptionValue(std::string& entry);

// Makes ReportOptions the switches of the current report: its stored set when built, else the
// common defaults with every option of its definition applied in order (then stored).
void BuildReportOptionSwitches();

}  // namespace jqv
