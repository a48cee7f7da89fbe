#include "store/PersonRecord.h"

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

// Assigns the next n bytes to text in place, so a record read again and again keeps its buffers.
void TakeText(ByteReader& in, std::string_view bytes, std::size_t n, std::string& text) {
    const std::size_t at = in.Offset();
    in.Skip(n);
    text.assign(bytes.substr(at, n));
}

}  // namespace

void DecodePersonRecordInto(std::string_view bytes, PersonRecord& r) {
    bytes = bytes.substr(0, kPersonRecordSize);
    if (bytes.size() < kPersonRecordSize) throw RunTimeError(err::kInputPastEndOfFile);
    ByteReader in(bytes);
    r.RecordType = in.U8();
    r.OwnId = in.I16();
    r.Father = in.I16();
    r.Mother = in.I16();
    r.FirstChild = in.I16();
    r.NextSiblingViaFather = in.I16();
    r.NextSiblingViaMother = in.I16();
    r.PlaceRecord = in.I16();
    r.FirstFamily = in.I16();
    r.Reserved17 = in.I16();
    r.AddressHead = in.I16();
    r.NotesHead = in.I16();
    r.EducationHead = in.I16();
    r.OccupationHead = in.I16();
    r.MilitaryHead = in.I16();
    r.MedicalHead = in.I16();
    r.EventsHead = in.I16();
    r.QualifierBits = in.U8();
    r.StatusBits = in.U8();
    TakeText(in, bytes, 2, r.Reserved35);
    r.Sex = static_cast<char>(in.U8());
    r.BirthYear = in.I16();
    r.BirthMonthDay = in.I16();
    r.BirthTime = in.I16();
    r.DeathYear = in.I16();
    r.DeathMonthDay = in.I16();
    r.DeathTime = in.I16();
    TakeText(in, bytes, kSurnameWidth, r.Surname);
    TakeText(in, bytes, kGivenNamesWidth, r.GivenNames);
}

PersonRecord DecodePersonRecord(std::string_view bytes) {
    PersonRecord r;
    DecodePersonRecordInto(bytes, r);
    return r;
}

}  // namespace jqv
