/*
 * Turns the work file's header and its three kinds of record into bytes and back. Each record has
 * a Store function that writes it at fixed offsets; its Encode function wraps that to return a
 * string, and its Decode function checks the length before calling the matching Load function.
 * Store and Load must agree offset by offset, and the relfield constants with both.
 */
#include "relations/RelationshipWorkRecords.h"

#include "platform/Bytes.h"
#include "platform/RunTimeError.h"

namespace jqv {

namespace {

constexpr std::uint8_t kTwoBits = 0x03;
constexpr std::uint8_t kAdoptionsBit = 0x40;

// The first size bytes of a record; input past end of file when there are fewer.
const char* RecordBytes(std::string_view bytes, std::size_t size) {
    // Extra bytes are ignored, so a longer view will do as long as the record comes first.
    if (bytes.size() < size) throw RunTimeError(err::kInputPastEndOfFile);
    return bytes.data();
}

// The record's bytes in a text of their own.
template <typename Record, std::size_t Size>
std::string Encoded(const Record& record, void (*store)(const Record&, std::span<char, Size>)) {
    // Size is deduced from the store function's span, so the text has exactly the record's length.
    // It is filled first because the store functions write by offset and do not append.
    std::string out(Size, '\0');
    store(record, std::span<char, Size>(out.data(), Size));
    return out;
}

}  // namespace

// For 82 (64 + 16 + 2) this gives Order 2, AncestorLine 0, DescendantLine 1 and Adoptions true.
// Bit 7 is ignored, so encoding the result again drops it.
RelWorkOptions DecodeRelWorkOptions(std::uint8_t options) {
    return RelWorkOptions{
        .Order = static_cast<std::int16_t>(options & kTwoBits),
        .AncestorLine = static_cast<std::int16_t>((options >> 2) & kTwoBits),
        .DescendantLine = static_cast<std::int16_t>((options >> 4) & kTwoBits),
        .Adoptions = (options & kAdoptionsBit) != 0,
    };
}

// Each field is cut to two bits so that it cannot spill into its neighbour: an Order of 5 is
// stored as 1.
std::uint8_t EncodeRelWorkOptions(const RelWorkOptions& options) {
    return static_cast<std::uint8_t>(
        (options.Order & kTwoBits) | (options.AncestorLine & kTwoBits) << 2 |
        (options.DescendantLine & kTwoBits) << 4 | (options.Adoptions ? kAdoptionsBit : 0));
}

// The order of the writes is the layout, 4 + 14 + 4 + 12 = 34 bytes, and DecodeRelWorkHeader must
// read in the same order.
std::string EncodeRelWorkHeader(const RelWorkHeader& h) {
    ByteWriter w(kRelWorkHeaderSize);
    w.U8(static_cast<std::uint8_t>(h.Tag));
    w.U8(h.FileKind);
    w.U8(h.Status);
    w.U8(h.Options);
    w.I16(h.Stamp.Year);
    w.I16(h.Stamp.MonthDay);
    w.I16(h.Stamp.Time);
    w.I16(h.CreatedYear);
    w.I16(h.CreatedMonthDay);
    w.I16(h.AncestorMaxGL);
    w.I16(h.DescendantMaxGL);
    w.U8(h.HighestGeneration);
    w.U8(h.HighestDepth);
    w.U8(h.Reserved);
    w.U8(h.HighestRelativeGeneration);
    w.I32(h.AncestorCount);
    w.I32(h.PersonCount);
    w.I32(h.RecordCount);
    return w.Take();
}

// Tag, FileKind and Status are taken as they come and not checked here.
RelWorkHeader DecodeRelWorkHeader(std::string_view bytes) {
    ByteReader r(bytes);
    RelWorkHeader h;
    h.Tag = static_cast<char>(r.U8());
    h.FileKind = r.U8();
    h.Status = r.U8();
    h.Options = r.U8();
    h.Stamp.Year = r.I16();
    h.Stamp.MonthDay = r.I16();
    h.Stamp.Time = r.I16();
    h.CreatedYear = r.I16();
    h.CreatedMonthDay = r.I16();
    h.AncestorMaxGL = r.I16();
    h.DescendantMaxGL = r.I16();
    h.HighestGeneration = r.U8();
    h.HighestDepth = r.U8();
    h.Reserved = r.U8();
    h.HighestRelativeGeneration = r.U8();
    h.AncestorCount = r.I32();
    h.PersonCount = r.I32();
    h.RecordCount = r.I32();
    return h;
}

// Written field by field because the file has no padding: Lineage starts at 4, where a compiler
// would commonly align a double to 8.
void StoreRelAncestorRecord(const RelAncestorRecord& a,
                            std::span<char, kRelAncestorRecordSize> room) {
    char* p = room.data();
    StoreI32(p, a.Index);
    StoreF64(p + 4, a.Lineage);
    StoreI16(p + 12, a.PersonId);
    StoreI16(p + 14, a.Flags);
    StoreI32(p + 16, a.DescendantBlock);
    StoreI32(p + 20, a.FirstParent);
    StoreI32(p + 24, a.Child);
    StoreI32(p + 28, a.PreviousOccurrence);
    StoreI32(p + 32, a.NextOccurrence);
}

std::string EncodeRelAncestorRecord(const RelAncestorRecord& a) {
    return Encoded(a, StoreRelAncestorRecord);
}

RelAncestorRecord DecodeRelAncestorRecord(std::string_view bytes) {
    return LoadRelAncestorRecord(RecordBytes(bytes, kRelAncestorRecordSize));
}

// The reader adds this record's size to a level's position to find the depth's first record.
void StoreRelGenLevelRecord(const RelGenLevelRecord& l,
                            std::span<char, kRelGenLevelRecordSize> room) {
    char* p = room.data();
    StoreI32(p, l.First);
    StoreI16(p + 4, l.Generation);
    StoreI16(p + 6, l.Depth);
    StoreI32(p + 8, l.Previous);
    StoreI32(p + 12, l.Next);
    StoreI16(p + 16, l.Families);
    StoreI16(p + 18, l.Records);
}

std::string EncodeRelGenLevelRecord(const RelGenLevelRecord& l) {
    return Encoded(l, StoreRelGenLevelRecord);
}

RelGenLevelRecord DecodeRelGenLevelRecord(std::string_view bytes) {
    return LoadRelGenLevelRecord(RecordBytes(bytes, kRelGenLevelRecordSize));
}

void StoreRelDescendantRecord(const RelDescendantRecord& d,
                              std::span<char, kRelDescendantRecordSize> room) {
    char* p = room.data();
    StoreI32(p, d.Level);
    StoreI32(p + 4, d.Parent);
    StoreI32(p + 8, d.SameDepthNext);
    StoreI16(p + 12, d.PersonId);
    StoreI16(p + 14, d.Flags);
    StoreI32(p + 16, d.NextOccurrence);
    StoreI32(p + 20, d.FirstChild);
    // A count such as 200 survives the cast to char, because loading casts it back to an unsigned
    // byte.
    p[24] = static_cast<char>(d.Ordinal);
    p[25] = static_cast<char>(d.ChildCount);
}

std::string EncodeRelDescendantRecord(const RelDescendantRecord& d) {
    return Encoded(d, StoreRelDescendantRecord);
}

RelDescendantRecord DecodeRelDescendantRecord(std::string_view bytes) {
    return LoadRelDescendantRecord(RecordBytes(bytes, kRelDescendantRecordSize));
}

}  // namespace jqv
