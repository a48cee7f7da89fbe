#pragma once
// The report output of the pointer and data validation listings. Their checks run once, and a
// repairing run cannot run again, so the listing is printed in one pass: never in strips, and a
// two-sided printer setup that asked for the odd pages first gets all pages at once.

#include <cstddef>

namespace jqv {

// Opens the report output (OpenReportOutput) for one pass; LastStatus -1 when open. Makes the
// composed line at least the given length.
void OpenValidationListing(std::size_t shortestLine);

// Ends the report (EndReport), which closes the output.
void EndValidationListing();

}  // namespace jqv
