#pragma once
// Reads of the records a walk of the family file's chains comes to (the GEDCOM export, the mail
// merge, the Tiny Tafel): the walk follows the links through a ChainWalk, these read each record
// and tell whether it is of the kind the chain holds. A record the store cannot read, the store
// reports; one of another kind is damage of the chain, shown once for the run. A link of 0 names
// no record and reads nothing.

#include <cstdint>

#include "store/RecordNumber.h"

namespace jqv {

// Reads the misc record: true when it was read and is of the kind (or of otherKind).
bool ReadChainMiscRecord(RecordNumber record, std::uint8_t kind, std::uint8_t otherKind);
inline bool ReadChainMiscRecord(RecordNumber record, std::uint8_t kind) {
    return ReadChainMiscRecord(record, kind, kind);
}
// Reads the address record: true when it was read and is an address.
bool ReadChainAddressRecord(RecordNumber record);

}  // namespace jqv
