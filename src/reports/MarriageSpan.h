#pragma once
// How long a marriage a report line shows lasted: up to its end, or, without one, up to the
// earlier death of the two spouses.

#include <cstdint>
#include <string>

#include "reports/RelationshipReportRun.h"
#include "store/MiscRecords.h"

namespace jqv {

struct MarriageSpan {
    std::int16_t EndYear = 0;
    std::int16_t EndMonthDay = 0;
    char EndMark = ' ';  // "*" when the span ends at a death
    std::string Years;   // the span as an age text, trailing blanks cut
};

// Writes over texts the marriage fields of the family record a line shows, marked present; the
// place and duration are emptied in the room they have (a report takes a family for nearly every
// line), their texts left to the caller.
void PutFamilyTexts(FamilyTexts& texts, const FamilyRecord& fam);
// The texts of no family, as a new FamilyTexts holds them, in the room they have.
void ClearFamilyTexts(FamilyTexts& texts);

// The span of the marriage fam between the person and the spouse: its own end when it has one
// or neither spouse died, else the earlier death (the person's on the same day).
MarriageSpan MeasureMarriage(const FamilyTexts& fam, const VitalTexts& person,
                             const VitalTexts& spouse);

}  // namespace jqv
