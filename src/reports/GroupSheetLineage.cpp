// The relationship line of a family group sheet (option PLIN): the person's relationship to the
// base person of a relationship work file, the lineage number of its ancestor, and the path of
// child numbers down from that ancestor.

#include <cmath>

#include "core/MessageFacility.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/LineageNumberText.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/GroupSheetOptions.h"
#include "reports/GroupSheetParts.h"
#include "reports/GroupSheetState.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// Both numbers are slots of kSlotKeys (64 is key 07004, 65 key 07010) and must follow any change
// in that table's order.
constexpr int kRelationshipLabel = 64;
constexpr int kLineageLabel = 65;
constexpr std::int16_t kNotByBloodMark = 128;

// An id of zero, below zero or past the vector reads as 0, so a person without a relation code
// leaves PrintSheetRelationshipLine before anything is put in the line.
template <typename T>
T At(const std::vector<T>& values, std::int32_t id) {
    return id > 0 && static_cast<std::size_t>(id) < values.size()
               ? values[static_cast<std::size_t>(id)]
               : T{0};
}

// The lineage number with its sign blank, as the one lineage formatter writes the work file's
// real: " 12", and from 2^53 on, where the real may be rounded, with an exponent.
std::string LineageText(double lineage) {
    return " " + LineageNumberText(std::floor(std::fabs(lineage)));
}

}  // namespace

bool PrintSheetRelationshipLine(RecordNumber person, bool markNotByBlood) {
    SharedState& s = state();
    const GroupSheetState& g = GroupSheets();
    const std::int32_t id = DecodeRecordNumber(person);
    const std::int16_t code = At(g.PersonRelationCodes, id);
    if (code == 0) return true;
    std::string& line = ReportRun().LineBuffer;
    PutText(line, 1, SheetLabel(kRelationshipLabel));
    std::int64_t c = SheetLabelWidth(kRelationshipLabel) + 2;
    if ((code & kNotByBloodMark) != 0) PutText(line, c++, "*");
    // The code packs 256 * n, the 128 mark and a step count in its low seven bits: 387 = 256 + 128
    // + 3 gives a = -1, steps = 3, b = 2 and the asterisk above.
    const auto a = static_cast<std::int16_t>(code / -256);
    const std::int16_t steps = code & 127;
    const auto b = static_cast<std::int16_t>(a + steps);
    // CurrentPerson is not read here, so the sheet's person must still stand in it.
    const std::string sex(1, Store().CurrentPerson.Sex);
    PutText(line, c, FormatRelationshipName("M", sex, a, b, s.RelationWords).substr(0, 12));
    c += 15;
    PutText(line, c, SheetLabel(kLineageLabel));
    c += SheetLabelWidth(kLineageLabel);
    std::int16_t kind = 0;
    std::int32_t position = At(g.PersonWorkPositions, id);
    ReadRelationshipWorkRecord(WorkRecordRequest::RelationRecord, kind, position);
    if (kind == workrecord::kFailure) return !AnsweredEsc();
    RelationshipWorkState& work = RelationshipWork();
    if (work.WorkHeader.HighestGeneration > 0) {
        PutText(line, c, LineageText(work.CurrentAncestorRecord.Lineage));
        // The lineage text begins with one blank, so a search for a single blank would stop before
        // its digits; two in a row mark its end.
        c = NextBlankRun(line, c, 2);
        const std::int16_t flags =
            work.CurrentAncestorRecord.Flags & (markNotByBlood ? 0x07 : kLinkCodeBits);
        // 1 and 4 print an asterisk, 2 a question mark, 3 a blank; 5 to 7 print nothing, yet still
        // move the column on.
        if (flags >= 1 && flags <= 4) PutText(line, c, std::string(1, "*? *"[flags - 1]));
        if (flags > 0) ++c;
    }
    ++c;
    if (steps > 0) {
        std::vector<std::int16_t> path(static_cast<std::size_t>(steps) + 1, 0);
        // The records lead from the person up to the ancestor while the line reads downward, so
        // the path is filled from its last place to its first.
        for (std::int32_t k = steps; k >= 1; --k) {
            const RelDescendantRecord& r = work.CurrentDescendantRecord;
            // Ordinal and link code share one number: ordinal 3 with link code 1 is 259, which the
            // print loop splits into 259 % 256 = 3 and 259 / 256 = 1, printed as 3*.
            path[static_cast<std::size_t>(k)] =
                static_cast<std::int16_t>(r.Ordinal + 256 * (r.Flags & kLinkCodeBits));
            position = r.Parent;
            ReadRelationshipWorkRecord(WorkRecordRequest::PointerRecord, kind, position);
            if (kind == workrecord::kFailure) break;
        }
        PutText(line, c++, "(");
        for (std::int32_t k = 1; k <= steps; ++k) {
            const std::int16_t entry = path[static_cast<std::size_t>(k)];
            PutText(line, c, Decimal(entry % 256).substr(0, 2));
            c = NextBlankRun(line, c, 1);
            const std::int16_t mark = static_cast<std::int16_t>(entry / 256);
            if (mark > 0 && mark <= 2) PutText(line, c++, std::string(1, "*?"[mark - 1]));
            PutText(line, c++, k < steps ? "," : ")");
            // An entry can take four columns: two digits, a mark and a comma. With a right limit
            // of 80, column 77 starts a new line; after the last entry none is started.
            if (c > std::int64_t{s.ReportPage.RightLimit} - 4 && k < steps) {
                WriteReportLine();
                c = 3;
            }
        }
    }
    WriteReportLine();
    return !AnsweredEsc();
}

}  // namespace jqv
