/*
 * Converts a person record between its struct and its stored bytes. Encoding appends the fields
 * one after another, so each offset follows from the widths written before it, while decoding
 * reads every field at a fixed offset. The two directions therefore have to agree: a field added,
 * moved or resized in one must change in the other and in the header's offsets. Decoding into an
 * existing record does the work, and the by-value form wraps it.
 */
#include "store/PersonRecord.h"

#include <cstring>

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
    // The type byte and sixteen 2-byte numbers come first, so this byte lands at 1 + 16 * 2 = 33.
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
    // The six date and time numbers end at 38 + 12 = 50, where the surname starts; 50 + 20 + 30
    // gives the full 100 bytes.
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

std::int16_t I16At(const char* p, std::size_t at) {
    return LoadI16(p + at);
}

template <std::size_t N>
void TextAt(const char* p, std::size_t at, std::string& text) {
    // The copy below writes N bytes whatever the text held, so a text of another length must be
    // resized first.
    if (text.size() != N) text.resize(N);
    std::memcpy(text.data(), p + at, N);
}

}  // namespace

void DecodePersonRecordInto(std::string_view bytes, PersonRecord& r) {
    // This is the sole length check for all the reads below, and it comes before the first
    // assignment so that short input leaves r unchanged.
    if (bytes.size() < kPersonRecordSize) throw RunTimeError(err::kInputPastEndOfFile);
    const char* p = bytes.data();
    r.RecordType = U8At(p, 0);
    r.OwnId = I16At(p, kPersonOwnIdAt);
    r.Father = I16At(p, 3);
    r.Mother = I16At(p, 5);
    r.FirstChild = I16At(p, kPersonFirstChildAt);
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
