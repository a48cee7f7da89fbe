// Arbitrary bytes as date texts and typed keys of the date calculator, in every format and both
// calendars: a date read from any text lies within the calendar, and typing never leaves the
// mask of the format.

#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "core/DateFormats.h"
#include "core/SharedState.h"
#include "utilities/CalculatorKeys.h"
#include "utilities/CalendarDate.h"
#include "utilities/CalendarMonth.h"
#include "utilities/DateDifference.h"

namespace {

using namespace jqv;

void Require(bool condition) {
    if (!condition) std::abort();
}

bool IsSeparator(char m) {
    return !(m == 'M' || m == 'D' || m == 'Y');
}

// A date within the calendar, shown in no more places than the format's mask has.
void RequireHeld(const CalendarDate& date) {
    const DateFormatState& f = state().DateFormats;
    Require(date.DayNumber >= f.MinDayNumber && date.DayNumber <= f.MaxDayNumber);
    Require(date.Year >= 1 && date.Year <= 9999);
    Require(FormatCalendarDate(date).size() <= f.DateFormatMask.size());
}

// Types the keys over a date text of the format: the text keeps the mask's length and its
// separators, the cursor stays within it.
void TypeOverDate(std::int16_t format, const std::string& start, std::string_view keys) {
    const std::string& mask = state().DateFormats.DateFormatMasks[format];
    const int cursor = keys.empty() ? 0 : static_cast<unsigned char>(keys[0]);
    CalculatorKeyField field{start, cursor % static_cast<int>(start.size() + 1)};
    for (char key : keys.substr(keys.empty() ? 0 : 1)) {
        const int code = static_cast<unsigned char>(key) == 0 ? 8 : static_cast<unsigned char>(key);
        TypeCalculatorKey(CalculatorFieldKind::Date, format, code, start, field);
        if (format == kFormatDayNumber) continue;
        Require(field.Text.size() == mask.size());
        Require(field.Cursor >= 0 && field.Cursor <= static_cast<int>(mask.size()));
        for (std::size_t i = 0; i < mask.size(); ++i) {
            if (IsSeparator(mask[i])) Require(field.Text[i] == mask[i]);
        }
    }
    CalendarDate date;
    ParseCalendarDate(date, field.Text, format);
    RequireHeld(date);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FreshState();
    if (size < 2) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::int16_t calendar = static_cast<std::int16_t>(data[0] & 1);
    const std::int16_t format = static_cast<std::int16_t>((data[0] >> 1) % kDateFormatCount);
    const std::size_t split = 1 + data[1] % (size - 1);
    const std::string_view text = bytes.substr(2, split > 2 ? split - 2 : 0);
    const std::string_view keys = bytes.substr(std::min(split, size));
    InitDateFormats(calendar, format);

    CalendarDate date;
    ParseCalendarDate(date, text, format);
    RequireHeld(date);

    // Keys over the date's own text, then over the arbitrary text.
    TypeOverDate(format, FormatCalendarDate(date), keys);
    CalculatorKeyField field{std::string(text), 0};
    for (char key : keys)
        TypeCalculatorKey(CalculatorFieldKind::Date, format, static_cast<unsigned char>(key), text,
                          field);

    // The difference to another date, applied back in every form, and the month panel.
    CalendarDate other;
    ParseCalendarDate(other, keys, format);
    DateDifference difference;
    ComputeDateDifference(date, other, difference);
    for (std::int16_t form = 1; form <= 4; ++form) {
        DateDifference typed = difference;
        RequireHeld(ApplyDateDifference(form, date, typed));
    }
    for (int step = 0; step < 4; ++step) {
        StepCalendarMonth(other, static_cast<CalendarStep>(step));
        RequireHeld(other);
    }
    LayOutCalendarMonth(other);
    return 0;
}
