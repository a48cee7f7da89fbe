/*
 * Turns the records of the misc dataset into fixed-width bytes and back. Each layout has a Put
 * function that writes its fields through FieldOut into a buffer the caller supplies, an Encode
 * function that wraps it to return a string, and a Decode function that takes the fields through
 * FieldIn. Nothing in the bytes names the fields, so Put and Decode must list them in the same
 * order and widths. The body records also have a DecodeInto form that refills an existing record.
 * No decoder checks which kind of record it was given; the caller must choose the right one.
 */
#include "store/MiscRecords.h"

#include <algorithm>
#include <cstring>

#include "platform/Bytes.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

// Fields put one after another into a buffer that the caller has sized for the whole layout.
class FieldOut {
public:
    explicit FieldOut(char* at) : at_(at) {}
    void U8(std::uint8_t v) { *at_++ = static_cast<char>(v); }
    // Moves on by exactly two bytes, as FieldIn::I16 does; a different step in either would shift
    // every later field.
    void I16(std::int16_t v) {
        StoreI16(at_, v);
        at_ += 2;
    }
    // The text cut or filled with blanks to n bytes; a text of the width already is copied as
    // it stands.
    void Text(std::string_view text, std::size_t n) {
        if (text.size() == n) {
            std::memcpy(at_, text.data(), n);
            at_ += n;
            return;
        }
        // Seven characters in a field of 12 are followed by five blanks; 15 characters lose their
        // last three.
        const std::size_t m = std::min(text.size(), n);
        // An empty text may have a null data pointer, which memcpy must not be given even for a
        // length of 0.
        if (m != 0) std::memcpy(at_, text.data(), m);
        std::memset(at_ + m, ' ', n - m);
        at_ += n;
    }

private:
    char* at_;
};

// Fields taken one after another from bytes checked once to hold the whole layout (RunTimeError
// 62 when they are fewer).
class FieldIn {
public:
    FieldIn(std::string_view bytes, std::size_t size) : at_(bytes.data()) {
        // This is the one length check: the readers below advance without looking, so size must
        // cover every field taken. Bytes past the layout are ignored. The reader keeps a pointer
        // and no copy, so the bytes must outlive it.
        if (bytes.size() < size) throw RunTimeError(err::kInputPastEndOfFile);
    }
    // The cast gives 0 to 255 even where char is signed: a stored 200 comes back as 200, not -56.
    std::uint8_t U8() { return static_cast<std::uint8_t>(*at_++); }
    std::int16_t I16() {
        const std::int16_t v = LoadI16(at_);
        at_ += 2;
        return v;
    }
    // n bytes written over to, in the room it has when it is of that length already.
    void TextInto(std::string& to, std::size_t n) {
        // The memory is reused once a record has been decoded before, which saves allocations in
        // repeated reads. The source must not overlap the text being filled, as memcpy needs
        // separate memory. Trailing blanks are kept, so the text has the full field width.
        if (to.size() == n)
            std::memcpy(to.data(), at_, n);
        else
            to.assign(at_, n);
        at_ += n;
    }
    std::string Text(std::size_t n) {
        std::string out(at_, n);
        at_ += n;
        return out;
    }

private:
    const char* at_;
};

// The bytes a Put function writes, as a string of the layout's size.
template <class Fields>
std::string Encoded(const Fields& fields, std::size_t size, void (*put)(const Fields&, char*)) {
    // Bytes that put does not reach stay zero. The size must cover everything put writes, because
    // FieldOut has no bounds check.
    std::string out(size, '\0');
    put(fields, out.data());
    return out;
}

}  // namespace

// Writes 3 bytes: the type at offset 0 and the number at 1. The buffer must have room for them.
void PutMiscPrefix(const MiscRecordPrefix& p, char* at) {
    FieldOut out(at);
    out.U8(p.RecordType);
    out.I16(p.OwnNumber);
}

std::string EncodeMiscPrefix(const MiscRecordPrefix& p) {
    return Encoded(p, kMiscPrefixSize, &PutMiscPrefix);
}

MiscRecordPrefix DecodeMiscPrefix(std::string_view bytes) {
    FieldIn in(bytes, kMiscPrefixSize);
    MiscRecordPrefix p;
    p.RecordType = in.U8();
    p.OwnNumber = in.I16();
    return p;
}

// The fields take 1 + 11 * 2 + 12 + 12 = 47 bytes. SecondSpouse and its link stand at offset 19,
// after the place record and away from the first spouse's pair at offset 1, so the order here must
// not be tidied.
void PutFamilyRecord(const FamilyRecord& b, char* at) {
    FieldOut out(at);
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
}

std::string EncodeFamilyRecord(const FamilyRecord& b) {
    return Encoded(b, kMiscBodySize, &PutFamilyRecord);
}

// Every field of b is overwritten, so nothing of the record it held before remains. Bytes that are
// too few throw before the first assignment and leave b as it was; the other Into decoders behave
// the same way.
void DecodeFamilyRecordInto(std::string_view bytes, FamilyRecord& b) {
    FieldIn in(bytes, kMiscBodySize);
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

// One kind byte, a two-byte owner and two 22-character places make 47 bytes. A missing place is
// written as 22 blanks, so the second one keeps its offset of 25.
void PutPlacePairRecord(const PlacePairRecord& b, char* at) {
    FieldOut out(at);
    out.U8(b.OwnerKind);
    out.I16(b.OwnerId);
    out.Text(b.FirstPlace, kShortPlaceWidth);
    out.Text(b.SecondPlace, kShortPlaceWidth);
}

std::string EncodePlacePairRecord(const PlacePairRecord& b) {
    return Encoded(b, kMiscBodySize, &PutPlacePairRecord);
}

void DecodePlacePairRecordInto(std::string_view bytes, PlacePairRecord& b) {
    FieldIn in(bytes, kMiscBodySize);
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

// The text starts at offset 9, after the kind and four two-byte numbers. Next, Previous and
// Sequence are written as given; keeping them in step with the neighbouring lines is the caller's
// work.
void PutNoteLineRecord(const NoteLineRecord& b, char* at) {
    FieldOut out(at);
    out.U8(b.OwnerKind);
    out.I16(b.OwnerId);
    out.I16(b.Next);
    out.I16(b.Previous);
    out.I16(b.Sequence);
    out.Text(b.Text, kNoteTextWidth);
}

std::string EncodeNoteLineRecord(const NoteLineRecord& b) {
    return Encoded(b, kMiscBodySize, &PutNoteLineRecord);
}

void DecodeNoteLineRecordInto(std::string_view bytes, NoteLineRecord& b) {
    FieldIn in(bytes, kMiscBodySize);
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

// The fields again take 47 bytes, with EventCode at offset 17 and Place at 25. The short place is
// stored even when LongPlaceRecord names a record; choosing between them is left to readers such
// as HeldEventPlace.
void PutEventRecord(const EventRecord& b, char* at) {
    FieldOut out(at);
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
}

std::string EncodeEventRecord(const EventRecord& b) {
    return Encoded(b, kMiscBodySize, &PutEventRecord);
}

void DecodeEventRecordInto(std::string_view bytes, EventRecord& b) {
    FieldIn in(bytes, kMiscBodySize);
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

// PlaceText follows a 6-byte start and its 41 characters end the body at 47 bytes. PlaceCode tells
// which of the owner's places the text is, since each long place has a record of its own.
void PutLongPlaceRecord(const LongPlaceRecord& b, char* at) {
    FieldOut out(at);
    out.U8(b.OwnerKind);
    out.I16(b.OwnerId);
    out.I16(b.Next);
    out.U8(b.PlaceCode);
    out.Text(b.PlaceText, kLongPlaceWidth);
}

std::string EncodeLongPlaceRecord(const LongPlaceRecord& b) {
    return Encoded(b, kMiscBodySize, &PutLongPlaceRecord);
}

void DecodeLongPlaceRecordInto(std::string_view bytes, LongPlaceRecord& b) {
    FieldIn in(bytes, kMiscBodySize);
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

// These 17 bytes are the front part of an item; the 30 bytes of one of the data layouts below
// bring it to 47, the length of the other bodies.
void PutMiscItemHeader(const MiscItemHeader& h, char* at) {
    FieldOut out(at);
    out.U8(h.OwnerKind);
    out.I16(h.OwnerId);
    out.I16(h.Next);
    out.I16(h.AddressHead);
    out.I16(h.NotesHead);
    out.I16(h.Date1Year);
    out.I16(h.Date1MonthDay);
    out.I16(h.Date2Year);
    out.I16(h.Date2MonthDay);
}

std::string EncodeMiscItemHeader(const MiscItemHeader& h) {
    return Encoded(h, kMiscItemHeaderSize, &PutMiscItemHeader);
}

MiscItemHeader DecodeMiscItemHeader(std::string_view bytes) {
    FieldIn in(bytes, kMiscItemHeaderSize);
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

// The widths 8 + 9 + 9 + 4 add up to 30. The data holds no tag of its own, so the caller must know
// the kind of item before choosing a decoder.
void PutEducationData(const EducationData& d, char* at) {
    FieldOut out(at);
    out.Text(d.Level, 8);
    out.Text(d.Major1, 9);
    out.Text(d.Major2, 9);
    out.Text(d.Degree, 4);
}

std::string EncodeEducationData(const EducationData& d) {
    return Encoded(d, kMiscItemDataSize, &PutEducationData);
}

EducationData DecodeEducationData(std::string_view bytes) {
    FieldIn in(bytes, kMiscItemDataSize);
    EducationData d;
    d.Level = in.Text(8);
    d.Major1 = in.Text(9);
    d.Major2 = in.Text(9);
    d.Degree = in.Text(4);
    return d;
}

// The title alone fills the 30 bytes; a longer one is cut.
void PutOccupationData(const OccupationData& d, char* at) {
    FieldOut out(at);
    out.Text(d.Title, 30);
}

std::string EncodeOccupationData(const OccupationData& d) {
    return Encoded(d, kMiscItemDataSize, &PutOccupationData);
}

OccupationData DecodeOccupationData(std::string_view bytes) {
    FieldIn in(bytes, kMiscItemDataSize);
    OccupationData d;
    d.Title = in.Text(30);
    return d;
}

void PutMilitaryData(const MilitaryData& d, char* at) {
    FieldOut out(at);
    out.Text(d.Service, 22);
    out.Text(d.Status, 8);
}

std::string EncodeMilitaryData(const MilitaryData& d) {
    return Encoded(d, kMiscItemDataSize, &PutMilitaryData);
}

// Accepts medical data as readily, because both layouts split the 30 bytes into 22 and 8; a mix-up
// raises no error.
MilitaryData DecodeMilitaryData(std::string_view bytes) {
    FieldIn in(bytes, kMiscItemDataSize);
    MilitaryData d;
    d.Service = in.Text(22);
    d.Status = in.Text(8);
    return d;
}

void PutMedicalData(const MedicalData& d, char* at) {
    FieldOut out(at);
    out.Text(d.Diagnosis, 22);
    out.Text(d.Status, 8);
}

std::string EncodeMedicalData(const MedicalData& d) {
    return Encoded(d, kMiscItemDataSize, &PutMedicalData);
}

// As in the other item decoders, the texts are new strings with their trailing blanks, so callers
// must trim them before comparing or printing.
MedicalData DecodeMedicalData(std::string_view bytes) {
    FieldIn in(bytes, kMiscItemDataSize);
    MedicalData d;
    d.Diagnosis = in.Text(22);
    d.Status = in.Text(8);
    return d;
}

}  // namespace jqv
