#pragma once
// The error lines of pointer and data validation: each error is counted, charged to its person
// and listed with the person's id in the ID column of the first line of the person's block and
// the error word (the report text "EM" + two digits) from column 8.

#include <cstdint>
#include <string>
#include <vector>

namespace jqv {

// Category 0 to 9 (0 a summary note, listed but not counted), error number 1 to 70; the person
// is ErrorPersonId. Nothing happens after Esc.
void ReportPointerError(std::int16_t category, std::int16_t errorNumber);
// The same for data validation, whose person is read from ErrorIdText.
void ReportDataError(std::int16_t category, std::int16_t errorNumber);

// The id right-aligned in 5 characters.
std::string ErrorIdColumn(std::int32_t id);

// A summary line: the count right-aligned in width, two blanks and the text.
void WriteCountLine(std::size_t width, std::int32_t count, const std::string& text);
// The summary lines of the counter slots first to last: one for each slot above 0 whose text
// "ET" + the slot's two digits the report has. Esc stops them.
void WriteErrorKindLines(const std::vector<std::int16_t>& counters, std::size_t first,
                         std::size_t last, std::size_t width);

// Adds 1 to a counter, which stays at its largest value.
void CountUp(std::int16_t& counter);

// The counter of a slot, 0 for a slot the vector does not have.
std::int16_t CounterAt(const std::vector<std::int16_t>& counters, std::size_t slot);

}  // namespace jqv
