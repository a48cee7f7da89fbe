#pragma once
// The typed 50-byte records of the misc dataset: a 3-byte prefix (type, own number) followed by
// a 47-byte body whose layout depends on the type. One codec per layout.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/AddressRecords.h"
#include "store/RecordNumber.h"

namespace jqv {

constexpr std::size_t kMiscRecordSize = 50;
constexpr std::size_t kMiscPrefixSize = 3;
constexpr std::size_t kMiscBodySize = 47;
constexpr std::size_t kMiscItemHeaderSize = 17;
constexpr std::size_t kMiscItemDataSize = 30;

// Type codes (the type byte holds the code as a character).
constexpr std::uint8_t kFamilyType = 3;
constexpr std::uint8_t kPlacePairType = 4;
constexpr std::uint8_t kNoteLineType = 5;
constexpr std::uint8_t kEventType = 6;
constexpr std::uint8_t kEducationType = 7;
constexpr std::uint8_t kOccupationType = 8;
constexpr std::uint8_t kMilitaryType = 9;
constexpr std::uint8_t kMedicalType = 10;
constexpr std::uint8_t kSecondEventType = 11;  // read and written with the event layout
constexpr std::uint8_t kLongPlaceType = 12;
// kFreeRecordType (255) marks a record on the free chain.

namespace misc_kinds {
// The type code of one type byte, as MiscRecordKind gives it.
constexpr std::uint8_t KindOf(std::uint8_t typeByte) {
    switch (typeByte) {
        case kFamilyType:
        case kPlacePairType:
        case kNoteLineType:
        case kEventType:
        case kEducationType:
        case kOccupationType:
        case kMilitaryType:
        case kMedicalType:
        case kSecondEventType:
        case kLongPlaceType:
        case kFreeRecordType:
            return typeByte;
        case '3':
            return kFamilyType;
        case '4':
            return kPlacePairType;
        case 'F':
            return kNoteLineType;
        case '7':
            return kEducationType;
        case '8':
            return kOccupationType;
        case '9':
            return kMilitaryType;
        case 'A':
            return kMedicalType;
        default:
            return 0;
    }
}
inline constexpr std::array<std::uint8_t, 256> kKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (std::size_t b = 0; b < kinds.size(); ++b)
        kinds[b] = KindOf(static_cast<std::uint8_t>(b));
    return kinds;
}();
}  // namespace misc_kinds

// The type code a type byte stands for, older type characters ("3", "4", "F", "7", "8", "9",
// "A") included; 0 for a byte that is no known type. Every misc record read asks it: it is
// looked up in a table made at compile time.
constexpr std::uint8_t MiscRecordKind(std::uint8_t typeByte) {
    return misc_kinds::kKinds[typeByte];
}

// Place codes of a long place record.
constexpr std::uint8_t kBirthPlaceCode = 1;
constexpr std::uint8_t kDeathPlaceCode = 2;
constexpr std::uint8_t kMarriagePlaceCode = 3;
constexpr std::uint8_t kEndPlaceCode = 4;

constexpr std::size_t kShortPlaceWidth = 22;
constexpr std::size_t kLongPlaceWidth = 41;
constexpr std::size_t kNoteTextWidth = 38;

struct MiscRecordPrefix {
    std::uint8_t RecordType = 0;  // offset 0
    RecordNumber OwnNumber = 0;   // 1

    bool operator==(const MiscRecordPrefix&) const = default;
};

// Body offsets below are counted from the start of the body (record offset = body offset + 3).

struct FamilyRecord {                              // type 3
    std::uint8_t OwnerKind = kOwnerPerson;         // 0
    RecordNumber FirstSpouse = 0;                  // 1: the husband in GEDCOM
    RecordNumber FirstSpouseNextFamily = 0;        // 3
    RecordNumber AddressHead = 0;                  // 5
    RecordNumber NotesHead = 0;                    // 7
    std::int16_t MarriageYear = 0;                 // 9
    std::int16_t MarriageMonthDay = 0;             // 11
    std::int16_t EndYear = 0;                      // 13
    std::int16_t EndMonthDay = 0;                  // 15
    RecordNumber PlaceRecord = 0;                  // 17: marriage and end places
    RecordNumber SecondSpouse = 0;                 // 19: the wife in GEDCOM
    RecordNumber SecondSpouseNextFamily = 0;       // 21
    std::string Status = std::string(12, ' ');     // 23: "Married" ...
    std::string EndStatus = std::string(12, ' ');  // 35: "Divorced" ...

    bool operator==(const FamilyRecord&) const = default;
};

struct PlacePairRecord {                                           // type 4
    std::uint8_t OwnerKind = 0;                                    // 0: 1 person, 3 family
    RecordNumber OwnerId = 0;                                      // 1
    std::string FirstPlace = std::string(kShortPlaceWidth, ' ');   // 3: birth or marriage
    std::string SecondPlace = std::string(kShortPlaceWidth, ' ');  // 25: death or end

    bool operator==(const PlacePairRecord&) const = default;
};

struct NoteLineRecord {                                   // type 5
    std::uint8_t OwnerKind = 0;                           // 0
    RecordNumber OwnerId = 0;                             // 1
    RecordNumber Next = 0;                                // 3
    RecordNumber Previous = 0;                            // 5: 0 in the first line record
    std::int16_t Sequence = 0;                            // 7: first record: number of lines
    std::string Text = std::string(kNoteTextWidth, ' ');  // 9: "\" marks a line break

    bool operator==(const NoteLineRecord&) const = default;
};

struct EventRecord {                                         // types 6 and 11
    std::uint8_t OwnerKind = 0;                              // 0: 1 person, 3 family
    RecordNumber OwnerId = 0;                                // 1
    RecordNumber Next = 0;                                   // 3
    std::int16_t EditedFlag = 0;                             // 5
    RecordNumber CommentsHead = 0;                           // 7
    RecordNumber LongPlaceRecord = 0;                        // 9
    std::uint8_t Importance = 0;                             // 11
    std::int16_t Year = 0;                                   // 12
    std::int16_t MonthDay = 0;                               // 14
    char Status = ' ';                                       // 16: "?", "*", "!" or blank
    std::string EventCode = std::string(8, ' ');             // 17: an EVENTS code
    std::string Place = std::string(kShortPlaceWidth, ' ');  // 25

    bool operator==(const EventRecord&) const = default;
};

struct LongPlaceRecord {                                        // type 12
    std::uint8_t OwnerKind = 0;                                 // 0: 1 person, 3 family, 6 event
    RecordNumber OwnerId = 0;                                   // 1
    RecordNumber Next = 0;                                      // 3: the second place, 0 none
    std::uint8_t PlaceCode = 0;                                 // 5
    std::string PlaceText = std::string(kLongPlaceWidth, ' ');  // 6

    bool operator==(const LongPlaceRecord&) const = default;
};

// The head of education, occupation, military and medical items (types 7 to 10), and of free
// records (type 255, whose Next is the next free record).
struct MiscItemHeader {
    std::uint8_t OwnerKind = 0;      // 0
    RecordNumber OwnerId = 0;        // 1
    RecordNumber Next = 0;           // 3
    RecordNumber AddressHead = 0;    // 5
    RecordNumber NotesHead = 0;      // 7
    std::int16_t Date1Year = 0;      // 9
    std::int16_t Date1MonthDay = 0;  // 11
    std::int16_t Date2Year = 0;      // 13
    std::int16_t Date2MonthDay = 0;  // 15

    bool operator==(const MiscItemHeader&) const = default;
};

// The 30 data bytes behind a MiscItemHeader.
struct EducationData {                         // type 7
    std::string Level = std::string(8, ' ');   // 17
    std::string Major1 = std::string(9, ' ');  // 25
    std::string Major2 = std::string(9, ' ');  // 34
    std::string Degree = std::string(4, ' ');  // 43

    bool operator==(const EducationData&) const = default;
};

struct OccupationData {                        // type 8
    std::string Title = std::string(30, ' ');  // 17

    bool operator==(const OccupationData&) const = default;
};

struct MilitaryData {                            // type 9
    std::string Service = std::string(22, ' ');  // 17
    std::string Status = std::string(8, ' ');    // 39

    bool operator==(const MilitaryData&) const = default;
};

struct MedicalData {                               // type 10
    std::string Diagnosis = std::string(22, ' ');  // 17
    std::string Status = std::string(8, ' ');      // 39

    bool operator==(const MedicalData&) const = default;
};

// Each codec encodes exactly its size and decodes the first bytes of its size (RunTimeError 62
// when there are fewer). The Into forms decode over a record in place, reusing the room of its
// texts, for the reads that follow one another by the thousand; a failed decode leaves the
// record as it was. The Put forms write the same bytes at a place in a buffer that has
// room for them (kMiscPrefixSize, kMiscBodySize, kMiscItemHeaderSize or kMiscItemDataSize).
void PutMiscPrefix(const MiscRecordPrefix& prefix, char* at);
void PutFamilyRecord(const FamilyRecord& body, char* at);
void PutPlacePairRecord(const PlacePairRecord& body, char* at);
void PutNoteLineRecord(const NoteLineRecord& body, char* at);
void PutEventRecord(const EventRecord& body, char* at);
void PutLongPlaceRecord(const LongPlaceRecord& body, char* at);
void PutMiscItemHeader(const MiscItemHeader& header, char* at);
void PutEducationData(const EducationData& data, char* at);
void PutOccupationData(const OccupationData& data, char* at);
void PutMilitaryData(const MilitaryData& data, char* at);
void PutMedicalData(const MedicalData& data, char* at);
std::string EncodeMiscPrefix(const MiscRecordPrefix& prefix);
MiscRecordPrefix DecodeMiscPrefix(std::string_view bytes);
std::string EncodeFamilyRecord(const FamilyRecord& body);
FamilyRecord DecodeFamilyRecord(std::string_view bytes);
void DecodeFamilyRecordInto(std::string_view bytes, FamilyRecord& body);
std::string EncodePlacePairRecord(const PlacePairRecord& body);
PlacePairRecord DecodePlacePairRecord(std::string_view bytes);
void DecodePlacePairRecordInto(std::string_view bytes, PlacePairRecord& body);
std::string EncodeNoteLineRecord(const NoteLineRecord& body);
NoteLineRecord DecodeNoteLineRecord(std::string_view bytes);
void DecodeNoteLineRecordInto(std::string_view bytes, NoteLineRecord& body);
std::string EncodeEventRecord(const EventRecord& body);
EventRecord DecodeEventRecord(std::string_view bytes);
void DecodeEventRecordInto(std::string_view bytes, EventRecord& body);
std::string EncodeLongPlaceRecord(const LongPlaceRecord& body);
LongPlaceRecord DecodeLongPlaceRecord(std::string_view bytes);
void DecodeLongPlaceRecordInto(std::string_view bytes, LongPlaceRecord& body);
std::string EncodeMiscItemHeader(const MiscItemHeader& header);
MiscItemHeader DecodeMiscItemHeader(std::string_view bytes);
std::string EncodeEducationData(const EducationData& data);
EducationData DecodeEducationData(std::string_view bytes);
std::string EncodeOccupationData(const OccupationData& data);
OccupationData DecodeOccupationData(std::string_view bytes);
std::string EncodeMilitaryData(const MilitaryData& data);
MilitaryData DecodeMilitaryData(std::string_view bytes);
std::string EncodeMedicalData(const MedicalData& data);
MedicalData DecodeMedicalData(std::string_view bytes);

}  // namespace jqv
