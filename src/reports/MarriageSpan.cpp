/*
 * Fills and empties the marriage texts of a report line and works out how long that marriage
 * lasted. PutFamilyTexts and ClearFamilyTexts both reset place, duration and end mark, so no such
 * text of the family before lingers. MeasureMarriage changes neither the family nor the persons;
 * it returns its result as a new span.
 */
#include "reports/MarriageSpan.h"

#include "core/DateTexts.h"
#include "platform/Text.h"

namespace jqv {

void PutFamilyTexts(FamilyTexts& texts, const FamilyRecord& fam) {
    texts.Present = true;
    texts.NotesHead = fam.NotesHead;
    texts.PlaceRecord = fam.PlaceRecord;
    texts.MarriageYear = fam.MarriageYear;
    texts.MarriageMonthDay = fam.MarriageMonthDay;
    texts.EndYear = fam.EndYear;
    texts.EndMonthDay = fam.EndMonthDay;
    texts.Place.clear();
    texts.Duration.clear();
    texts.EndMark = ' ';
}

void ClearFamilyTexts(FamilyTexts& texts) {
    texts.Present = false;
    texts.NotesHead = 0;
    texts.PlaceRecord = 0;
    texts.MarriageYear = 0;
    texts.MarriageMonthDay = 0;
    texts.EndYear = 0;
    texts.EndMonthDay = 0;
    texts.Place.clear();
    texts.Duration.clear();
    texts.EndMark = ' ';
}

MarriageSpan MeasureMarriage(const FamilyTexts& fam, const VitalTexts& person,
                             const VitalTexts& spouse) {
    MarriageSpan span;
    span.EndYear = fam.EndYear;
    span.EndMonthDay = fam.EndMonthDay;
    const VitalTexts& p = person;
    const VitalTexts& sp = spouse;
    // A month and day without a year already counts as an end and keeps the deaths out.
    if (fam.EndYear < 1 && fam.EndMonthDay < 1 && (p.DeathYear > 0 || sp.DeathYear > 0)) {
        span.EndYear = sp.DeathYear;
        span.EndMonthDay = sp.DeathMonthDay;
        // The spouse's death is the default, replaced only by a strictly earlier one: 1880 against
        // 1902 gives 1880, and 1880 against 0 (no death year) also gives 1880.
        const bool personEarlier =
            p.DeathYear > 0 &&
            (sp.DeathYear <= 0 || p.DeathYear < sp.DeathYear ||
             (p.DeathYear == sp.DeathYear && p.DeathMonthDay < sp.DeathMonthDay));
        if (personEarlier) {
            span.EndYear = p.DeathYear;
            span.EndMonthDay = p.DeathMonthDay;
        }
        span.EndMark = '*';
    }
    span.Years = RTrim(
        ComputeAgeText(fam.MarriageMonthDay, fam.MarriageYear, span.EndMonthDay, span.EndYear));
    return span;
}

}  // namespace jqv
