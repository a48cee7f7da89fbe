#pragma once
// How every body of the relationship report program opens and closes its data: the report
// start, the family file, the relationship work file of the direction and its base record.

#include <cstdint>
#include <functional>
#include <string_view>

namespace jqv {

// The direction of a relationship setup: 1 ancestors (ARPT, ASUM, ADUP), 2 descendants (DRPT,
// DSUM, DDUP), 3 relatives (RRPT, RSUM, RELS), 0 for any other code.
std::int16_t RelationshipDirection(std::string_view setupCode);

// BeginReport (setupCode), the family file, the work file of the direction (quietly, then once
// more with its messages after opening the family file again) and the "BASE" request. True
// when the base record was read (kind 1); otherwise every file is closed and the body ends.
bool OpenRelationshipReportData(std::string_view setupCode, std::int16_t direction);

// The passes of a body (RunReportPasses). A run-time error while printing shows XXXXM098 with
// its number and line, clears RepeatPass and closes the output: the run ends.
void RunRelationshipPasses(const std::function<void()>& pass);

// Closes every file and marks the family file closed: the end of every body.
void CloseRelationshipReportData();

}  // namespace jqv
