/*
 * Decides what one typed key does to a calculator field's text and cursor. Backspace is tried
 * first for every kind of field; the sign is then set outright, number fields hand digits back to
 * be typed as usual, and dates with a mask go through TypeOverMask, whose caret shows whether the
 * key was taken.
 */
#include "utilities/CalculatorKeys.h"

#include "core/DateFormats.h"
#include "core/MaskedEntry.h"
#include "core/SharedState.h"
#include "platform/KeyCodes.h"

namespace jqv {

namespace {

bool IsDigit(int key) {
    return key >= '0' && key <= '9';
}

// The 1-based start of the month name in a format's mask, 0 for the formats without one.
std::int16_t MonthNameStartOf(std::int16_t format) {
    if (format == kFormatMonthNameFirst) return 1;
    if (format == kFormatMonthNameMiddle) return 4;
    return 0;
}

CalculatorKeyResult TypeOverDateMask(std::int16_t format, int key, std::string_view remembered,
                                     CalculatorKeyField& field) {
    const std::string& mask = state().DateFormats.DateFormatMasks[format];
    bool restored = false;
    // Typing over needs a character at every mask position, so a shortened text is replaced first.
    // That alone counts as a change, even when the key is then refused.
    if (field.Text.size() < mask.size()) {
        field.Text = std::string(remembered);
        restored = true;
    }
    MaskedField typed{field.Text, static_cast<std::int16_t>(field.Cursor), 0};
    if (field.Cursor >= 0 && key <= 255) TypeOverMask(key, mask, MonthNameStartOf(format), typed);
    // A key that does not move the cursor was refused and leaves the text as it was.
    if (typed.Caret == field.Cursor)
        return restored ? CalculatorKeyResult::Changed : CalculatorKeyResult::Dropped;
    field.Text = typed.Text;
    field.Cursor = typed.Caret;
    return CalculatorKeyResult::Changed;
}

}  // namespace

CalculatorKeyResult TypeCalculatorKey(CalculatorFieldKind kind, std::int16_t format, int key,
                                      std::string_view remembered, CalculatorKeyField& field) {
    if (key == keys::Backspace && field.Cursor > 0) {
        --field.Cursor;
        return CalculatorKeyResult::Changed;
    }
    switch (kind) {
        case CalculatorFieldKind::Sign:
            // Any key other than minus gives plus, so the field never holds anything else.
            field.Text = key == '-' ? "-" : "+";
            field.Cursor = 1;
            return CalculatorKeyResult::Changed;
        case CalculatorFieldKind::Difference:
            return IsDigit(key) ? CalculatorKeyResult::TypeAsUsual : CalculatorKeyResult::Dropped;
        case CalculatorFieldKind::Date:
            break;
    }
    // Day numbers have no mask; this test also keeps the format within the masks that
    // TypeOverDateMask indexes.
    if (format < 0 || format >= kFormatDayNumber) {
        return IsDigit(key) ? CalculatorKeyResult::TypeAsUsual : CalculatorKeyResult::Dropped;
    }
    return TypeOverDateMask(format, key, remembered, field);
}

}  // namespace jqv
