#pragma once
// The 100-byte person record of the name dataset, with its codec.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Bytes.h"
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

// Offsets of the fields that are also read in place (PersonRecordView).
constexpr std::size_t kPersonOwnIdAt = 1;
constexpr std::size_t kPersonFatherAt = 3;
constexpr std::size_t kPersonMotherAt = 5;
constexpr std::size_t kPersonFirstChildAt = 7;
constexpr std::size_t kPersonSiblingViaFatherAt = 9;
constexpr std::size_t kPersonSiblingViaMotherAt = 11;
constexpr std::size_t kPersonPlaceRecordAt = 13;
constexpr std::size_t kPersonFirstFamilyAt = 15;
constexpr std::size_t kPersonAddressHeadAt = 19;
constexpr std::size_t kPersonNotesHeadAt = 21;
constexpr std::size_t kPersonEducationHeadAt = 23;
constexpr std::size_t kPersonOccupationHeadAt = 25;
constexpr std::size_t kPersonMilitaryHeadAt = 27;
constexpr std::size_t kPersonMedicalHeadAt = 29;
constexpr std::size_t kPersonEventsHeadAt = 31;
constexpr std::size_t kPersonQualifierAt = 33;
constexpr std::size_t kPersonStatusAt = 34;
constexpr std::size_t kPersonSexAt = 37;
constexpr std::size_t kPersonBirthYearAt = 38;
constexpr std::size_t kPersonBirthMonthDayAt = 40;
constexpr std::size_t kPersonDeathYearAt = 44;
constexpr std::size_t kPersonDeathMonthDayAt = 46;
constexpr std::size_t kPersonSurnameAt = 50;
constexpr std::size_t kPersonGivenNamesAt = 70;

// A few fields of a stored record read where the record lies, for walks over many persons that
// need only these. The bytes must hold at least kPersonRecordSize of them.
class PersonRecordView {
public:
    explicit PersonRecordView(std::string_view bytes) : p_(bytes.data()) {}
    std::string_view Bytes() const { return {p_, kPersonRecordSize}; }
    RecordNumber OwnId() const { return I16(kPersonOwnIdAt); }
    RecordNumber Father() const { return I16(kPersonFatherAt); }
    RecordNumber Mother() const { return I16(kPersonMotherAt); }
    RecordNumber FirstChild() const { return I16(kPersonFirstChildAt); }
    RecordNumber NextSiblingViaFather() const { return I16(kPersonSiblingViaFatherAt); }
    RecordNumber NextSiblingViaMother() const { return I16(kPersonSiblingViaMotherAt); }
    RecordNumber PlaceRecord() const { return I16(kPersonPlaceRecordAt); }
    RecordNumber FirstFamily() const { return I16(kPersonFirstFamilyAt); }
    RecordNumber AddressHead() const { return I16(kPersonAddressHeadAt); }
    RecordNumber NotesHead() const { return I16(kPersonNotesHeadAt); }
    RecordNumber EducationHead() const { return I16(kPersonEducationHeadAt); }
    RecordNumber OccupationHead() const { return I16(kPersonOccupationHeadAt); }
    RecordNumber MilitaryHead() const { return I16(kPersonMilitaryHeadAt); }
    RecordNumber MedicalHead() const { return I16(kPersonMedicalHeadAt); }
    RecordNumber EventsHead() const { return I16(kPersonEventsHeadAt); }
    std::uint8_t QualifierBits() const { return static_cast<std::uint8_t>(p_[kPersonQualifierAt]); }
    std::uint8_t StatusBits() const { return static_cast<std::uint8_t>(p_[kPersonStatusAt]); }
    char Sex() const { return p_[kPersonSexAt]; }
    std::int16_t BirthYear() const { return I16(kPersonBirthYearAt); }
    std::int16_t BirthMonthDay() const { return I16(kPersonBirthMonthDayAt); }
    std::int16_t DeathYear() const { return I16(kPersonDeathYearAt); }
    std::int16_t DeathMonthDay() const { return I16(kPersonDeathMonthDayAt); }
    std::string_view Surname() const { return {p_ + kPersonSurnameAt, kSurnameWidth}; }
    std::string_view GivenNames() const { return {p_ + kPersonGivenNamesAt, kGivenNamesWidth}; }

private:
    std::int16_t I16(std::size_t at) const { return LoadI16(p_ + at); }
    const char* p_;
};

// Exactly kPersonRecordSize bytes; texts are fitted to their widths.
std::string EncodePersonRecord(const PersonRecord& record);
// The same bytes written at a place in a buffer that has room for them.
void PutPersonRecord(const PersonRecord& record, char* at);
// Reads the first kPersonRecordSize bytes; throws RunTimeError 62 when there are fewer.
PersonRecord DecodePersonRecord(std::string_view bytes);
// The same into an existing record, reusing its text buffers; on RunTimeError 62 the record is
// left as it was.
void DecodePersonRecordInto(std::string_view bytes, PersonRecord& record);

}  // namespace jqv
