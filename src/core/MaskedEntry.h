#pragma once
// The key filter of the masked entry fields: numbers, dates, times of day, upper-case codes and
// phone numbers are typed through it. Masked kinds type over a fixed pattern and skip its
// separators, so a date is typed as its digits only.

#include <cstdint>
#include <string>
#include <string_view>

namespace jqv {

// Field kinds of the editable fields (kind 1 is ordinary typing).
inline constexpr std::int16_t kTextField = 1;
inline constexpr std::int16_t kNumberField = 2;     // digits only
inline constexpr std::int16_t kDateField = 3;       // the current DateFormatMask
inline constexpr std::int16_t kTimeField = 4;       // "99:99"
inline constexpr std::int16_t kUpperCaseField = 5;  // letters and blank
inline constexpr std::int16_t kPhoneField = 6;      // "(999) 999-9999"

// What the filter sees of a text field, and writes back: its text, the 0-based caret position
// and the length of the selection that starts at the caret.
struct MaskedField {
    std::string Text;
    std::int16_t Caret = 0;
    std::int16_t SelectionLength = 0;
};

// The mask of a field kind, or an empty text for the kinds without one.
std::string MaskOfKind(std::int16_t kind);

// Types the character c over the position of mask under the caret, then moves the caret on past
// the separators. A blank only moves the caret; a lower-case letter counts as its capital. The
// positions take digits, except the three month letters of a mask whose month name starts at
// monthNameStart (1-based; 0 for none), which take letters and complete to the first month name
// that begins with what is typed there. A refused character leaves the caret where it was (a
// month letter that fits no month stays in the text); with the caret at the end of the mask
// nothing happens.
void TypeOverMask(int c, std::string_view mask, std::int16_t monthNameStart, MaskedField& field);

// Handles one key-down of a field of the given kind. keyCode is the classic key code (letters and
// digits by their upper-case codes; the keypad's digits, point, plus, minus, star and slash type
// the characters they print); shift the shift state (bit value 1 Shift). The filter
// changes the field as the key demands and sets keyCode to 0 when it consumed or refused the key;
// a key code left unchanged is for the field to handle as usual (arrows, Delete in the unmasked
// kinds, Tab, Enter, Esc and the modifier keys). Refused keys are dropped silently.
void HandleMaskedKey(std::int16_t& keyCode, std::int16_t shift, std::int16_t kind,
                     MaskedField& field);

}  // namespace jqv
