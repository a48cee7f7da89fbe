#pragma once
// Reading, appending and writing person records (Store().CurrentPerson). Every call sets
// LastStatus (-1 success, 0 failure).

#include <array>
#include <cstdint>
#include <optional>

#include "core/PersonTextsState.h"
#include "store/DatasetHeaders.h"
#include "store/PersonRecord.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

// Reads person id into CurrentPerson; true when it was read (LastStatus -1). Fails silently while
// the family file is closed; an id out of range shows XXXXM050 with the id in [MVAR].
// CurrentPerson is unchanged on failure.
[[nodiscard]] bool ReadPersonRecord(RecordNumber id);
// ReadPersonRecord for a caller that goes on whether or not the person was read: a failure is
// the store's to show (and to count as damage during a run), and CurrentPerson keeps what it
// held. LastStatus tells the outcome as for every read.
void ReadPersonOrKeep(RecordNumber id);

// Room for a copy of a person record that the store does not hold in one block.
using PersonScratch = std::array<char, kPersonRecordSize>;

// Person id read as ReadPersonRecord reads it, with the same failures and messages, but seen in
// place instead of decoded into CurrentPerson, which is left alone. The view is valid until the
// next read of the family file or a change to scratch.
[[nodiscard]] std::optional<PersonRecordView> ViewPersonRecord(RecordNumber id,
                                                               PersonScratch& scratch);
// Makes a record seen in place the current person, as ReadPersonRecord leaves it.
void TakePersonRecord(const PersonRecordView& person);

// Persons read in turn for a caller that needs only a few fields of each: every read fails and
// reports as ReadPersonRecord does, but is seen in place. When the reads end, the last person
// read is decoded into CurrentPerson, as reading each of them whole would have left it.
class PersonReadsInPlace {
public:
    PersonReadsInPlace() = default;
    PersonReadsInPlace(const PersonReadsInPlace&) = delete;
    PersonReadsInPlace& operator=(const PersonReadsInPlace&) = delete;
    ~PersonReadsInPlace();

    // Person id; the view is valid until the next Read.
    [[nodiscard]] std::optional<PersonRecordView> Read(RecordNumber id);
    // The same, with the bytes also kept in room: that view stays valid while room is unchanged.
    [[nodiscard]] std::optional<PersonRecordView> Read(RecordNumber id, PersonScratch& room);

private:
    PersonScratch scratch_;
    PersonScratch last_;
    bool read_ = false;
};

// ReadPersonRecord of a number a user typed: out of range it is the user's mistake, shown every
// time, and no damage of the family file.
[[nodiscard]] bool ReadTypedPerson(RecordNumber id);
// Puts back into CurrentPerson the dates its record holds (stored, taken before the dates were
// completed), as a new read of the unchanged record leaves the person: the completed dates
// forgotten and LastStatus -1. For a caller that completed the dates and then read other
// records only, so that the person's record need not be read again.
void PutBackStoredDates(const VitalDates& stored);

// ReadTypedPerson for a caller that goes on whether or not the person was read, as
// ReadPersonOrKeep.
void ReadTypedPersonOrKeep(RecordNumber id);

// Appends a new blank person (type 1, sex " ", every link 0, blank names), writes it and the
// header at once and leaves it in CurrentPerson. Fails beyond 32767 persons. Does not set
// FamilyFileChanged: the caller writes the person or takes the count back.
void AddPersonRecord();

// Takes back the person AddPersonRecord added last: the header's count and change mark go back
// to those of before (the header then), and the record is cut off the end of the name dataset,
// so the file is as it was before the addition. LastStatus -1 when it was taken back.
void TakeBackAddedPerson(const NameDatasetHeader& before);

// Writes CurrentPerson at its own id with change tracking (status bits, header counters,
// PersonLinksChanged). Dates that FormatVitalEvents completed from the events and that are still
// as it left them are written as the record holds them. A bad own id sounds the alert and writes
// nothing.
void WritePersonRecord();

// LastStatus -1 when id does not exceed the person count, else SoundAlert and 0.
void CheckPersonIdInRange(std::int32_t id);

}  // namespace jqv
