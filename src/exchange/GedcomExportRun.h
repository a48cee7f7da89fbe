#pragma once
// The state of one GEDCOM export run, from its start to its end: the options, the person
// sequence numbers (on the run's own copy of the selection flags), the family numbers, the
// header fields and the bounds that every walk of the family file keeps to.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/GedcomShortText.h"
#include "store/RecordNumber.h"

namespace jqv {

// The option bits of GD00 to GD09.
namespace gdex {
inline constexpr int kOwnMonthNames = 0;
inline constexpr int kPlaces = 1;
inline constexpr int kFamilies = 2;
inline constexpr int kEducation = 3;
inline constexpr int kOccupation = 4;
inline constexpr int kMilitary = 5;
inline constexpr int kMedical = 6;
inline constexpr int kEvents = 7;
inline constexpr int kAddresses = 8;
inline constexpr int kNotes = 9;
}  // namespace gdex

struct GedcomExportRun {
    std::int16_t GedcomOptionBits = 0;
    // The person sequence map: entry id holds the person's sequence number, 0 not exported.
    // The run's own copy; the shared SelectionFlags stay as they were.
    std::vector<std::int16_t> Sequence;
    std::int32_t HighestSelectedId = 0;
    // The person order: PersonList entries 1 to PersonListCount.
    std::int32_t PersonListCount = 0;
    std::int32_t GedcomPersonSequence = 0;
    std::int32_t GedcomFamilySequence = 0;
    std::int32_t CreatedFamilies = 0;
    // Family number by misc record number (1 to the highest record of the misc dataset).
    std::vector<std::int32_t> FamilyNumberTable;
    // Entries 1 to 10; the export uses 1 to 8.
    std::vector<std::string> GedcomHeaderFields;
    // "@" and the prefix of the persons' and the families' cross-references.
    GedcomShortText PersonPointerHead;
    GedcomShortText FamilyPointerHead;
    // The record counts of the open family file, which bound every id and every chain walk.
    std::int32_t PersonCount = 0;
    std::int32_t MiscCount = 0;
    std::int32_t AddressCount = 0;
    // Set once a run-time error of the output has been reported.
    bool OutputFailed = false;
    // The name fields of the person whose INDI record is being written, converted to mixed case
    // when the run asks for it, and the value of its name line: each kept from record to record,
    // so that they reuse their room.
    std::string GivenNames;
    std::string Surname;
    std::string NameText;

    bool Option(int bit) const { return (GedcomOptionBits & (1 << bit)) != 0; }
    // The sequence number of a stored person id; 0 for none, not exported or out of range.
    std::int32_t SequenceOf(RecordNumber id) const;
    // The family number of a stored misc record number; 0 for none or out of range.
    std::int32_t FamilyNumberOf(RecordNumber record) const;
    bool ValidPerson(std::int32_t sequence) const {
        return sequence >= 1 && sequence <= GedcomPersonSequence;
    }
    bool ValidFamily(std::int32_t number) const {
        return number >= 1 && number <= GedcomFamilySequence;
    }
    // Misc and address record numbers inside their datasets.
    bool ValidMisc(RecordNumber record) const;
    bool ValidAddress(RecordNumber record) const;
    // The cross-references "@" + prefix + number + "@".
    GedcomShortText PersonPointer(std::int32_t sequence) const;
    GedcomShortText FamilyPointer(std::int32_t number) const;
};

class RunTimeError;

// A run-time error while the records are written: the totals, GDCMM017 with the error, and the
// run's answer left at Esc (LastStatus 0), so that the output stops after the current record.
void ReportGedcomOutputError(GedcomExportRun& run, const RunTimeError& error);

// The dialects of the run's line form.
bool GedcomOwnDialect();       // 4 and 5
bool GedcomStandardDialect();  // 1, 2 and 3

// A pointer record field holds a transfer number as a stored record number.
inline std::int16_t StoredNumber(std::int32_t number) {
    // A number of 0 to 32767, nearly every one, is stored as it is.
    if (number >= 0 && number <= INT16_MAX) [[likely]]
        return static_cast<std::int16_t>(number);
    return EncodeRecordNumber(number);
}
inline std::int32_t NumberOf(std::int16_t stored) {
    return DecodeRecordNumber(stored);
}

}  // namespace jqv
