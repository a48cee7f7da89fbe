#pragma once
// Pointer validation, setup "PVLD" of the validation program: every selected person's record,
// links and owned chains, and, when all persons are selected, the parent links, the free chains
// and the records nothing references; listed on the report and repaired on request.

namespace jqv {

void ValidatePointers();

}  // namespace jqv
