/*
 * Brackets the work of a relationship report body: open the data, run the passes, close. Opening
 * steps report through the shared LastStatus, where -1 lets the next one go on. A body closes the
 * data itself only after a true return; past the report start, a failed opening closes it here.
 */
#include "reports/RelationshipReportData.h"

#include <string>

#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportStart.h"
#include "store/FamilyFile.h"

namespace jqv {

std::int16_t RelationshipDirection(std::string_view setupCode) {
    const std::string code = RTrim(setupCode);
    if (code == "ARPT" || code == "ASUM" || code == "ADUP") return 1;
    if (code == "DRPT" || code == "DSUM" || code == "DDUP") return 2;
    if (code == "RRPT" || code == "RSUM" || code == "RELS") return 3;
    return 0;
}

// Only a RunTimeError is caught; another exception goes on to the caller. The data files are not
// closed here, so the body must still do that.
void RunRelationshipPasses(const std::function<void()>& pass) {
    try {
        RunReportPasses(pass);
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM098", e.Number(), e.Line());
        state().ReportOutput.RepeatPass = 0;
        CloseReportOutput();
    }
}

void CloseRelationshipReportData() {
    CloseFamilyFileAndAll();
    // A run that met a read error of the work file has not done its work, whatever it printed.
    if (RelationshipWork().ReadFailed) state().LastStatus = 0;
}

bool OpenRelationshipReportData(std::string_view setupCode, std::int16_t direction) {
    SharedState& s = state();
    BeginReport(setupCode);
    if (s.LastStatus != -1) return false;
    bool workFileOpen = false;
    // Each round opens the family file because a failed work file closes it again; when the family
    // file itself fails, there is no second round.
    for (const ModeWord<WorkFileMode> mode :
         {Quietly(WorkFileMode::Read), ModeWord(WorkFileMode::Read)}) {
        OpenFamilyFile(FamilyFileMode::Read);
        if (s.LastStatus != -1) break;
        std::int16_t kind = direction;
        OpenRelationshipWorkFile(mode, kind);
        if (s.LastStatus == -1) {
            workFileOpen = true;
            break;
        }
        CloseFamilyFile();
    }
    if (workFileOpen) {
        std::int16_t kind = 0;
        std::int32_t position = 0;
        ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
        // A work file that opens but starts with another kind of record counts as a failure.
        if (kind == workrecord::kGenerationStart) return true;
    }
    CloseRelationshipReportData();
    return false;
}

}  // namespace jqv
