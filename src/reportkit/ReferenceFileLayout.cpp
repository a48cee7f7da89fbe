/*
 * Turns the reference file's fixed-size records into structs and back, one field at a time in file
 * order. Each decoder and its encoder must name the same fields in the same order and widths,
 * because nothing in the bytes labels a field. Values pass through as they are; ReadReportAt and
 * ReadEntryAt judge the offsets and flags afterwards.
 */
#include "reportkit/ReferenceFileLayout.h"

#include "platform/Bytes.h"

namespace jqv {

// Four single bytes, seven 16-bit and two 32-bit fields: 4 + 14 + 8 = 26,
// kReferenceFileHeaderSize. A field added or widened here would move the first report away from
// offset 26.
ReferenceFileHeader DecodeReferenceFileHeader(std::string_view bytes) {
    ByteReader in(bytes);
    ReferenceFileHeader h;
    h.Tag = static_cast<char>(in.U8());
    h.Kind = in.U8();
    h.Status = in.U8();
    h.ReportCount = in.U8();
    h.Stamp.Year = in.I16();
    h.Stamp.MonthDay = in.I16();
    h.Stamp.Time = in.I16();
    h.CreatedYear = in.I16();
    h.CreatedMonthDay = in.I16();
    h.PersonCount = in.I16();
    h.ReferenceCount = in.I32();
    h.HighestPage = in.I16();
    h.EndOfData = in.I32();
    return h;
}

std::string EncodeReferenceFileHeader(const ReferenceFileHeader& h) {
    ByteWriter out;
    out.U8(static_cast<std::uint8_t>(h.Tag));
    out.U8(h.Kind);
    out.U8(h.Status);
    out.U8(h.ReportCount);
    out.I16(h.Stamp.Year);
    out.I16(h.Stamp.MonthDay);
    out.I16(h.Stamp.Time);
    out.I16(h.CreatedYear);
    out.I16(h.CreatedMonthDay);
    out.I16(h.PersonCount);
    out.I32(h.ReferenceCount);
    out.I16(h.HighestPage);
    out.I32(h.EndOfData);
    return out.Take();
}

// Two single bytes, 76 of text, seven 16-bit and two 32-bit fields make 2 + 76 + 14 + 8 = 100.
// Flags keeps its title bit, which ReadReportAt tests later.
ReferenceReportHeader DecodeReferenceReportHeader(std::string_view bytes) {
    ByteReader in(bytes);
    ReferenceReportHeader h;
    h.Flags = in.U8();
    h.Reserved = in.U8();
    h.Code = in.Text(4);
    h.Title = in.Text(72);
    h.Year = in.I16();
    h.MonthDay = in.I16();
    h.Time = in.I16();
    h.FirstPage = in.I16();
    h.LastPage = in.I16();
    h.NewPersons = in.I16();
    h.Persons = in.I16();
    h.References = in.I32();
    h.End = in.I32();
    return h;
}

std::string EncodeReferenceReportHeader(const ReferenceReportHeader& h) {
    ByteWriter out;
    out.U8(h.Flags);
    out.U8(h.Reserved);
    out.Text(h.Code, 4);
    out.Text(h.Title, 72);
    out.I16(h.Year);
    out.I16(h.MonthDay);
    out.I16(h.Time);
    out.I16(h.FirstPage);
    out.I16(h.LastPage);
    out.I16(h.NewPersons);
    out.I16(h.Persons);
    out.I32(h.References);
    out.I32(h.End);
    return out.Take();
}

ReferenceEntry DecodeReferenceEntry(std::string_view bytes) {
    ByteReader in(bytes);
    ReferenceEntry e;
    e.PersonId = in.I16();
    e.Page = in.I16();
    e.Position = in.F64();
    e.Kind = in.I16();
    e.Code1 = in.U8();
    e.Code2 = in.U8();
    e.Next = in.I32();
    return e;
}

// The widths 2 + 2 + 8 + 2 + 1 + 1 + 4 make 20, with Next in the last four bytes, at offset 16 of
// the entry.
std::string EncodeReferenceEntry(const ReferenceEntry& e) {
    ByteWriter out;
    out.I16(e.PersonId);
    out.I16(e.Page);
    out.F64(e.Position);
    out.I16(e.Kind);
    out.U8(e.Code1);
    out.U8(e.Code2);
    out.I32(e.Next);
    return out.Take();
}

// The flag that announces this text (128 in a report's Flags, 0x400 in an entry's Kind) is not set
// here. Without it the readers would take the length byte for the start of the next entry.
std::string EncodeReferenceText(std::string_view text) {
    ByteWriter out;
    out.CountedText(text);
    return out.Take();
}

}  // namespace jqv
