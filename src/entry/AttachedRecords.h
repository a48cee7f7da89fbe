#pragma once
// What the editors of attached records share: reads of records that must be of an expected
// kind, the walk limits of the address and misc datasets, the owners' chain heads written back
// (read, changed, written), and the frees of note and address chains that the deletes cascade
// through. A record of another kind ends a walk with the store's damaged-chain message; frees
// touch only records of the kind they expect.

#include <cstdint>

#include "store/RecordNumber.h"

namespace jqv {

// The most steps a walk of the misc or the address dataset takes: its highest record number.
std::int32_t MiscWalkLimit();
std::int32_t AddressWalkLimit();

// Reads misc record id; true when it is of kind (event records of the second type count as
// events). A record of another kind reports a damaged chain.
bool ReadMiscOfKind(RecordNumber id, std::uint8_t kind);
// Reads address record id; true when it is an address (a free record reports a damaged chain).
bool ReadAddressOf(RecordNumber id);

// Stores head as the notes head of the owner: 1 person, 2 address, 3 family, 6 event (its
// comments head), 7 to 10 the misc item. False when the owner could not be read or written.
bool StoreNotesHead(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head);
// Stores head as the address head of the owner: 1 person, 3 family, 7 to 10 the misc item.
bool StoreAddressHead(std::uint8_t ownerKind, RecordNumber ownerId, RecordNumber head);
// Stores head as the person's head of the misc kind (7 education to 10 medical).
bool StoreMiscHead(RecordNumber personId, std::uint8_t kind, RecordNumber head);

// Frees the note lines of the chain from head, following the next links. False when a line
// could not be read or freed, or was no note line; the lines before it are free then.
bool FreeNoteLines(RecordNumber head);
// Frees each address of the chain from head with its note lines first. False when a record
// could not be read or freed; the walk stops there.
bool FreeAddressChain(RecordNumber head);

}  // namespace jqv
