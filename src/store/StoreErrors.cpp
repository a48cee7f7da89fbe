#include "store/StoreErrors.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// True when damage is to be shown: always outside a program's run; in a run it is counted, and
// shown the first time only.
bool ShowsDamage(std::int32_t& count, std::int16_t& shown) {
    if (state().RunResult.ProgramRuns == 0) return true;
    ++count;
    if (shown != 0) return false;
    shown = -1;
    return true;
}

// Read damage is shown every time for a number a user typed, and counts nothing then.
bool ShowsReadDamage(bool typed) {
    ProgramRunResult& run = state().RunResult;
    return typed || ShowsDamage(run.DamagedReads, run.ReadDamageShown);
}

}  // namespace

void ReportRecordError(int slot, const RunTimeError& error) {
    ++Store().ReadDamageReported;
    if (!ShowsReadDamage(false)) return;
    PutDatasetPath(slot);
    ShowErrorMessage("XXXXM055", error.Number(), error.Line());
}

void ReportRecordOutOfRange(int slot, std::string_view code, std::int32_t recordNumber) {
    ++Store().ReadDamageReported;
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

void ReportDamagedIndexFile() {
    ProgramRunResult& run = state().RunResult;
    if (ShowsDamage(run.DamagedIndexFiles, run.IndexDamageShown)) ShowMessage("XXXXM076");
}

void ReportMiscountedHeader(int slot, std::int32_t held, std::int32_t counted, bool quiet) {
    ProgramRunResult& run = state().RunResult;
    if (run.ProgramRuns == 0 && quiet) return;
    if (!ShowsDamage(run.DamagedHeaders, run.HeaderDamageShown)) return;
    SharedState& s = state();
    PutDatasetPath(slot);
    s.MessageVars.NVAR[1] = held;
    s.MessageVars.NVAR[2] = counted;
    ShowMessage("XXXXM075");
}

void ReportOutdatedIndexFile(bool quiet) {
    ProgramRunResult& run = state().RunResult;
    if (run.ProgramRuns == 0) {
        if (!quiet) ShowMessage("XXXXM077");
        return;
    }
    if (run.IndexAgeShown != 0) return;
    run.IndexAgeShown = -1;
    ShowMessage("XXXXM077");
}

bool IsAcknowledgedStoreMessage(std::string_view code) {
    return IsFamilyFileDamageMessage(code) || code == "XXXXM077";
}

bool IsFamilyFileDamageMessage(std::string_view code) {
    // Every one of them is an XXXXM0 message; any other code is none of them.
    if (code.size() != 8 || code.substr(0, 6) != "XXXXM0") return false;
    for (const std::string_view damage :
         {"XXXXM050", "XXXXM052", "XXXXM054", "XXXXM055", "XXXXM057", "XXXXM075", "XXXXM076"})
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
