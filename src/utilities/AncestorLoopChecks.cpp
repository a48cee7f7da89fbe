// Pointer validation of the parent links of the whole file: a person who is their own ancestor.
// Each chain may agree with the parent links, so no chain walk of the run meets a repeat; the
// loop is listed at every person on it. No record tells which link is wrong, so a repair
// changes nothing here.

#include "core/MessageFacility.h"
#include "store/AncestorLoops.h"
#include "utilities/PointerRun.h"
#include "utilities/ValidationErrors.h"
#include "utilities/ValidationState.h"

namespace jqv {

void CheckAncestorLoops(PointerRun& run) {
    ValidationState& v = Validation();
    for (const std::int32_t id : PersonsOnAncestorLoops()) {
        if (AnsweredEsc() || id > run.P) return;
        v.ErrorPersonId = static_cast<std::int16_t>(id);
        v.ErrorIdText = ErrorIdColumn(id);
        ReportPointerError(category::kName, 71);
    }
}

}  // namespace jqv
