#pragma once
// The named texts and column labels of the loaded report definitions: a report's own text or
// label first, else the common one of the same name or key.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

// The cell of the named text (a name of up to 8 characters) in ReportTexts, 0 when neither the
// current definition nor the common texts have it. FoundFlag -1 when found, else 0.
std::int16_t FindReportText(std::string_view name);
// The cell of the column label (a key of up to 5 characters) in FieldLabels, 0 when none.
// FoundFlag -1 when found, else 0.
std::int16_t FindReportField(std::string_view key);

// The text of a ReportTexts cell, as long as the file's length byte said; empty for cell 0.
std::string ReportTextAt(std::int16_t cell);
// Variant 'A', 'L' or 'H' of a FieldLabels cell; empty for cell 0 or another letter.
std::string FieldLabelVariant(std::int16_t cell, char variant);
// The column width of a FieldLabels cell, 0 for cell 0.
int FieldLabelWidth(std::int16_t cell);

}  // namespace jqv
