#include "store/ChainWalk.h"

#include <algorithm>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "store/AncestorLoops.h"
#include "store/FamilyFile.h"
#include "store/StoreState.h"

namespace jqv {

std::int32_t ChainLimit(ChainDataset dataset) {
    const StoreState& store = Store();
    RecordNumber highest = 0;
    switch (dataset) {
        case ChainDataset::Persons:
            highest = store.NameHeader.PersonCount;
            break;
        case ChainDataset::Addresses:
            highest = store.AddressHeader.HighestRecord;
            break;
        case ChainDataset::Misc:
            highest = store.MiscHeader.HighestRecord;
            break;
    }
    return std::max<std::int32_t>(DecodeRecordNumber(highest), 0);
}

ChainWalk::ChainWalk(ChainDataset dataset) : ChainWalk(dataset, ChainLimit(dataset)) {}

ChainWalk::ChainWalk(ChainDataset dataset, std::int32_t limit)
    : dataset_(dataset), limit_(std::max<std::int32_t>(limit, 0)) {}

bool ChainWalk::Visit(RecordNumber record) {
    if (damaged_ || record == 0) return false;
    const std::int32_t number = DecodeRecordNumber(record);
    if (steps_ >= limit_ || Met(number)) {
        Damage(number);
        return false;
    }
    ++steps_;
    // A person met on a walk of children or siblings may be their own ancestor, which no repeat
    // of this one chain shows.
    if (dataset_ == ChainDataset::Persons) NoticeAncestorLoopAt(number);
    return true;
}

bool ChainWalk::Met(std::int32_t record) {
    // Most chains are short: their records are looked for in the list, here.
    if (many_ || fewCount_ == kFewRecords) return MetAmongMany(record);
    for (std::size_t k = 0; k < fewCount_; ++k) {
        if (few_[k] == record) return true;
    }
    few_[fewCount_++] = record;
    return false;
}

// Met once the list is full: above this many records a walk keeps its records in a hash set.
[[gnu::noinline]] bool ChainWalk::MetAmongMany(std::int32_t record) {
    if (many_) return !many_->insert(record).second;
    if (std::find(few_.begin(), few_.end(), record) != few_.end()) return true;
    many_.emplace(few_.begin(), few_.end());
    many_->insert(record);
    fewCount_ = 0;
    return false;
}

void ChainWalk::Damage(std::int32_t record) {
    damaged_ = true;
    ReportChainDamage(dataset_, record);
}

void ReportChainDamage(ChainDataset dataset, std::int32_t record) {
    SharedState& s = state();
    ++s.RunResult.DamagedChains;
    if (s.RunResult.ChainDamageShown != 0) return;
    s.RunResult.ChainDamageShown = -1;
    const std::int16_t status = s.LastStatus;
    PutDatasetPath(static_cast<int>(dataset));
    s.MessageVars.MVAR = Decimal(record);
    ShowMessage("XXXXM057");
    s.LastStatus = status;
}

}  // namespace jqv
