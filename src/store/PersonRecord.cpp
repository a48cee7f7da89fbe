#include "store/PersonRecord.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/Bytes.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

// text fitted (cut or blank-padded) to its N bytes at p. A text of the width already (as the
// record's texts nearly always are) is copied as it stands.
template <std::size_t N>
void PutText(char* p, std::string_view text) {
    if (text.size() == N) {
        std::memcpy(p, text.data(), N);
        return;
    }
    const std::size_t n = text.size() < N ? text.size() : N;
    std::memcpy(p, text.data(), n);
    std::memset(p + n, ' ', N - n);
}

}  // namespace

void PutPersonRecord(const PersonRecord& r, char* p) {
    p[0] = static_cast<char>(r.RecordType);
    const std::int16_t links[] = {r.OwnId,
                                  r.Father,
                                  r.Mother,
                                  r.FirstChild,
                                  r.NextSiblingViaFather,
                                  r.NextSiblingViaMother,
                                  r.PlaceRecord,
                                  r.FirstFamily,
                                  r.Reserved17,
                                  r.AddressHead,
                                  r.NotesHead,
                                  r.EducationHead,
                                  r.OccupationHead,
                                  r.MilitaryHead,
                                  r.MedicalHead,
                                  r.EventsHead};
    char* to = p + kPersonOwnIdAt;
    for (const std::int16_t link : links) {
        StoreI16(to, link);
        to += 2;
    }
    p[kPersonQualifierAt] = static_cast<char>(r.QualifierBits);
    p[kPersonStatusAt] = static_cast<char>(r.StatusBits);
    PutText<2>(p + 35, r.Reserved35);
    p[kPersonSexAt] = r.Sex;
    const std::int16_t dates[] = {r.BirthYear, r.BirthMonthDay, r.BirthTime,
                                  r.DeathYear, r.DeathMonthDay, r.DeathTime};
    to = p + kPersonBirthYearAt;
    for (const std::int16_t date : dates) {
        StoreI16(to, date);
        to += 2;
    }
    PutText<kSurnameWidth>(p + kPersonSurnameAt, r.Surname);
    PutText<kGivenNamesWidth>(p + 70, r.GivenNames);
}

std::string EncodePersonRecord(const PersonRecord& r) {
    std::string bytes(kPersonRecordSize, '\0');
    PutPersonRecord(r, bytes.data());
    return bytes;
}

namespace {

// The person record is read far more often than any other, so it is decoded at its fixed offsets
// once its length is known, and its texts are copied into the buffers the record already has.
std::uint8_t U8At(const char* p, std::size_t at) {
    return static_cast<std::uint8_t>(p[at]);
}

template <std::size_t N>
void TextAt(const char* p, std::size_t at, std::string& text) {
    if (text.size() != N) text.resize(N);
    std::memcpy(text.data(), p + at, N);
}

// Two runs of fields stand in the record one after another as they stand in the bytes: the links
// and heads from the own id to the status byte, and the dates and times. Each run is copied at
// once; the host keeps its numbers low byte first, as the file does.
static_assert(std::endian::native == std::endian::little, "the numbers are copied as stored");
static_assert(std::is_standard_layout_v<PersonRecord>);
constexpr std::size_t kLinksFrom = offsetof(PersonRecord, OwnId);
constexpr std::size_t kLinksTo = offsetof(PersonRecord, StatusBits) + 1;
static_assert(kLinksTo - kLinksFrom == kPersonStatusAt + 1 - kPersonOwnIdAt);
constexpr std::size_t kVitalsFrom = offsetof(PersonRecord, BirthYear);
constexpr std::size_t kVitalsTo = offsetof(PersonRecord, DeathTime) + sizeof(std::int16_t);
constexpr std::size_t kPersonDeathTimeEnd = 50;
static_assert(kVitalsTo - kVitalsFrom == kPersonDeathTimeEnd - kPersonBirthYearAt);

template <std::size_t From, std::size_t To>
void RunAt(const char* p, std::size_t at, PersonRecord& r) {
    std::memcpy(reinterpret_cast<char*>(&r) + From, p + at, To - From);
}

}  // namespace

void DecodePersonRecordInto(std::string_view bytes, PersonRecord& r) {
    if (bytes.size() < kPersonRecordSize) throw RunTimeError(err::kInputPastEndOfFile);
    const char* p = bytes.data();
    r.RecordType = U8At(p, 0);
    RunAt<kLinksFrom, kLinksTo>(p, kPersonOwnIdAt, r);
    TextAt<2>(p, 35, r.Reserved35);
    r.Sex = static_cast<char>(p[kPersonSexAt]);
    RunAt<kVitalsFrom, kVitalsTo>(p, kPersonBirthYearAt, r);
    TextAt<kSurnameWidth>(p, kPersonSurnameAt, r.Surname);
    TextAt<kGivenNamesWidth>(p, 70, r.GivenNames);
}

PersonRecord DecodePersonRecord(std::string_view bytes) {
    PersonRecord r;
    DecodePersonRecordInto(bytes, r);
    return r;
}

}  // namespace jqv
