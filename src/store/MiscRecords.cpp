#include "store/MiscRecords.h"

#include "platform/Bytes.h"

namespace jqv {

std::uint8_t MiscRecordKind(std::uint8_t typeByte) {
    switch (typeByte) {
        case kFamilyType:
        case kPlacePairType:
        case kNoteLineType:
        case kEventType:
        case kEducationType:
        case kOccupationType:
        case kMilitaryType:
        case kMedicalType:
        case kSecondEventType:
        case kLongPlaceType:
        case kFreeRecordType:
            return typeByte;
        case '3':
            return kFamilyType;
        case '4':
            return kPlacePairType;
        case 'F':
            return kNoteLineType;
        case '7':
            return kEducationType;
        case '8':
            return kOccupationType;
        case '9':
            return kMilitaryType;
        case 'A':
            return kMedicalType;
        default:
            return 0;
    }
}

std::string EncodeMiscPrefix(const MiscRecordPrefix& p) {
    ByteWriter out;
    out.U8(p.RecordType);
    out.I16(p.OwnNumber);
    return out.Take();
}

MiscRecordPrefix DecodeMiscPrefix(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kMiscPrefixSize));
    MiscRecordPrefix p;
    p.RecordType = in.U8();
    p.OwnNumber = in.I16();
    return p;
}

std::string EncodeFamilyRecord(const FamilyRecord& b) {
    ByteWriter out;
    out.U8(b.OwnerKind);
    out.I16(b.FirstSpouse);
    out.I16(b.FirstSpouseNextFamily);
    out.I16(b.AddressHead);
    out.I16(b.NotesHead);
    out.I16(b.MarriageYear);
    out.I16(b.MarriageMonthDay);
    out.I16(b.EndYear);
    out.I16(b.EndMonthDay);
    out.I16(b.PlaceRecord);
    out.I16(b.SecondSpouse);
    out.I16(b.SecondSpouseNextFamily);
    out.Text(b.Status, 12);
    out.Text(b.EndStatus, 12);
    return out.Take();
}

void DecodeFamilyRecordInto(std::string_view bytes, FamilyRecord& b) {
    ByteReader in(bytes.substr(0, kMiscBodySize));
    b.OwnerKind = in.U8();
    b.FirstSpouse = in.I16();
    b.FirstSpouseNextFamily = in.I16();
    b.AddressHead = in.I16();
    b.NotesHead = in.I16();
    b.MarriageYear = in.I16();
    b.MarriageMonthDay = in.I16();
    b.EndYear = in.I16();
    b.EndMonthDay = in.I16();
    b.PlaceRecord = in.I16();
    b.SecondSpouse = in.I16();
    b.SecondSpouseNextFamily = in.I16();
    in.TextInto(b.Status, 12);
    in.TextInto(b.EndStatus, 12);
}

FamilyRecord DecodeFamilyRecord(std::string_view bytes) {
    FamilyRecord b;
    DecodeFamilyRecordInto(bytes, b);
    return b;
}

std::string EncodePlacePairRecord(const PlacePairRecord& b) {
    ByteWriter out;
    out.U8(b.OwnerKind);
    out.I16(b.OwnerId);
    out.Text(b.FirstPlace, kShortPlaceWidth);
    out.Text(b.SecondPlace, kShortPlaceWidth);
    return out.Take();
}

void DecodePlacePairRecordInto(std::string_view bytes, PlacePairRecord& b) {
    ByteReader in(bytes.substr(0, kMiscBodySize));
    b.OwnerKind = in.U8();
    b.OwnerId = in.I16();
    in.TextInto(b.FirstPlace, kShortPlaceWidth);
    in.TextInto(b.SecondPlace, kShortPlaceWidth);
}

PlacePairRecord DecodePlacePairRecord(std::string_view bytes) {
    PlacePairRecord b;
    DecodePlacePairRecordInto(bytes, b);
    return b;
}

std::string EncodeNoteLineRecord(const NoteLineRecord& b) {
    ByteWriter out;
    out.U8(b.OwnerKind);
    out.I16(b.OwnerId);
    out.I16(b.Next);
    out.I16(b.Previous);
    out.I16(b.Sequence);
    out.Text(b.Text, kNoteTextWidth);
    return out.Take();
}

void DecodeNoteLineRecordInto(std::string_view bytes, NoteLineRecord& b) {
    ByteReader in(bytes.substr(0, kMiscBodySize));
    b.OwnerKind = in.U8();
    b.OwnerId = in.I16();
    b.Next = in.I16();
    b.Previous = in.I16();
    b.Sequence = in.I16();
    in.TextInto(b.Text, kNoteTextWidth);
}

NoteLineRecord DecodeNoteLineRecord(std::string_view bytes) {
    NoteLineRecord b;
    DecodeNoteLineRecordInto(bytes, b);
    return b;
}

std::string EncodeEventRecord(const EventRecord& b) {
    ByteWriter out;
    out.U8(b.OwnerKind);
    out.I16(b.OwnerId);
    out.I16(b.Next);
    out.I16(b.EditedFlag);
    out.I16(b.CommentsHead);
    out.I16(b.LongPlaceRecord);
    out.U8(b.Importance);
    out.I16(b.Year);
    out.I16(b.MonthDay);
    out.U8(static_cast<std::uint8_t>(b.Status));
    out.Text(b.EventCode, 8);
    out.Text(b.Place, kShortPlaceWidth);
    return out.Take();
}

void DecodeEventRecordInto(std::string_view bytes, EventRecord& b) {
    ByteReader in(bytes.substr(0, kMiscBodySize));
    b.OwnerKind = in.U8();
    b.OwnerId = in.I16();
    b.Next = in.I16();
    b.EditedFlag = in.I16();
    b.CommentsHead = in.I16();
    b.LongPlaceRecord = in.I16();
    b.Importance = in.U8();
    b.Year = in.I16();
    b.MonthDay = in.I16();
    b.Status = static_cast<char>(in.U8());
    in.TextInto(b.EventCode, 8);
    in.TextInto(b.Place, kShortPlaceWidth);
}

EventRecord DecodeEventRecord(std::string_view bytes) {
    EventRecord b;
    DecodeEventRecordInto(bytes, b);
    return b;
}

std::string EncodeLongPlaceRecord(const LongPlaceRecord& b) {
    ByteWriter out;
    out.U8(b.OwnerKind);
    out.I16(b.OwnerId);
    out.I16(b.Next);
    out.U8(b.PlaceCode);
    out.Text(b.PlaceText, kLongPlaceWidth);
    return out.Take();
}

void DecodeLongPlaceRecordInto(std::string_view bytes, LongPlaceRecord& b) {
    ByteReader in(bytes.substr(0, kMiscBodySize));
    b.OwnerKind = in.U8();
    b.OwnerId = in.I16();
    b.Next = in.I16();
    b.PlaceCode = in.U8();
    in.TextInto(b.PlaceText, kLongPlaceWidth);
}

LongPlaceRecord DecodeLongPlaceRecord(std::string_view bytes) {
    LongPlaceRecord b;
    DecodeLongPlaceRecordInto(bytes, b);
    return b;
}

std::string EncodeMiscItemHeader(const MiscItemHeader& h) {
    ByteWriter out;
    out.U8(h.OwnerKind);
    out.I16(h.OwnerId);
    out.I16(h.Next);
    out.I16(h.AddressHead);
    out.I16(h.NotesHead);
    out.I16(h.Date1Year);
    out.I16(h.Date1MonthDay);
    out.I16(h.Date2Year);
    out.I16(h.Date2MonthDay);
    return out.Take();
}

MiscItemHeader DecodeMiscItemHeader(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kMiscItemHeaderSize));
    MiscItemHeader h;
    h.OwnerKind = in.U8();
    h.OwnerId = in.I16();
    h.Next = in.I16();
    h.AddressHead = in.I16();
    h.NotesHead = in.I16();
    h.Date1Year = in.I16();
    h.Date1MonthDay = in.I16();
    h.Date2Year = in.I16();
    h.Date2MonthDay = in.I16();
    return h;
}

std::string EncodeEducationData(const EducationData& d) {
    ByteWriter out;
    out.Text(d.Level, 8);
    out.Text(d.Major1, 9);
    out.Text(d.Major2, 9);
    out.Text(d.Degree, 4);
    return out.Take();
}

EducationData DecodeEducationData(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kMiscItemDataSize));
    EducationData d;
    d.Level = in.Text(8);
    d.Major1 = in.Text(9);
    d.Major2 = in.Text(9);
    d.Degree = in.Text(4);
    return d;
}

std::string EncodeOccupationData(const OccupationData& d) {
    ByteWriter out;
    out.Text(d.Title, 30);
    return out.Take();
}

OccupationData DecodeOccupationData(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kMiscItemDataSize));
    OccupationData d;
    d.Title = in.Text(30);
    return d;
}

std::string EncodeMilitaryData(const MilitaryData& d) {
    ByteWriter out;
    out.Text(d.Service, 22);
    out.Text(d.Status, 8);
    return out.Take();
}

MilitaryData DecodeMilitaryData(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kMiscItemDataSize));
    MilitaryData d;
    d.Service = in.Text(22);
    d.Status = in.Text(8);
    return d;
}

std::string EncodeMedicalData(const MedicalData& d) {
    ByteWriter out;
    out.Text(d.Diagnosis, 22);
    out.Text(d.Status, 8);
    return out.Take();
}

MedicalData DecodeMedicalData(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kMiscItemDataSize));
    MedicalData d;
    d.Diagnosis = in.Text(22);
    d.Status = in.Text(8);
    return d;
}

}  // namespace jqv
