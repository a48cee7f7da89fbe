#include "relations/RelationshipWorkRecords.h"

#include "platform/Bytes.h"

namespace jqv {

namespace {

constexpr std::uint8_t kTwoBits = 0x03;
constexpr std::uint8_t kAdoptionsBit = 0x40;

}  // namespace

RelWorkOptions DecodeRelWorkOptions(std::uint8_t options) {
    return RelWorkOptions{
        .Order = static_cast<std::int16_t>(options & kTwoBits),
        .AncestorLine = static_cast<std::int16_t>((options >> 2) & kTwoBits),
        .DescendantLine = static_cast<std::int16_t>((options >> 4) & kTwoBits),
        .Adoptions = (options & kAdoptionsBit) != 0,
    };
}

std::uint8_t EncodeRelWorkOptions(const RelWorkOptions& options) {
    return static_cast<std::uint8_t>(
        (options.Order & kTwoBits) | (options.AncestorLine & kTwoBits) << 2 |
        (options.DescendantLine & kTwoBits) << 4 | (options.Adoptions ? kAdoptionsBit : 0));
}

std::string EncodeRelWorkHeader(const RelWorkHeader& h) {
    ByteWriter w;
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

std::string EncodeRelAncestorRecord(const RelAncestorRecord& a) {
    ByteWriter w;
    w.I32(a.Index);
    w.F64(a.Lineage);
    w.I16(a.PersonId);
    w.I16(a.Flags);
    w.I32(a.DescendantBlock);
    w.I32(a.FirstParent);
    w.I32(a.Child);
    w.I32(a.PreviousOccurrence);
    w.I32(a.NextOccurrence);
    return w.Take();
}

RelAncestorRecord DecodeRelAncestorRecord(std::string_view bytes) {
    ByteReader r(bytes);
    RelAncestorRecord a;
    a.Index = r.I32();
    a.Lineage = r.F64();
    a.PersonId = r.I16();
    a.Flags = r.I16();
    a.DescendantBlock = r.I32();
    a.FirstParent = r.I32();
    a.Child = r.I32();
    a.PreviousOccurrence = r.I32();
    a.NextOccurrence = r.I32();
    return a;
}

std::string EncodeRelGenLevelRecord(const RelGenLevelRecord& l) {
    ByteWriter w;
    w.I32(l.First);
    w.I16(l.Generation);
    w.I16(l.Depth);
    w.I32(l.Previous);
    w.I32(l.Next);
    w.I16(l.Families);
    w.I16(l.Records);
    return w.Take();
}

RelGenLevelRecord DecodeRelGenLevelRecord(std::string_view bytes) {
    ByteReader r(bytes);
    RelGenLevelRecord l;
    l.First = r.I32();
    l.Generation = r.I16();
    l.Depth = r.I16();
    l.Previous = r.I32();
    l.Next = r.I32();
    l.Families = r.I16();
    l.Records = r.I16();
    return l;
}

std::string EncodeRelDescendantRecord(const RelDescendantRecord& d) {
    ByteWriter w;
    w.I32(d.Level);
    w.I32(d.Parent);
    w.I32(d.SameDepthNext);
    w.I16(d.PersonId);
    w.I16(d.Flags);
    w.I32(d.NextOccurrence);
    w.I32(d.FirstChild);
    w.U8(d.Ordinal);
    w.U8(d.ChildCount);
    return w.Take();
}

RelDescendantRecord DecodeRelDescendantRecord(std::string_view bytes) {
    ByteReader r(bytes);
    RelDescendantRecord d;
    d.Level = r.I32();
    d.Parent = r.I32();
    d.SameDepthNext = r.I32();
    d.PersonId = r.I16();
    d.Flags = r.I16();
    d.NextOccurrence = r.I32();
    d.FirstChild = r.I32();
    d.Ordinal = r.U8();
    d.ChildCount = r.U8();
    return d;
}

}  // namespace jqv
