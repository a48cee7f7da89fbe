#include "store/PersonStore.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Bytes.h"
#include "platform/Channels.h"
#include "platform/Text.h"
#include "store/Datasets.h"
#include "store/FamilyFile.h"
#include "store/RecordFrame.h"
#include "store/StoreErrors.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr int kNameSlot = 1;

std::int64_t PersonPosition(std::int32_t id) {
    return RecordPosition(id, kPersonRecordSize);
}

std::int32_t PersonCount() {
    return DecodeRecordNumber(Store().NameHeader.PersonCount);
}

std::int16_t Incremented(std::int16_t counter) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(counter) + 1);
}

// True when formatting the vital events completed dates in the person (KeepStoredDates).
bool HasCompletedDates(const PersonRecord& person) {
    const VitalDates& completed = state().PersonTexts.CompletedDates;
    return completed.PersonId != 0 && completed.PersonId == person.OwnId;
}

// The dates that formatting the vital events completed in the current person are not its own:
// a date still as completed is written as the record holds it.
void KeepStoredDates(PersonRecord& person) {
    const PersonTextsState& texts = state().PersonTexts;
    const VitalDates& completed = texts.CompletedDates;
    const VitalDates& stored = texts.StoredDates;
    if (!HasCompletedDates(person)) return;
    if (person.BirthYear == completed.BirthYear &&
        person.BirthMonthDay == completed.BirthMonthDay) {
        person.BirthYear = stored.BirthYear;
        person.BirthMonthDay = stored.BirthMonthDay;
    }
    if (person.DeathYear == completed.DeathYear &&
        person.DeathMonthDay == completed.DeathMonthDay) {
        person.DeathYear = stored.DeathYear;
        person.DeathMonthDay = stored.DeathMonthDay;
    }
}

using PersonBytes = std::array<char, kPersonRecordSize>;

// The bytes of a new person with its own id: the blank record, encoded once, with the id put in.
PersonBytes NewPersonBytes(RecordNumber id) {
    static const PersonBytes blank = [] {
        PersonBytes bytes;
        PutPersonRecord(PersonRecord{}, bytes.data());
        return bytes;
    }();
    PersonBytes bytes = blank;
    StoreI16(bytes.data() + kPersonOwnIdAt, id);
    return bytes;
}

std::string_view BytesOf(const PersonBytes& bytes) {
    return {bytes.data(), bytes.size()};
}

// Writes the name dataset's header as given.
void WriteHeader(const NameDatasetHeader& header) {
    std::array<char, kNameHeaderSize> bytes;
    PutNameHeader(header, bytes.data());
    WriteBytes(kNameChannel, 1, {bytes.data(), bytes.size()});
}

// A person read or added is the record as it stands: no completed dates are left in it.
void ForgetCompletedDates() {
    state().PersonTexts.CompletedDates.PersonId = 0;
}

// Every read of a person, seen in place: made part of each caller, as the person is read far
// more often than any other record.
[[gnu::always_inline]] inline std::optional<PersonRecordView> ViewPerson(RecordNumber id,
                                                                         PersonScratch& scratch) {
    SharedState& s = state();
    s.LastStatus = 0;
    if (state().FamilyFileOpen == 0) return std::nullopt;
    const std::int32_t n = DecodeRecordNumber(id);
    if (n <= 0 || n > PersonCount()) {
        ReportRecordOutOfRange(kNameSlot, "XXXXM050", n);
        return std::nullopt;
    }
    try {
        const std::string_view bytes = ReadBytesView(kNameChannel, PersonPosition(n), scratch);
        s.LastStatus = -1;
        return PersonRecordView(bytes);
    } catch (const RunTimeError& e) {
        ReportRecordError(kNameSlot, e);
        return std::nullopt;
    }
}

}  // namespace

void TakePersonRecord(const PersonRecordView& person) {
    DecodePersonRecordInto(person.Bytes(), Store().CurrentPerson);
    ForgetCompletedDates();
}

std::optional<PersonRecordView> ViewPersonRecord(RecordNumber id, PersonScratch& scratch) {
    return ViewPerson(id, scratch);
}

bool ReadPersonRecord(RecordNumber id) {
    PersonScratch scratch;
    const std::optional<PersonRecordView> view = ViewPerson(id, scratch);
    if (!view) return false;
    TakePersonRecord(*view);
    return true;
}

std::optional<PersonRecordView> PersonReadsInPlace::Read(RecordNumber id) {
    const std::optional<PersonRecordView> view = ViewPerson(id, scratch_);
    if (!view) return std::nullopt;
    // The bytes are kept: the view may lie where the next read of any file puts its own.
    std::memcpy(last_.data(), view->Bytes().data(), kPersonRecordSize);
    read_ = true;
    return PersonRecordView(std::string_view(last_.data(), last_.size()));
}

std::optional<PersonRecordView> PersonReadsInPlace::Read(RecordNumber id, PersonScratch& room) {
    const std::optional<PersonRecordView> view = Read(id);
    if (!view) return std::nullopt;
    room = last_;
    return PersonRecordView(std::string_view(room.data(), room.size()));
}

PersonReadsInPlace::~PersonReadsInPlace() {
    if (read_) TakePersonRecord(PersonRecordView(std::string_view(last_.data(), last_.size())));
}

void PutBackStoredDates(const VitalDates& stored) {
    PersonRecord& person = Store().CurrentPerson;
    person.BirthYear = stored.BirthYear;
    person.BirthMonthDay = stored.BirthMonthDay;
    person.DeathYear = stored.DeathYear;
    person.DeathMonthDay = stored.DeathMonthDay;
    ForgetCompletedDates();
    state().LastStatus = -1;
}

void ReadPersonOrKeep(RecordNumber id) {
    // The read reports its own failures; the caller has nothing more to do about one.
    static_cast<void>(ReadPersonRecord(id));
}

bool ReadTypedPerson(RecordNumber id) {
    const TypedRecordNumber typed;
    return ReadPersonRecord(id);
}

void ReadTypedPersonOrKeep(RecordNumber id) {
    // The read reports its own failures; the caller has nothing more to do about one.
    static_cast<void>(ReadTypedPerson(id));
}

void AddPersonRecord() {
    SharedState& s = state();
    StoreState& store = Store();
    s.LastStatus = 0;
    if (state().FamilyFileOpen == 0) return;
    const std::int32_t n = PersonCount() + 1;
    const RecordNumber stored = EncodeRecordNumber(n, 1);
    // Persons stop at 32767, below the largest record number of the other datasets.
    if (stored <= 0) return;

    NameDatasetHeader header = store.NameHeader;
    header.PersonCount = stored;
    header.Version = static_cast<std::int16_t>(header.Version | kChangeMark);
    const PersonBytes bytes = NewPersonBytes(stored);
    try {
        WriteBytes(kNameChannel, PersonPosition(n), BytesOf(bytes));
        WriteHeader(header);
    } catch (const RunTimeError& e) {
        ReportRecordError(kNameSlot, e);
        return;
    }
    store.NameHeader = header;
    // The blank record just written is the new current person, taken into the room its texts
    // already have.
    DecodePersonRecordInto(BytesOf(bytes), store.CurrentPerson);
    ForgetCompletedDates();
    s.LastStatus = -1;
}

void TakeBackAddedPerson(const NameDatasetHeader& before) {
    SharedState& s = state();
    StoreState& store = Store();
    s.LastStatus = 0;
    const std::int32_t n = PersonCount();
    if (state().FamilyFileOpen == 0 || n <= 0 || DecodeRecordNumber(before.PersonCount) != n - 1)
        return;
    NameDatasetHeader header = store.NameHeader;
    header.PersonCount = before.PersonCount;
    header.Version = before.Version;
    try {
        WriteHeader(header);
        // Only a record at the very end is cut: nothing else of the dataset is lost.
        const std::int64_t end = PersonPosition(n) - 1;
        if (ChannelLength(kNameChannel) == end + static_cast<std::int64_t>(kPersonRecordSize))
            CutChannel(kNameChannel, end);
    } catch (const RunTimeError& e) {
        ReportRecordError(kNameSlot, e);
        return;
    }
    store.NameHeader = header;
    s.LastStatus = -1;
}

void WritePersonRecord() {
    SharedState& s = state();
    StoreState& store = Store();
    s.LastStatus = 0;
    const std::int32_t id = DecodeRecordNumber(store.CurrentPerson.OwnId);
    if (state().FamilyFileOpen == 0 || id <= 0 || id > PersonCount()) {
        SoundAlert(0);
        return;
    }
    NameDatasetHeader header = store.NameHeader;
    PersonRecord& person = store.CurrentPerson;
    std::uint8_t status = person.StatusBits;
    if ((status & (kLinkedDataChanged | kOwnDataChanged)) == 0)
        header.AnyChangesCount = Incremented(header.AnyChangesCount);
    const bool linksChanged = store.PersonLinksChanged != 0;
    if (linksChanged) {
        status |= kLinkedDataChanged;
    } else {
        if ((status & kOwnDataChanged) == 0)
            header.OwnChangesCount = Incremented(header.OwnChangesCount);
        status |= kOwnDataChanged;
    }
    const bool markHeader = !CarriesChangeMark(header.Version);
    if (markHeader) header.Version = static_cast<std::int16_t>(header.Version | kChangeMark);
    // The current person takes the new status once the record is written; the bytes are those
    // of the person with that status (and its own dates), encoded without a copy where its
    // dates are its own.
    const std::uint8_t statusBefore = person.StatusBits;
    person.StatusBits = status;
    PersonBytes bytes;
    if (HasCompletedDates(person)) {
        PersonRecord written = person;
        KeepStoredDates(written);
        PutPersonRecord(written, bytes.data());
    } else {
        PutPersonRecord(person, bytes.data());
    }
    try {
        WriteBytes(kNameChannel, PersonPosition(id), BytesOf(bytes));
        if (markHeader) WriteHeader(header);
    } catch (const RunTimeError& e) {
        person.StatusBits = statusBefore;
        ReportRecordError(kNameSlot, e);
        return;
    }
    if (linksChanged) store.PersonLinksChanged = 0;
    store.NameHeader = header;
    s.LastStatus = -1;
    store.FamilyFileChanged = -1;
}

void CheckPersonIdInRange(std::int32_t id) {
    SharedState& s = state();
    if (id <= PersonCount()) {
        s.LastStatus = -1;
        return;
    }
    SoundAlert(0);
    s.LastStatus = 0;
}

}  // namespace jqv
