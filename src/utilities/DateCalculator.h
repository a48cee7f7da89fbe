#pragma once
// What the date calculator holds and does, apart from its window: two dates, their difference,
// the date of the month panel, and the changes of calendar and format. The window shows the
// results.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/Clock.h"
#include "utilities/CalendarDate.h"
#include "utilities/DateDifference.h"

namespace jqv {

// The fields of the calculator that the operations read: Date 1 and Date 2, then the
// difference (kSignField to kLastDifferenceField).
inline constexpr int kDate1Field = 0;
inline constexpr int kDate2Field = 1;

struct DateCalculator {
    std::array<CalendarDate, 2> Dates;  // Date 1 and Date 2
    DateDifference Difference;
    CalendarDate PanelDate;
    int PanelFor = 0;  // the date (1 or 2) the month panel was opened for, 0 while hidden

    CalendarDate& Date(int n) { return Dates[n == 2 ? 1 : 0]; }
};

// Gregorian calendar and format 0; both dates today; a zero difference.
void StartDateCalculator(DateCalculator& calculator, const ClockReading& today);

// Another calendar: both dates, and the panel's while it is shown, keep their day numbers.
void ChangeCalculatorCalendar(DateCalculator& calculator, std::int16_t calendarType);
// Another format; formats 0 to 2 also become the configuration's date format.
void ChangeCalculatorFormat(std::int16_t format);

// A field left after typing: Date 1 or 2 is read into its date, a field 11 to 19 into the
// difference. Nothing is recomputed.
void ReadCalculatorField(DateCalculator& calculator, int field, std::string_view text);

// Compute for the field last focused, with its text: a date field is read and the difference
// recomputed; the sign field applies the difference in the last form used (form 1 when none
// was), a field 11 to 19 in its own form, which becomes the last one. Returns the date (1 or 2)
// that changed, 0 when none did.
int ComputeCalculator(DateCalculator& calculator, int field, std::string_view text);

// Date 2 becomes Date 1 moved by the difference in a form; the difference is recomputed.
void ApplyCalculatorDifference(DateCalculator& calculator, std::int16_t form);

// The panel opened for date n (1 or 2) takes a copy of it.
void OpenCalculatorPanel(DateCalculator& calculator, int n);
// A day clicked in the panel: the date the panel was opened for becomes the panel date with that
// day; the difference is recomputed.
void PickCalculatorPanelDay(DateCalculator& calculator, std::int16_t day);

}  // namespace jqv
