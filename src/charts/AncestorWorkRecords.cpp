#include "charts/AncestorWorkRecords.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkState.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

void ReportWorkFileDamage(const RunTimeError& error) {
    SharedState& s = state();
    RelationshipWorkState& work = RelationshipWork();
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
    if (id < 1 || id > DecodeRecordNumber(Store().NameHeader.PersonCount)) {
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
    return RelationshipWork().ReadFailed;
}

namespace {

// 1 for a mother's record, 0 for a father's; -1 when neither its flags nor an exact real tell.
int ParentBit(const RelAncestorRecord& record) {
    if ((record.Flags & kMotherRecord) != 0) return 1;
    if ((record.Flags & kFatherRecord) != 0) return 0;
    const AhnentafelNumber stored = AhnentafelNumber::Stored(record.Lineage);
    return stored.IsExact() ? stored.Parity() : -1;
}

// The number found from the tree agrees with the real the file stores: equal below 2^53, and
// past it within the rounding the real's repeated doubling makes.
bool AgreesWithStored(const AhnentafelNumber& found, double stored) {
    const AhnentafelNumber asStored = AhnentafelNumber::Stored(stored);
    if (asStored.IsExact()) return found == asStored;
    const double near = found.Approximate();
    return std::fabs(near - stored) <= std::fabs(stored) * 1e-12;
}

}  // namespace

AhnentafelNumber AncestorNumbers::Of(std::int64_t position, const RelAncestorRecord& record) {
    if (const auto it = known_.find(position); it != known_.end()) return it->second;
    // Down to the base record or a record whose number is known, one bit a step.
    std::vector<std::pair<std::int64_t, int>> steps;
    std::int64_t at = position;
    RelAncestorRecord r = record;
    AhnentafelNumber n;
    bool found = false;
    while (steps.size() <= static_cast<std::size_t>(kLargestMaxGL)) {
        if (const auto it = known_.find(at); it != known_.end()) {
            n = it->second;
            found = n.IsExact();
            break;
        }
        if (at == kBaseRecordPosition) {
            n = AhnentafelNumber::Exact(1);
            found = true;
            break;
        }
        const int bit = ParentBit(r);
        if (bit < 0 || r.Child == 0) break;
        steps.emplace_back(at, bit);
        at = r.Child;
        if (!ReadChartAncestorRecord(at, r)) break;
    }
    if (found) {
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
            n = n.Parent(step->second == 1);
            known_.emplace(step->first, n);
        }
    }
    if (!found || !AgreesWithStored(n, record.Lineage))
        n = AhnentafelNumber::Stored(record.Lineage);
    known_[position] = n;
    return n;
}

}  // namespace jqv
