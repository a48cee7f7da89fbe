#pragma once
// Reading, allocating, writing and freeing misc records (Store().CurrentMiscPrefix with
// the buffer of its type). Reading a place record also fills the place texts. Every call sets
// LastStatus (-1 success, 0 failure), except a free of a record already free.

#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

// id other than 0 reads that record into the prefix and the buffer of its type (XXXXM054 when
// out of range; an unknown type fails without a message, its code in [MVAR]). id 0 allocates a
// new blank record of the type set in CurrentMiscPrefix.RecordType and reads it. Fails
// silently while the family file is closed. True when the record was read (LastStatus -1).
[[nodiscard]] bool ReadMiscRecord(RecordNumber id);
// ReadMiscRecord for a caller that goes on whether or not the record was read: a failure is the
// store's to show (and to count as damage during a run), and the misc buffers keep what they
// held. LastStatus tells the outcome as for every read.
void ReadMiscRecordOrKeep(RecordNumber id);
// Writes the current record at its own number with the body of its type; a bad number or type
// sounds the alert and writes nothing.
void WriteMiscRecord();
// Puts record id on the free chain; a record already free is left as it is.
void FreeMiscRecord(RecordNumber id);

}  // namespace jqv
