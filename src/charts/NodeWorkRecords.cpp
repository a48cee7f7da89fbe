/*
 * Turns the header, generation-level and node records of the node work file into fixed-size bytes
 * and back, and computes where each record starts. Encoders and decoders carry no field names or
 * lengths, so each pair must handle the same fields in the same order and widths. The header's max
 * GL and ancestor bit decide where nodes lie, so changing either after nodes are written makes
 * later reads look in the wrong place.
 */
#include "charts/NodeWorkRecords.h"

#include <bit>

#include "platform/Bytes.h"

namespace jqv {

// The widths add up to 7 single bytes and 15 two-byte fields, 37 in all, which must stay equal to
// kNodeFileHeaderSize because the level records start right behind.
std::string EncodeNodeFileHeader(const NodeFileHeader& h) {
    ByteWriter w;
    w.U8(static_cast<std::uint8_t>(h.Tag));
    w.U8(h.Kind);
    w.U8(h.Status);
    w.U8(h.Flags);
    w.U8(h.Lines);
    w.I16(h.Reserved5);
    w.I16(h.Reserved7);
    w.I16(h.WrittenYear);
    w.I16(h.WrittenMonthDay);
    w.I16(h.Stamp.Year);
    w.I16(h.Stamp.MonthDay);
    w.I16(h.Stamp.Time);
    w.I16(h.Id1);
    w.I16(h.Id2);
    w.I16(h.Reserved23);
    w.I16(h.MaxGL);
    w.I16(h.HiGL);
    w.I16(h.BaseId);
    w.I16(h.NodeCount);
    w.I16(h.HiHalfColumn);
    w.U8(h.Path1Length);
    w.U8(h.Path2Length);
    return w.Take();
}

NodeFileHeader DecodeNodeFileHeader(std::string_view bytes) {
    ByteReader r(bytes);
    NodeFileHeader h;
    h.Tag = static_cast<char>(r.U8());
    h.Kind = r.U8();
    h.Status = r.U8();
    h.Flags = r.U8();
    h.Lines = r.U8();
    h.Reserved5 = r.I16();
    h.Reserved7 = r.I16();
    h.WrittenYear = r.I16();
    h.WrittenMonthDay = r.I16();
    h.Stamp.Year = r.I16();
    h.Stamp.MonthDay = r.I16();
    h.Stamp.Time = r.I16();
    h.Id1 = r.I16();
    h.Id2 = r.I16();
    h.Reserved23 = r.I16();
    h.MaxGL = r.I16();
    h.HiGL = r.I16();
    h.BaseId = r.I16();
    h.NodeCount = r.I16();
    h.HiHalfColumn = r.I16();
    h.Path1Length = r.U8();
    h.Path2Length = r.U8();
    return h;
}

std::string EncodeNodeGenLevelRecord(const NodeGenLevelRecord& l) {
    ByteWriter w;
    w.I16(l.GL);
    w.I16(l.FirstNode);
    w.I16(l.LastNode);
    w.I16(l.LowestHalfColumn);
    w.I16(l.HighestHalfColumn);
    w.I16(l.Reserved);
    return w.Take();
}

NodeGenLevelRecord DecodeNodeGenLevelRecord(std::string_view bytes) {
    ByteReader r(bytes);
    NodeGenLevelRecord l;
    l.GL = r.I16();
    l.FirstNode = r.I16();
    l.LastNode = r.I16();
    l.LowestHalfColumn = r.I16();
    l.HighestHalfColumn = r.I16();
    l.Reserved = r.I16();
    return l;
}

char* EncodeNodeRecordAt(const NodeRecord& n, bool withAhnentafel, char* p) {
    for (const std::int16_t field :
         {n.ParentNode, n.Flags, n.Person, n.HalfColumn, n.FirstChild, n.ChildCount}) {
        StoreI16(p, field);
        p += 2;
    }
    // The double goes out as its raw bits, lowest byte first: 1.0 becomes six zero bytes, then F0
    // and 3F.
    if (withAhnentafel) {
        auto u = std::bit_cast<std::uint64_t>(n.Ahnentafel);
        for (int i = 0; i < 8; ++i, u >>= 8)
            *p++ = static_cast<char>(u & 0xff);
    }
    return p;
}

// The view points into room, so room must outlive it.
std::string_view EncodeNodeRecordInto(const NodeRecord& n, bool withAhnentafel,
                                      NodeRecordBytes& room) {
    const char* const end = EncodeNodeRecordAt(n, withAhnentafel, room.data());
    return {room.data(), static_cast<std::size_t>(end - room.data())};
}

std::string EncodeNodeRecord(const NodeRecord& n, bool withAhnentafel) {
    NodeRecordBytes room{};
    return std::string(EncodeNodeRecordInto(n, withAhnentafel, room));
}

NodeRecord DecodeNodeRecord(std::string_view bytes, bool withAhnentafel) {
    ByteReader r(bytes);
    NodeRecord n;
    n.ParentNode = r.I16();
    n.Flags = r.I16();
    n.Person = r.I16();
    n.HalfColumn = r.I16();
    n.FirstChild = r.I16();
    n.ChildCount = r.I16();
    // A 12-byte record ends here, so the number keeps its default 0.
    if (withAhnentafel) n.Ahnentafel = r.F64();
    return n;
}

// Level 0 starts at 38, just behind the header, and level 2 at 38 + 24 = 62.
std::int64_t NodeGenLevelPosition(std::int16_t level) {
    return static_cast<std::int64_t>(kNodeFileHeaderSize) + 1 +
           static_cast<std::int64_t>(kNodeGenLevelRecordSize) * level;
}

std::size_t NodeRecordLength(const NodeFileHeader& header) {
    return header.AncestorFile() ? kAncestorNodeRecordSize : kNodeRecordSize;
}

// Nodes start behind the record of level max GL. With max GL 3 that record is at 74, node 1 at 86,
// and node 3 at 110, or 126 in an ancestor file. The number is not checked here: 0 would land on
// the last level record.
std::int64_t NodeRecordPosition(const NodeFileHeader& header, std::int32_t number) {
    return NodeGenLevelPosition(header.MaxGL) + static_cast<std::int64_t>(kNodeGenLevelRecordSize) +
           static_cast<std::int64_t>(number - 1) *
               static_cast<std::int64_t>(NodeRecordLength(header));
}

}  // namespace jqv
