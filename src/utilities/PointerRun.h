#pragma once
// What a pointer validation run keeps while it walks the family file: its sizes and switches, the
// marks of who owns what, and the helpers its checks share for reading, marking, reporting and
// repairing records. Lives only for the run.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "store/AddressRecords.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"
#include "store/RecordNumber.h"

namespace jqv {

// OwnerMarker values.
namespace marks {
constexpr std::int16_t kPersonPlacePair = 4 * 256 + 0x41;   // 1089
constexpr std::int16_t kPersonLongPlace = 12 * 256 + 0x41;  // 3137, also an event's place
constexpr std::int16_t kFamilyPlace = 4 * 256 + 0x21;       // 1057
constexpr std::int16_t kPersonNote = 5 * 256 + 0x41;        // 1345
constexpr std::int16_t kAddressNote = 5 * 256 + 0x11;       // 1297
constexpr std::int16_t kOtherNote = 5 * 256 + 0x21;         // 1313
constexpr std::int16_t kFamilyBase = 3 * 256 + 0x40;        // 832, plus the spouse bits
constexpr std::int16_t kPersonAddress = 2 * 256 + 0x41;     // 577
constexpr std::int16_t kOtherAddress = 2 * 256 + 0x21;      // 545
constexpr std::int16_t kFree = 0x81;                        // 129
// An event (t 6) or an item (7 to 10) of a person.
constexpr std::int16_t PersonItem(std::uint8_t type) {
    return static_cast<std::int16_t>(type * 256 + 0x41);
}
}  // namespace marks

// Error categories.
namespace category {
constexpr std::int16_t kNote = 0;
constexpr std::int16_t kName = 1;
constexpr std::int16_t kSpouse = 2;
constexpr std::int16_t kAddress = 3;
constexpr std::int16_t kComment = 4;
constexpr std::int16_t kEvent = 5;
constexpr std::int16_t kMisc = 6;
constexpr std::int16_t kDuplicate = 7;
constexpr std::int16_t kUnreferenced = 8;
constexpr std::int16_t kOther = 9;
}  // namespace category

// The old one-character form of record type (and owner kind) i, 1 to 14.
char LegacyTypeChar(std::uint8_t code);
// When byte is the old form of code, it becomes code and the result is true.
bool TakeLegacyForm(std::uint8_t& byte, std::uint8_t code);

// Ends the run at once: the marker file failed (XXXXM097 was shown).
struct MarkerFileFailed {};

// A person's parent links that lay outside the persons (0 where the link was sound).
struct LostParentLinks {
    RecordNumber Father = 0;
    RecordNumber Mother = 0;
};

struct PointerRun {
    std::int32_t P = 0;  // person count
    std::int32_t A = 0;  // highest address record
    std::int32_t M = 0;  // highest misc record
    bool Repair = false;
    bool AllPersonsSelected = false;
    bool AgeCheck = false;
    std::int32_t HighestAge = 9999;
    std::int32_t CurrentYear = 0;
    std::vector<std::int16_t> ParentLinkMarks;  // 0..P
    std::vector<std::int16_t> AddressMarks;     // 0..A
    // RT01 to RT10 with a blank after each (index by kind or type), empty when missing.
    std::array<std::string, 11> RecordTypeWords{};
    // The walk in which each person or misc record was last met, so that a chain that comes
    // back to one of its own members ends there.
    std::vector<std::int32_t> PersonWalk;
    std::vector<std::int32_t> MiscWalk;
    std::int32_t WalkNumber = 0;
    std::int32_t PersonsBegun = 0;
    // The person the person phase examines (0 outside it) and the one copy of its record that
    // its checks read and correct. WritePerson keeps the copy as written, so that no later write
    // of the person puts back a head an earlier cut cleared.
    std::int32_t ExaminedId = 0;
    PersonRecord Examined;
    // Records that a chain reached but that name another owner: no rebuild gives them to the
    // owner they name, since the chain that reached them says otherwise.
    std::vector<bool> DisputedMisc;       // 0..M
    std::vector<bool> DisputedAddresses;  // 0..A
    // Parent links outside the persons that a person's own check took away while every person
    // is examined, by person: the parent whose child chain reaches the person restores the
    // link, and the parent-link phase clears what no chain names.
    std::map<std::int32_t, LostParentLinks> LostParents;
};

// Sets [NVAR1] to [NVAR6] (index 1 to 6).
void SetNvar(int index, std::int64_t value);
void SetMvar(const PointerRun& run, std::uint8_t kind);

// Reads a record into the store's buffer and gives a copy. The numbers are in range.
PersonRecord LoadPerson(std::int32_t id);
MiscRecordPrefix LoadMisc(std::int32_t n);
AddressRecordPrefix LoadAddress(std::int32_t n);
// The item header layout of misc record n, whatever its type, read from its bytes.
MiscItemHeader ReadMiscItemLayout(std::int32_t n, MiscRecordPrefix& prefix);

// Writes a person where it was read from (its own id set to that place); the examined person's
// copy becomes the record as written.
void WritePerson(PointerRun& run, std::int32_t id, PersonRecord record);
// Writes the misc record in the store's buffers (prefix and the body of its type), or the
// address record; only when repairing.
void WriteMiscWhenRepairing(const PointerRun& run);
void WriteAddressWhenRepairing(const PointerRun& run);
// Rewrites misc record n as free (type 255, own number n, free link next), keeping the rest of
// its item header; address record n likewise.
void WriteFreeMisc(std::int32_t n, std::int32_t next);
void WriteFreeAddress(std::int32_t n, std::int32_t next);

// The head of a person's chain of type t (6 events, 7 to 10 items).
RecordNumber& ItemHead(PersonRecord& p, std::uint8_t type);

// The JQ$PTCK3 mark of misc record n.
std::int16_t MiscMark(std::int32_t n);
void SetMiscMark(std::int32_t n, std::int16_t mark);

// Notes that a chain reached record n, which names another owner.
void MarkDisputed(std::vector<bool>& records, std::int32_t n);
bool Disputed(const std::vector<bool>& records, std::int32_t n);

// Starts a new walk; Seen tells whether a record was met before in it and marks it met.
void BeginWalk(PointerRun& run);
bool SeenInWalk(std::vector<std::int32_t>& walk, const PointerRun& run, std::int32_t n);

// A place record of a place chain: read, its old type character taken, its type tested (the
// WrongType error with [NVAR2] = the type ends the chain) and its own number set right (the
// WrongOwnNumber error, with [NVAR2] = the own number, or [NVAR2] = the record and [NVAR3] =
// the own number).
struct PlaceErrors {
    std::int16_t WrongType = 0;
    std::int16_t WrongOwnNumber = 0;
    bool NumberBeforeOwnNumber = false;
};
struct PlaceRecordFields {
    bool Read = false;  // false: the type was wrong
    bool Changed = false;
    bool LongPlace = false;
    std::uint8_t* OwnerKind = nullptr;  // in the store's buffer
    RecordNumber OwnerId = 0;
    RecordNumber Next = 0;  // a long place's next, 0 for a place pair
};
PlaceRecordFields ReadPlaceRecord(std::int32_t n, RecordNumber link, PlaceErrors errors);

// The owner kind of a place record: the old form of the expected kind is taken silently, any
// other kind gives the error (EM24 persons, EM33 families, [NVAR2] the kind) and is set. True
// when the kind changed.
bool CheckPlaceOwnerKind(std::uint8_t& kind, std::uint8_t expected, std::int16_t error);

// The chains of one person (8.103 to 8.105 checks).
void CheckPersonRecord(PointerRun& run, std::int32_t id, PersonRecord& self);
void WalkChildChain(PointerRun& run, std::int32_t id, PersonRecord& self);
void CheckBirthAndDeathYears(PointerRun& run, std::int32_t id, PersonRecord& self);
void WalkPersonPlaceChain(PointerRun& run, std::int32_t id, PersonRecord& self);

// An owner of notes or addresses: its kind (1 person, 2 address, 3 family, 6 event, 7 to 10
// items) and number.
struct ChainOwner {
    std::uint8_t Kind = 0;
    std::int32_t Number = 0;
};
// The head of the owner's chain of records of type t (kNoteLineType, kAddressRecordType, or an
// event or item type for a person), the owner read into the store's buffers (the examined
// person from the run's copy of it); WriteOwner writes it back when repairing.
RecordNumber& OwnerHeadField(PointerRun& run, ChainOwner owner, std::uint8_t type);
void WriteOwner(PointerRun& run, ChainOwner owner);

// The mark of a note line of an owner of the kind.
std::int16_t NotesMark(std::uint8_t kind);
void WalkNotesChain(PointerRun& run, ChainOwner owner, RecordNumber head);
void WalkAddressChain(PointerRun& run, ChainOwner owner, RecordNumber head);
void WalkFamilyChain(PointerRun& run, std::int32_t id, PersonRecord& self);
void WalkEventAndItemChains(PointerRun& run, std::int32_t id, PersonRecord& self);
// The chains a family owns, walked at its first visit: its notes and its addresses; its place
// chain, walked at every visit.
void WalkFamilyNotesAndAddresses(PointerRun& run, std::int32_t family);
void WalkFamilyPlaceChain(PointerRun& run, std::int32_t family, RecordNumber head);
// The chains event or item m of type t owns: an event's long place and comments, an item's notes
// and addresses.
void WalkItemOwnChains(PointerRun& run, std::uint8_t type, std::int32_t m);

// The whole-file phases.
void CheckParentLinks(PointerRun& run);
// Puts back into their owners' chains the families, events, items, addresses and note lines that
// no chain reaches any more but that still name an owner whose chains were walked.
void RejoinLostRecords(PointerRun& run);
void CheckAddressFreeChain(PointerRun& run);
void CheckUnreferencedAddresses(PointerRun& run);
void CheckMiscFreeChain(PointerRun& run);
void CheckUnreferencedMiscRecords(PointerRun& run);

}  // namespace jqv
