/*
 * Turns address prefixes and bodies into fixed-width bytes and back. The bytes carry no tags or
 * lengths, so the order and widths of the calls are the stored layout, and each encoder and its
 * decoder have to change together, along with the size constants.
 */
#include "store/AddressRecords.h"

#include "platform/Bytes.h"

namespace jqv {

std::string EncodeAddressPrefix(const AddressRecordPrefix& p) {
    ByteWriter out;
    out.U8(p.RecordType);
    out.I16(p.OwnNumber);
    out.U8(p.OwnerKind);
    out.I16(p.OwnerId);
    out.I16(p.Next);
    out.I16(p.NotesHead);
    out.I16(p.FromYear);
    out.I16(p.FromMonthDay);
    out.I16(p.ToYear);
    out.I16(p.ToMonthDay);
    return out.Take();
}

AddressRecordPrefix DecodeAddressPrefix(std::string_view bytes) {
    // The cut keeps the reader inside the prefix, so a whole record may be passed in.
    ByteReader in(bytes.substr(0, kAddressPrefixSize));
    AddressRecordPrefix p;
    p.RecordType = in.U8();
    p.OwnNumber = in.I16();
    p.OwnerKind = in.U8();
    p.OwnerId = in.I16();
    p.Next = in.I16();
    p.NotesHead = in.I16();
    p.FromYear = in.I16();
    p.FromMonthDay = in.I16();
    p.ToYear = in.I16();
    p.ToMonthDay = in.I16();
    return p;
}

// Three numbers of 2 bytes and texts of 30, 30, 15, 4 and 5 make the 90 bytes.
std::string EncodeShortAddressBody(const ShortAddressBody& b) {
    ByteWriter out;
    out.I16(b.PhoneAreaCode);
    out.I16(b.PhoneExchange);
    out.I16(b.PhoneLine);
    out.Text(b.AddressLine1, 30);
    out.Text(b.AddressLine2, 30);
    out.Text(b.City, 15);
    out.Text(b.State, 4);
    out.Text(b.Zip, 5);
    return out.Take();
}

// Expects bytes that start at the body: offset 18 in the struct's comments is byte 0 here.
ShortAddressBody DecodeShortAddressBody(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kShortAddressBodySize));
    ShortAddressBody b;
    b.PhoneAreaCode = in.I16();
    b.PhoneExchange = in.I16();
    b.PhoneLine = in.I16();
    b.AddressLine1 = in.Text(30);
    b.AddressLine2 = in.Text(30);
    b.City = in.Text(15);
    b.State = in.Text(4);
    b.Zip = in.Text(5);
    return b;
}

// The telephone is text here, not three numbers as in the short body; the widths 14, 30, 30, 20,
// 12, 12 and 16 add up to 134.
std::string EncodeLongAddressBody(const LongAddressBody& b) {
    ByteWriter out;
    out.Text(b.Telephone, 14);
    out.Text(b.AddressLine1, 30);
    out.Text(b.AddressLine2, 30);
    out.Text(b.City, 20);
    out.Text(b.State, 12);
    out.Text(b.PostalCode, 12);
    out.Text(b.Country, 16);
    return out.Take();
}

LongAddressBody DecodeLongAddressBody(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kLongAddressBodySize));
    LongAddressBody b;
    b.Telephone = in.Text(14);
    b.AddressLine1 = in.Text(30);
    b.AddressLine2 = in.Text(30);
    b.City = in.Text(20);
    b.State = in.Text(12);
    b.PostalCode = in.Text(12);
    b.Country = in.Text(16);
    return b;
}

}  // namespace jqv
