#include "core/MaskedEntry.h"

#include <algorithm>

#include "core/SharedState.h"
#include "platform/KeyCodes.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr const char* kTimeMask = "99:99";
constexpr const char* kPhoneMask = "(999) 999-9999";

bool IsMaskKind(std::int16_t kind) {
    return kind == kDateField || kind == kTimeField || kind == kPhoneField;
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsUpperLetter(int c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLowerLetter(int c) {
    return c >= 'a' && c <= 'z';
}

// A mask character that takes a typed character; every other one is a separator.
bool IsPlaceholder(char m) {
    return IsDigit(Asc(m)) || IsUpperLetter(Asc(m)) || Asc(m) >= 160;
}

// The first test of a typed character: what the field kind takes at all.
bool KindAccepts(std::int16_t kind, int c) {
    switch (kind) {
        case kUpperCaseField:
            return IsUpperLetter(c) || c == ' ';
        case kNumberField:
        case kPhoneField:
            return IsDigit(c);
        case kDateField:
            return IsDigit(c) || IsUpperLetter(c) || IsLowerLetter(c);
        default:
            return true;
    }
}

// Punctuation that no field takes: the codes 58-64, 91-96 and 123-159.
bool IsRefusedInEveryKind(int c) {
    return (c >= 58 && c <= 64) || (c >= 91 && c <= 96) || (c >= 123 && c <= 159);
}

// Moves the caret one position right and on over the separators of the mask.
void StepCaret(std::string_view mask, MaskedField& field) {
    const int end = static_cast<int>(mask.size());
    int caret = field.Caret + 1;
    while (caret < end && !IsPlaceholder(mask[caret]))
        ++caret;
    field.Caret = static_cast<std::int16_t>(caret);
}

// Puts the whole name of the first month (1 to 12) whose name begins with the month letters typed
// so far into the month positions. False when no month fits.
bool CompleteMonthName(std::int16_t monthNameStart, MaskedField& field) {
    const DateFormatState& d = state().DateFormats;
    const std::size_t first = static_cast<std::size_t>(monthNameStart - 1);
    if (first + 3 > field.Text.size()) return false;
    const std::string typed = field.Text.substr(first, field.Caret + 1 - first);
    for (int m = 1; m <= 12; ++m) {
        if (d.MonthAbbreviations[m].compare(0, typed.size(), typed) == 0) {
            field.Text.replace(first, 3, Fit(d.MonthAbbreviations[m], 3));
            return true;
        }
    }
    return false;
}

bool OnMonthLetters(std::int16_t monthNameStart, int caret) {
    return monthNameStart > 0 && caret >= monthNameStart - 1 && caret <= monthNameStart + 1;
}

// Inserts c at the caret in place of the selection.
void InsertAtCaret(int c, MaskedField& field) {
    const std::size_t size = field.Text.size();
    const std::size_t caret = std::clamp<int>(field.Caret, 0, static_cast<int>(size));
    const std::size_t selection =
        std::clamp<int>(field.SelectionLength, 0, static_cast<int>(size - caret));
    field.Text = field.Text.substr(0, caret) + Chr(c) + field.Text.substr(caret + selection);
    field.Caret = static_cast<std::int16_t>(caret + 1);
    field.SelectionLength = 0;
}

}  // namespace

std::string MaskOfKind(std::int16_t kind) {
    switch (kind) {
        case kDateField:
            return state().DateFormats.DateFormatMask;
        case kTimeField:
            return kTimeMask;
        case kPhoneField:
            return kPhoneMask;
        default:
            return "";
    }
}

void TypeOverMask(int c, std::string_view mask, std::int16_t monthNameStart, MaskedField& field) {
    const int caret = field.Caret;
    if (caret < 0 || caret >= static_cast<int>(mask.size())) return;  // the field is full
    if (c == ' ') {  // a blank steps over one position
        StepCaret(mask, field);
        return;
    }
    if (IsLowerLetter(c)) c -= 32;

    const char m = mask[caret];
    const bool monthLetter = m == 'M' && monthNameStart > 0;
    if (monthLetter ? !IsUpperLetter(c) : !(IsPlaceholder(m) && IsDigit(c))) return;

    if (field.Text.size() < mask.size()) field.Text.resize(mask.size(), ' ');
    field.Text[caret] = Chr(c);
    if (OnMonthLetters(monthNameStart, caret) && !CompleteMonthName(monthNameStart, field)) return;
    StepCaret(mask, field);
}

void HandleMaskedKey(std::int16_t& keyCode, std::int16_t shift, std::int16_t kind,
                     MaskedField& field) {
    int c = keyCode;
    switch (c) {
        case keys::Left:
        case keys::Right:
            return;
        case keys::Up:
        case keys::Down:
            keyCode = 0;
            return;
        case keys::Delete:
            if (IsMaskKind(kind)) keyCode = 0;
            return;
        case keys::Backspace:
            if (field.Caret > 0) --field.Caret;
            keyCode = 0;
            return;
        default:
            break;
    }
    if (c < keys::Space) return;  // Tab, Enter, Esc and the modifier keys

    keyCode = 0;
    if (c > 255) return;  // no character of the code page
    // From here the filter works on typed characters: the keypad types what it prints.
    c = keys::PrintedCharacter(c);
    if (IsUpperLetter(c) && (shift & keys::ShiftMask) == 0 && kind != kUpperCaseField) c += 32;
    if (!KindAccepts(kind, c) || IsRefusedInEveryKind(c)) return;

    if (IsMaskKind(kind)) {
        TypeOverMask(c, MaskOfKind(kind),
                     kind == kDateField ? state().DateFormats.MonthNameStart : 0, field);
    } else {
        InsertAtCaret(c, field);
    }
}

}  // namespace jqv
