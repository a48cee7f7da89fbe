#include "store/StoreErrors.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"

namespace jqv {

namespace {
constexpr std::size_t kFileNameVariableWidth = 100;

void PutDatasetPath(int slot) {
    state().MessageVars.FILENAME = DatasetPath(slot).substr(0, kFileNameVariableWidth);
}
}  // namespace

void ReportRecordError(int slot, const RunTimeError& error) {
    PutDatasetPath(slot);
    ShowErrorMessage("XXXXM055", error.Number(), error.Line());
}

void ReportDamagedChain(int slot, std::int32_t recordNumber) {
    PutDatasetPath(slot);
    state().MessageVars.MVAR = Decimal(recordNumber);
    ShowMessage("XXXXM057");
}

}  // namespace jqv
