#include "store/StoreErrors.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"

namespace jqv {

void ReportRecordError(int slot, const RunTimeError& error) {
    PutDatasetPath(slot);
    ShowErrorMessage("XXXXM055", error.Number(), error.Line());
}

void ReportDamagedChain(int slot, std::int32_t recordNumber) {
    PutDatasetPath(slot);
    state().MessageVars.MVAR = Decimal(recordNumber);
    ShowMessage("XXXXM057");
    // The walk failed, whatever key answered the message.
    state().LastStatus = 0;
}

}  // namespace jqv
