#pragma once
// What a typed key does in the fields of the date calculator. Dates in formats 0 to 5 are typed
// over the format's mask: digits at the number positions, letters at the month name (completed
// to the first month that begins with them), a blank steps on, separators are skipped. Day
// numbers and the numbers of the difference take digits only. The sign field holds "+" or "-".
// Backspace only moves the cursor back; nothing is ever deleted.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

enum class CalculatorFieldKind {
    Date,        // Date 1 and Date 2
    Sign,        // the sign of the difference
    Difference,  // the numbers of the difference
};

enum class CalculatorKeyResult {
    Dropped,      // the key does nothing
    Changed,      // the field takes the new text and cursor
    TypeAsUsual,  // the field types the key itself (a digit of a number field)
};

// A field's text and its 0-based cursor position.
struct CalculatorKeyField {
    std::string Text;
    int Cursor = 0;
};

// One typed key: a character code 1 to 255, 8 for Backspace. format is the calculator's date
// format (for the date fields), remembered the field's text when it got the focus, which a date
// field shorter than its mask takes back before the key is typed.
CalculatorKeyResult TypeCalculatorKey(CalculatorFieldKind kind, std::int16_t format, int key,
                                      std::string_view remembered, CalculatorKeyField& field);

}  // namespace jqv
