#pragma once
// The option switches of a report: the defaults of an option from its RPTOPTS row, applying one
// option entry to a switch record, and the common defaults that every report starts from.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reportkit/ReportState.h"

namespace jqv {

// The highest option type: 1 to 20 single-key groups, 21 to 25 numbers of 1 to 5 digits.
constexpr int kMaxOptionType = 25;
constexpr int kNoValueOptionType = 255;

// Fills characters 7 to 11 of an entry (row slot, type and default) from an RPTOPTS row:
// characters 1-4 the code, 5-6 the type, 7-9 the default. A negative type becomes 255, a type
// above 25 or above the number of single-key groups becomes 0.
void ParseOptionDefault(std::string& entry, std::string_view row, std::int16_t rowSlot);

// Applies one entry's value to the switch of its code, or to the outside targets of BGPP, CMIN,
// RRUL and SURH. Other codes change nothing.
void ApplyReportOptionSwitch(std::string_view entry, ReportOptionFlags& switches);

// The SingleKeyTable indexes of the answers that single-key group t allows, in the group's
// order (the first is its fallback); empty for a group the list does not hold.
std::vector<std::int16_t> SingleKeyGroupAnswers(int group);

// Calls visit for each row of the RPTOPTS table in table order with its cell, until it returns
// false. Nothing when the table is not loaded.
void ForEachReportOptionRow(
    const std::function<bool(std::int16_t cell, const std::string& row)>& visit);

// The switches built from every RPTOPTS row's default, in table order, with the built flag set.
// The rows of a "-WF-" group are left out.
ReportOptionFlags CommonOptionDefaults();

}  // namespace jqv
