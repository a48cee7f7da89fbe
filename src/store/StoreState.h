#pragma once
// The family file store's own state: the open flags, the dataset headers in
// memory and the current-record buffers. Reached as Store().

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/StateSlot.h"
#include "store/AddressRecords.h"
#include "store/DatasetHeaders.h"
#include "store/HeaderCounts.h"
#include "store/MiscRecords.h"
#include "store/PersonRecord.h"

namespace jqv {

struct StoreState {
    // Program context fields of the store.
    std::int16_t LongPlaceNames = 0;  // -1 when the name dataset allows long place names

    // -1 once a record was written or freed since the open.
    std::int16_t FamilyFileChanged = 0;
    // -1 after an address or misc write or free; the next person write consumes it.
    std::int16_t PersonLinksChanged = 0;
    // The low byte of the address header's version word: 0 short, any other value long.
    std::int16_t LongAddressFormat = 0;
    // Above 0 while a record number that a user typed is read: out of range, it is the user's
    // mistake and no damage of the file (TypedRecordNumber).
    std::int16_t TypedNumbers = 0;
    // The failed reads and links out of range reported since the state was made, in a
    // program's run or outside one: a caller that keeps what it read tells by it whether the
    // reads met damage.
    std::int32_t ReadDamageReported = 0;

    // True while the family file is open for reading only ("READ").
    bool ReadOnly = false;
    // The persons who are their own ancestors through the parent links, by person id (1 on a
    // loop), read once while the family file is open for reading only; empty until then.
    std::vector<std::uint8_t> AncestorLoopMarks;
    bool AncestorLoopsRead = false;

    // The headers of the open datasets; authoritative while the family file is open.
    NameDatasetHeader NameHeader;
    DatasetHeader AddressHeader = EmptyDatasetHeader('A');
    DatasetHeader MiscHeader = EmptyDatasetHeader('M');
    // By dataset (name, address, misc): a header its dataset's size contradicted at the open.
    std::array<std::optional<MiscountedHeader>, 3> MiscountedHeaders{};

    // Persons.
    PersonRecord CurrentPerson;
    PersonRecord PersonCopy;  // the person being edited while CurrentPerson reads relatives

    // Addresses: the prefix with the body of the dataset's format.
    AddressRecordPrefix CurrentAddressPrefix;
    ShortAddressBody CurrentShortAddress;
    LongAddressBody CurrentLongAddress;

    // Misc records: the prefix with the body of its type.
    MiscRecordPrefix CurrentMiscPrefix;
    FamilyRecord CurrentFamily;
    PlacePairRecord CurrentPlacePair;
    NoteLineRecord CurrentNoteLine;
    EventRecord CurrentEvent;
    LongPlaceRecord CurrentLongPlace;
    MiscItemHeader CurrentMiscItem;
    EducationData CurrentEducation;
    OccupationData CurrentOccupation;
    MilitaryData CurrentMilitary;
    MedicalData CurrentMedical;

    // The place texts (41 characters) that every place record read fills, and the copies taken
    // when an editor showed the record.
    std::string BirthPlaceText = std::string(kLongPlaceWidth, ' ');
    std::string DeathPlaceText = std::string(kLongPlaceWidth, ' ');
    std::string MarriagePlaceText = std::string(kLongPlaceWidth, ' ');
    std::string EndPlaceText = std::string(kLongPlaceWidth, ' ');
    std::string SavedBirthPlaceText = std::string(kLongPlaceWidth, ' ');
    std::string SavedDeathPlaceText = std::string(kLongPlaceWidth, ' ');
    std::string SavedMarriagePlaceText = std::string(kLongPlaceWidth, ' ');
    std::string SavedEndPlaceText = std::string(kLongPlaceWidth, ' ');
};

namespace state_slots {
inline constinit StateSlot<StoreState> Store;
}  // namespace state_slots

// The store of the open family file: made on first use, fresh after each ResetState().
inline StoreState& Store() {
    return state_slots::Store.Get();
}

}  // namespace jqv
