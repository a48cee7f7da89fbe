#include "exchange/ChainRecordReads.h"

#include "store/AddressRecords.h"
#include "store/AddressStore.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

bool ReadChainMiscRecord(RecordNumber record, std::uint8_t kind, std::uint8_t otherKind) {
    // Reading record 0 would make a new record: it is the end of a chain, not a link.
    if (record == 0 || !ReadMiscRecord(record)) return false;
    const std::uint8_t read = MiscRecordKind(Store().CurrentMiscPrefix.RecordType);
    if (read == kind || read == otherKind) return true;
    ReportChainDamage(ChainDataset::Misc, DecodeRecordNumber(record));
    return false;
}

bool ReadChainAddressRecord(RecordNumber record) {
    if (record == 0 || !ReadAddressRecord(record)) return false;
    if (Store().CurrentAddressPrefix.RecordType == kAddressRecordType) return true;
    ReportChainDamage(ChainDataset::Addresses, DecodeRecordNumber(record));
    return false;
}

}  // namespace jqv
