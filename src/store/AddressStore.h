#pragma once
// Reading, allocating, writing and freeing address records (Store().CurrentAddressPrefix
// with CurrentShortAddress or CurrentLongAddress, by the dataset's format). Every call sets
// LastStatus (-1 success, 0 failure), except a free of a record already free.

#include <cstddef>

#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

// Record size of the open address dataset: 108 short format, 152 long format.
std::size_t AddressRecordSize();

// id other than 0 reads that record (XXXXM052 when out of range); id 0 allocates a new blank
// record (from the free chain, else appended) and reads it. Fails silently while closed. True
// when the record was read (LastStatus -1).
[[nodiscard]] bool ReadAddressRecord(RecordNumber id);
// ReadAddressRecord for a caller that goes on whether or not the record was read: a failure is
// the store's to show (and to count as damage during a run), and the address buffers keep what
// they held. LastStatus tells the outcome as for every read.
void ReadAddressRecordOrKeep(RecordNumber id);
// Writes the current address record at its own number; a bad number sounds the alert.
void WriteAddressRecord();
// Puts record id on the free chain; a record already free is left as it is.
void FreeAddressRecord(RecordNumber id);

}  // namespace jqv
