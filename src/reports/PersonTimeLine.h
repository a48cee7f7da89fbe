#pragma once
// The time-line bar of the person in CurrentPerson, drawn from the family file: the birth with
// the life line after it, the births of the children, the marriages and the death.

#include <string>

#include "reports/RelationshipReportRun.h"
#include "reports/TimeLineBar.h"

namespace jqv {

// The bar of the person in CurrentPerson, whose vital texts are v. A child is marked at its
// birth year as the vital texts complete it, from the BIRTH or BAPTISM event when the record
// holds none, as its own line shows it. The child and family chains
// are walked through the store (each bounded by its file's record count, stopping where a link
// leads to a record that does not belong to the person); CurrentPerson holds the person again
// afterwards. Empty when the scale's width is not positive; just the background when the
// person has no record.
std::string PersonTimeLineBar(const TimeLineScale& scale, const VitalTexts& v);
// The same written over bar, whose room is kept from line to line.
void PutPersonTimeLineBar(std::string& bar, const TimeLineScale& scale, const VitalTexts& v);

}  // namespace jqv
