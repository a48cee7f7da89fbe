#pragma once
// The relationship report program RELR: the ancestor, descendant and relative reports (ARPT,
// DRPT, RRPT), the generation summaries (ASUM, DSUM, RSUM), the duplicate-line reports (ADUP,
// DDUP) and the relationship table (RELS) of a relationship work file.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgramPhase.h"

namespace jqv {

inline constexpr std::string_view kRelationshipReportProgramCode = "RELR";

// The setup list the program shows for a setup code: ARPT, ASUM, ADUP for ARPT or ASUM; DRPT,
// DSUM, DDUP for DRPT or DSUM; RRPT, RSUM, RELS for RRPT, RSUM or RELS; empty for another code.
std::vector<std::string> RelationshipSetupList(std::string_view setupCode);

// Any phase but "PRINT": starts the program context and shows the report dialog with the
// setup list of ReportSetupCode, remembering its summary and third codes. "PRINT" runs the body
// of ReportSetupCode, in the direction the code gives.
void RunRelationshipReportProgram(ProgramPhase phase);

// The ancestor (1), descendant (2) or relative (3) report.
void PrintRelationshipReport(std::int16_t direction);

// The generation summary of ancestors (1, ASUM), descendants (2, DSUM) or relatives (3, RSUM):
// asks RELRM018 for the detail rows or the table only.
void PrintGenerationSummary(std::int16_t direction);

// The persons reached by more than one line among the ancestors (1, ADUP) or descendants
// (2, DDUP); RELRM017 when there is none.
void PrintDuplicateLineReport(std::int16_t direction);

// The relationship table of a relative file (direction 3, RELS).
void PrintRelationshipTable(std::int16_t direction);

}  // namespace jqv
