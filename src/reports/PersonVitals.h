#pragma once
// The texts of a person that the report lines show: the vital dates, places and age of the
// person in CurrentPerson, and the person's gender as a letter or a word.

#include <cstdint>
#include <string>
#include <string_view>

#include "reports/RelationshipReportRun.h"

namespace jqv {

// The vital texts of the person in CurrentPerson, the age as wide as the label slot ageSlot (at
// least 3). The dates completed from the events stay in CurrentPerson. The flowing dates are
// made only when asked for (a report that shows none leaves them empty).
void ReadPersonVitals(VitalTexts& v, std::int16_t ageSlot, bool flowingDates = true);

// The texts as a new VitalTexts holds them (blank fields, no person), keeping their room.
void ResetVitals(VitalTexts& v);

// The GENDER entry of the sex: 1 or 2 when it equals that entry's code, else 3. The letter is
// its second character, the word its third on.
std::string GenderText(char sex, bool word);
// The same as a view into the table, valid while the table stays as it is.
std::string_view GenderView(char sex, bool word);

}  // namespace jqv
