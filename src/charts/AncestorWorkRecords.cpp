#include "charts/AncestorWorkRecords.h"

#include <cstdlib>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "relations/RelationshipWorkFile.h"
#include "store/RecordNumber.h"

namespace jqv {

void ReportWorkFileDamage(const RunTimeError& error) {
    SharedState& s = state();
    RelationshipWorkState& work = s.RelationshipWork;
    if (work.ReadFailed) return;
    work.ReadFailed = true;
    s.MessageVars.FILENAME = work.WorkFilePath;
    ShowErrorMessage("XXXXM031", error.Number(), error.Line());
}

bool ReadChartAncestorRecord(std::int64_t position, RelAncestorRecord& record) {
    if (position < kBaseRecordPosition) return false;
    try {
        record = ReadAncestorRecordAt(position);
    } catch (const RunTimeError& error) {
        ReportWorkFileDamage(error);
        return false;
    }
    const std::int32_t id = std::abs(std::int32_t{record.PersonId});
    if (id < 1 || id > DecodeRecordNumber(state().Store.NameHeader.PersonCount)) {
        ReportWorkFileDamage(RunTimeError(err::kBadRecordNumber));
        return false;
    }
    return true;
}

bool ReadChartLevelRecord(std::int64_t position, RelGenLevelRecord& level) {
    try {
        level = ReadLevelRecordAt(position);
        return true;
    } catch (const RunTimeError& error) {
        ReportWorkFileDamage(error);
        return false;
    }
}

bool WorkFileDamageMet() {
    return state().RelationshipWork.ReadFailed;
}

}  // namespace jqv
