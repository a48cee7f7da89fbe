#pragma once
// The 100-byte person record of the name dataset, with its codec.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/RecordNumber.h"

namespace jqv {

constexpr std::size_t kPersonRecordSize = 100;
constexpr std::uint8_t kPersonRecordType = 1;
// The record type of older files ("1"), read like chr(1).
constexpr std::uint8_t kOldPersonRecordType = '1';

// Qualifier byte: two bits each for the father link, the mother link, the birth and the death
// date.
constexpr std::uint8_t kFatherQualifierBits = 0x03;
constexpr std::uint8_t kMotherQualifierBits = 0x0C;
constexpr std::uint8_t kBirthQualifierBits = 0x30;
constexpr std::uint8_t kDeathQualifierBits = 0xC0;

// Status byte.
constexpr std::uint8_t kLinkedDataChanged = 0x20;
constexpr std::uint8_t kOwnDataChanged = 0x40;
constexpr std::uint8_t kOwnSurname = 0x80;

constexpr std::size_t kSurnameWidth = 20;
constexpr std::size_t kGivenNamesWidth = 30;

struct PersonRecord {
    std::uint8_t RecordType = kPersonRecordType;    // offset 0
    RecordNumber OwnId = 0;                         // 1
    RecordNumber Father = 0;                        // 3
    RecordNumber Mother = 0;                        // 5
    RecordNumber FirstChild = 0;                    // 7
    RecordNumber NextSiblingViaFather = 0;          // 9
    RecordNumber NextSiblingViaMother = 0;          // 11
    RecordNumber PlaceRecord = 0;                   // 13: birth and death places (misc dataset)
    RecordNumber FirstFamily = 0;                   // 15
    std::int16_t Reserved17 = 0;                    // 17
    RecordNumber AddressHead = 0;                   // 19
    RecordNumber NotesHead = 0;                     // 21
    RecordNumber EducationHead = 0;                 // 23
    RecordNumber OccupationHead = 0;                // 25
    RecordNumber MilitaryHead = 0;                  // 27
    RecordNumber MedicalHead = 0;                   // 29
    RecordNumber EventsHead = 0;                    // 31
    std::uint8_t QualifierBits = 0;                 // 33: PersonQualifierBits
    std::uint8_t StatusBits = 0;                    // 34: PersonStatusBits
    std::string Reserved35 = std::string(2, '\0');  // 35, kept as it stands
    char Sex = ' ';                                 // 37: a GENDER code, " " unknown
    std::int16_t BirthYear = 0;                     // 38
    std::int16_t BirthMonthDay = 0;                 // 40
    std::int16_t BirthTime = 0;                     // 42
    std::int16_t DeathYear = 0;                     // 44: 9999 known to be dead, no date
    std::int16_t DeathMonthDay = 0;                 // 46
    std::int16_t DeathTime = 0;                     // 48
    std::string Surname = std::string(kSurnameWidth, ' ');        // 50
    std::string GivenNames = std::string(kGivenNamesWidth, ' ');  // 70

    bool operator==(const PersonRecord&) const = default;
};

// Exactly kPersonRecordSize bytes; texts are fitted to their widths.
std::string EncodePersonRecord(const PersonRecord& record);
// Reads the first kPersonRecordSize bytes; throws RunTimeError 62 when there are fewer.
PersonRecord DecodePersonRecord(std::string_view bytes);
// The same into an existing record, reusing its text buffers; on RunTimeError 62 the record is
// left as it was.
void DecodePersonRecordInto(std::string_view bytes, PersonRecord& record);

}  // namespace jqv
