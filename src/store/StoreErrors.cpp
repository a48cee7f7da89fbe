#include "store/StoreErrors.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// True when the read damage is to be shown: always outside a program's run and for a typed
// number; in a run it is counted, and shown the first time only.
bool ShowsReadDamage(bool typed) {
    ProgramRunResult& run = state().RunResult;
    if (run.ProgramRuns == 0 || typed) return true;
    ++run.DamagedReads;
    if (run.ReadDamageShown != 0) return false;
    run.ReadDamageShown = -1;
    return true;
}

}  // namespace

void ReportRecordError(int slot, const RunTimeError& error) {
    if (!ShowsReadDamage(false)) return;
    PutDatasetPath(slot);
    ShowErrorMessage("XXXXM055", error.Number(), error.Line());
}

void ReportRecordOutOfRange(int slot, std::string_view code, std::int32_t recordNumber) {
    if (!ShowsReadDamage(Store().TypedNumbers > 0)) return;
    PutDatasetPath(slot);
    state().MessageVars.MVAR = Decimal(recordNumber);
    ShowMessage(code);
}

TypedRecordNumber::TypedRecordNumber() {
    ++Store().TypedNumbers;
}

TypedRecordNumber::~TypedRecordNumber() {
    --Store().TypedNumbers;
}

bool IsFamilyFileDamageMessage(std::string_view code) {
    for (const std::string_view damage :
         {"XXXXM050", "XXXXM052", "XXXXM054", "XXXXM055", "XXXXM057"})
        if (code == damage) return true;
    return false;
}

void ReportDamagedChain(int slot, std::int32_t recordNumber) {
    PutDatasetPath(slot);
    state().MessageVars.MVAR = Decimal(recordNumber);
    ShowMessage("XXXXM057");
    // The walk failed, whatever key answered the message.
    state().LastStatus = 0;
}

}  // namespace jqv
