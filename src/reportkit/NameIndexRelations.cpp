// The relationship codes of the name index: every person of the relative work file coded by
// how the person is related to the work file's base person.

#include <string>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "relations/RelationCodes.h"
#include "relations/RelationWalk.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/NameIndex.h"
#include "reportkit/ReportIndexState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportVariables.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kRelativesFile = 3;
constexpr std::int16_t kNotByBloodMark = 128;

}  // namespace

std::string ReadIndexBaseName() {
    SharedState& s = state();
    const std::int16_t base = s.Selection.BaseRecordId;
    if (base < 1 || base > DecodeRecordNumber(Store().NameHeader.PersonCount)) return {};
    return ReadPersonRecord(base) ? RTrim(FormatPersonName(kNameGivenFirst)) : std::string();
}

void ComputeIndexRelationships() {
    SharedState& s = state();
    const RelationshipWorkAccess* access = InstalledRelationshipWorkAccess();
    if (access == nullptr || !access->OpenForReading(kRelativesFile, false)) {
        s.LastStatus = 0;
        return;
    }
    s.Selection.BaseRecordId = RelationshipWork().CurrentAncestorRecord.PersonId;
    const std::int32_t count = DecodeRecordNumber(Store().NameHeader.PersonCount);
    std::vector<std::int16_t>& codes = ReportIndex().IndexRelationCodes;
    codes.assign(static_cast<std::size_t>(count) + 1, 0);
    const bool markNotByBlood = GetReportOption("EXAD") == 1;
    ShowMessage("XXXXM064");
    WalkRelationshipWorkFile(*access, [&](const RelationshipWalkStep& step) {
        if (step.PersonId <= 0 || step.PersonId > count) return;
        std::int16_t& code = codes[static_cast<std::size_t>(step.PersonId)];
        // The first occurrence codes a person, unless a later one on the direct line replaces
        // a collateral code.
        if (code != 0 && ((code & 0xff) == 0 || step.DescendantDepth != 0)) return;
        code = RelationCodeOf(step);
        if (!markNotByBlood) code = static_cast<std::int16_t>(code & ~kNotByBloodMark);
    });
    CloseChannel(kWorkFileChannel);
    CloseMessageWindow();
    s.LastStatus = -1;
    ReportIndex().IndexBaseName = ReadIndexBaseName();
    s.LastStatus = -1;
    SetReportTitle("Report Index Produced for ", ReportIndex().IndexBaseName);
}

}  // namespace jqv
