/*
 * Keeps two dates and the difference between them in step, whichever side is edited. A changed
 * date ends in Recompute, which derives the difference again; a changed difference goes through
 * ApplyCalculatorDifference, which rewrites Date 2 and then recomputes. ReadCalculatorField alone
 * leaves the two out of step until a recomputing call follows. Calendar and format are shared
 * state set through InitDateFormats, not part of the calculator.
 */
#include "utilities/DateCalculator.h"

#include "core/DateFormats.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "utilities/CalendarMonth.h"

namespace jqv {

namespace {

bool IsDateField(int field) {
    return field == kDate1Field || field == kDate2Field;
}

bool IsDifferenceNumber(int field) {
    return field >= kFirstDifferenceField && field <= kLastDifferenceField;
}

void Recompute(DateCalculator& c) {
    ComputeDateDifference(c.Date(1), c.Date(2), c.Difference);
}

}  // namespace

void StartDateCalculator(DateCalculator& c, const ClockReading& today) {
    InitDateFormats(0, kFormatMonthDayYear);
    const std::string text = PadLeft(Decimal(today.month), 2, '0') + "-" +
                             PadLeft(Decimal(today.day), 2, '0') + "-" +
                             PadLeft(Decimal(today.year), 4, '0');
    ParseCalendarDate(c.Date(1), text, kFormatMonthDayYear);
    c.Date(2) = c.Date(1);
    Recompute(c);
}

void ChangeCalculatorCalendar(DateCalculator& c, std::int16_t calendarType) {
    // The present format code is passed back in so that only the calendar changes; this must come
    // before the dates are converted.
    InitDateFormats(calendarType, state().DateFormats.DateFormatCode);
    // The day numbers stay; the dates are read again in the new calendar.
    DayNumberToDate(c.Date(1));
    DayNumberToDate(c.Date(2));
    // The total days are unchanged, but years, months and days depend on the calendar's month
    // lengths.
    Recompute(c);
    if (c.PanelFor != 0) DayNumberToDate(c.PanelDate);
}

void ChangeCalculatorFormat(std::int16_t format) {
    SharedState& s = state();
    InitDateFormats(s.DateFormats.CalendarType, format);
    if (format >= kFormatMonthDayYear && format <= kFormatYearMonthDay)
        s.Configuration.DateFormatDigit = Decimal(format);
}

void ReadCalculatorField(DateCalculator& c, int field, std::string_view text) {
    if (IsDateField(field)) {
        // Field 0 selects Date(1) and field 1 selects Date(2).
        ParseCalendarDate(c.Date(field + 1), text, -1);
    } else if (IsDifferenceNumber(field)) {
        StoreDifferenceField(field, text, c.Difference);
    }
}

int ComputeCalculator(DateCalculator& c, int field, std::string_view text) {
    if (IsDateField(field)) {
        ReadCalculatorField(c, field, text);
        Recompute(c);
        return field + 1;
    }
    if (field == kSignField) {
        ApplyCalculatorDifference(c, c.Difference.LastForm == 0 ? 1 : c.Difference.LastForm);
        return 2;
    }
    if (IsDifferenceNumber(field)) {
        ReadCalculatorField(c, field, text);
        c.Difference.LastForm = FormOfField(field);
        ApplyCalculatorDifference(c, c.Difference.LastForm);
        return 2;
    }
    return 0;
}

void ApplyCalculatorDifference(DateCalculator& c, std::int16_t form) {
    c.Date(2) = ApplyDateDifference(form, c.Date(1), c.Difference);
    // Recomputing also normalises what was typed: 0 years and 14 months come back as 1 year and 2
    // months.
    Recompute(c);
}

void OpenCalculatorPanel(DateCalculator& c, int n) {
    // Any n but 2 opens Date 1, so PanelFor is nonzero while the panel is shown.
    c.PanelFor = n == 2 ? 2 : 1;
    c.PanelDate = c.Date(c.PanelFor);
}

void PickCalculatorPanelDay(DateCalculator& c, std::int16_t day) {
    if (c.PanelFor == 0) return;
    PickCalendarDay(c.PanelDate, day);
    c.Date(c.PanelFor) = c.PanelDate;
    Recompute(c);
}

}  // namespace jqv
