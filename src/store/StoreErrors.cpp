#include "store/StoreErrors.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"

namespace jqv {

void ReportRecordError(int slot, const RunTimeError& error) {
    StoreState& store = state().Store;
    if (store.RecordErrorsOnce != 0) {
        ++state().RunResult.SkippedCount;
        if (store.RecordErrorShown != 0) return;
        store.RecordErrorShown = -1;
    }
    PutDatasetPath(slot);
    ShowErrorMessage("XXXXM055", error.Number(), error.Line());
}

void ReportRecordErrorsOnce() {
    state().Store.RecordErrorsOnce = -1;
}

void ReportDamagedChain(int slot, std::int32_t recordNumber) {
    PutDatasetPath(slot);
    state().MessageVars.MVAR = Decimal(recordNumber);
    ShowMessage("XXXXM057");
    // The walk failed, whatever key answered the message.
    state().LastStatus = 0;
}

}  // namespace jqv
