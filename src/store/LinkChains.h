#pragma once
// The chains that tie persons, families and places together: each parent's children in birth
// order, each person's families newest marriage first, and the place records of persons and
// families. Every walk is bounded by the dataset's record count; a damaged chain ends the walk
// where it stands.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

struct EventRecord;

enum class ChainEdit { Add, Remove };

// Add: links the child held in PersonCopy (with its new parents and birth date) into the
// parent's child chain; the child's own link is set in PersonCopy only, the caller writes it.
// Remove: with the child as stored in CurrentPerson and PersonCopy holding the child, unlinks it
// from the parent's chain and writes the child with that parent removed. Another value does
// nothing.
void EditChildChain(ChainEdit operation, RecordNumber parentId);

// Add links family into person's family chain by marriage date, Remove unlinks it. Sets
// LastStatus 0 first; does nothing when either id is 0.
void EditFamilyChain(ChainEdit operation, RecordNumber personId, RecordNumber familyId);

// Stores the current place texts of kind 1 (birth and death, owner a person) or 3 (marriage and
// end, owner a family) when they differ from the saved copies: frees the old place records,
// writes new ones and updates placeRecord. The caller stores placeRecord in the owner and
// writes the owner.
void SavePlaces(RecordNumber& placeRecord, std::int16_t kind, RecordNumber ownerId);

// Fills BirthPlaceText and DeathPlaceText from a person's place record: a place pair gives both,
// a long place the text of its place code, and the walk goes on with the long place it links to,
// following at most longPlaceLimit long places. A record of another kind, or one that cannot be
// read, gives nothing more; the texts start from blanks. True when every record the walk came to
// was read (LastStatus -1), and for placeRecord 0, which reads nothing and leaves LastStatus.
[[nodiscard]] bool ReadPersonPlaces(RecordNumber placeRecord, std::int32_t longPlaceLimit);
// The same for the place texts of kind 1 (birth and death) or 3 (marriage and end); false for
// another kind. With reportOtherKinds a record of another kind where a place should be shows
// XXXXM057 (LastStatus 0, false).
[[nodiscard]] bool ReadOwnerPlaces(RecordNumber placeRecord, std::int16_t kind,
                                   std::int32_t longPlaceLimit, bool reportOtherKinds);
// ReadPersonPlaces and ReadOwnerPlaces for a caller that goes on whether or not every place
// record was read: a failure is the store's to show (and to count as damage during a run), and
// the texts stay blank where no place could be read.
void ReadPersonPlacesOrBlank(RecordNumber placeRecord, std::int32_t longPlaceLimit);
void ReadOwnerPlacesOrBlank(RecordNumber placeRecord, std::int16_t kind,
                            std::int32_t longPlaceLimit, bool reportOtherKinds);
// ReadOwnerPlacesOrBlank for a place record the caller has just read (the current misc record,
// not 0): the walk goes on from it without reading it again.
void TakeOwnerPlacesOrBlank(RecordNumber placeRecord, std::int16_t kind,
                            std::int32_t longPlaceLimit);

// The place of an event as held, right-trimmed: the text of its long place record when it names
// one, else its own 22-character place. The misc buffers hold what they held before.
std::string HeldEventPlace(const EventRecord& event);

}  // namespace jqv
