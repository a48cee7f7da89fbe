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

// The span of the marriage fam between the person and the spouse: its own end when it has one
// or neither spouse died, else the earlier death (the person's on the same day).
// The marriage fields of the family record a line shows, marked present; the place and
// duration texts are left to the caller.
FamilyTexts FamilyTextsOf(const FamilyRecord& fam);
// The same written over texts, whose place and duration are emptied in the room they have: a
// list takes a family for nearly every line.
void PutFamilyTexts(FamilyTexts& texts, const FamilyRecord& fam);

MarriageSpan MeasureMarriage(const FamilyTexts& fam, const VitalTexts& person,
                             const VitalTexts& spouse);

}  // namespace jqv
