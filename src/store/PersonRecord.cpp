#include "store/PersonRecord.h"

#include <cstring>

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

std::int16_t I16At(const char* p, std::size_t at) {
    return LoadI16(p + at);
}

template <std::size_t N>
void TextAt(const char* p, std::size_t at, std::string& text) {
    if (text.size() != N) text.resize(N);
    std::memcpy(text.data(), p + at, N);
}

}  // namespace

void DecodePersonRecordInto(std::string_view bytes, PersonRecord& r) {
    if (bytes.size() < kPersonRecordSize) throw RunTimeError(err::kInputPastEndOfFile);
    const char* p = bytes.data();
    r.RecordType = U8At(p, 0);
    r.OwnId = I16At(p, kPersonOwnIdAt);
    r.Father = I16At(p, 3);
    r.Mother = I16At(p, 5);
    r.FirstChild = I16At(p, 7);
    r.NextSiblingViaFather = I16At(p, 9);
    r.NextSiblingViaMother = I16At(p, 11);
    r.PlaceRecord = I16At(p, kPersonPlaceRecordAt);
    r.FirstFamily = I16At(p, kPersonFirstFamilyAt);
    r.Reserved17 = I16At(p, 17);
    r.AddressHead = I16At(p, 19);
    r.NotesHead = I16At(p, 21);
    r.EducationHead = I16At(p, 23);
    r.OccupationHead = I16At(p, 25);
    r.MilitaryHead = I16At(p, 27);
    r.MedicalHead = I16At(p, 29);
    r.EventsHead = I16At(p, 31);
    r.QualifierBits = U8At(p, 33);
    r.StatusBits = U8At(p, kPersonStatusAt);
    TextAt<2>(p, 35, r.Reserved35);
    r.Sex = static_cast<char>(p[kPersonSexAt]);
    r.BirthYear = I16At(p, kPersonBirthYearAt);
    r.BirthMonthDay = I16At(p, 40);
    r.BirthTime = I16At(p, 42);
    r.DeathYear = I16At(p, 44);
    r.DeathMonthDay = I16At(p, 46);
    r.DeathTime = I16At(p, 48);
    TextAt<kSurnameWidth>(p, kPersonSurnameAt, r.Surname);
    TextAt<kGivenNamesWidth>(p, 70, r.GivenNames);
}

PersonRecord DecodePersonRecord(std::string_view bytes) {
    PersonRecord r;
    DecodePersonRecordInto(bytes, r);
    return r;
}

}  // namespace jqv
