#include "store/PersonRecord.h"

#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/Bytes.h"
#include "platform/RunTimeError.h"

namespace jqv {

std::string EncodePersonRecord(const PersonRecord& r) {
    ByteWriter out;
    out.U8(r.RecordType);
    out.I16(r.OwnId);
    out.I16(r.Father);
    out.I16(r.Mother);
    out.I16(r.FirstChild);
    out.I16(r.NextSiblingViaFather);
    out.I16(r.NextSiblingViaMother);
    out.I16(r.PlaceRecord);
    out.I16(r.FirstFamily);
    out.I16(r.Reserved17);
    out.I16(r.AddressHead);
    out.I16(r.NotesHead);
    out.I16(r.EducationHead);
    out.I16(r.OccupationHead);
    out.I16(r.MilitaryHead);
    out.I16(r.MedicalHead);
    out.I16(r.EventsHead);
    out.U8(r.QualifierBits);
    out.U8(r.StatusBits);
    out.Text(r.Reserved35, 2);
    out.Text(std::string_view(&r.Sex, 1), 1);
    out.I16(r.BirthYear);
    out.I16(r.BirthMonthDay);
    out.I16(r.BirthTime);
    out.I16(r.DeathYear);
    out.I16(r.DeathMonthDay);
    out.I16(r.DeathTime);
    out.Text(r.Surname, kSurnameWidth);
    out.Text(r.GivenNames, kGivenNamesWidth);
    return out.Take();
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
