#pragma once
// The node work file (.WRK) of the box charts: a 37-byte header, one 12-byte generation-level
// record per level 0 to max GL, then the node records, 12 bytes each, or 20 in an ancestor file
// where each node also carries its Ahnentafel number. Positions are 1-based; the nodes of one
// level are numbered consecutively and a node's children are consecutive in the next level.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/DatasetHeaders.h"

namespace jqv {

inline constexpr std::size_t kNodeFileHeaderSize = 37;
inline constexpr std::size_t kNodeGenLevelRecordSize = 12;
inline constexpr std::size_t kNodeRecordSize = 12;
inline constexpr std::size_t kAncestorNodeRecordSize = 20;

inline constexpr char kNodeFileTag = 'W';
inline constexpr std::uint8_t kNodeWorkFileKind = 6;
inline constexpr std::uint8_t kNodeFileComplete = 0;
inline constexpr std::uint8_t kNodeFileBeingBuilt = 255;

// The header's flags byte: bits 0-3 the alignment state, then the file's type bits.
inline constexpr std::uint8_t kAlignmentStateBits = 0x0F;
inline constexpr std::uint8_t kAncestorNodeFile = 0x10;
inline constexpr std::uint8_t kFamilyPathNodeFile = 0x20;
inline constexpr std::uint8_t kWithoutSiblings = 0x40;
// Alignment states: 1 none, 2 over the first child, 3 between, 4 over the last child, 5 built
// and not yet aligned; 6 to 8 are 2 to 4 in an ancestor file (father, between, mother).
inline constexpr std::int16_t kNotAligned = 5;

// The lines byte: the lines option minus 1, and the bit for links marked "*" followed.
inline constexpr std::uint8_t kLinesOptionBits = 0x0F;
inline constexpr std::uint8_t kAdoptionsFollowed = 0x10;

// The highest max GL a file may declare, and the largest node number and half-column the 16-bit
// fields hold.
inline constexpr std::int16_t kLargestNodeMaxGL = 100;
inline constexpr std::int32_t kLargestNodeNumber = 32767;
inline constexpr std::int32_t kLargestHalfColumn = 32767;

// Node flags: the ordinal among the parent's shown children (ancestor files: the link code
// times 1024 plus 1 for a father, 2 for a mother), and the sibling block marks.
inline constexpr std::int16_t kFatherNode = 1;
inline constexpr std::int16_t kMotherNode = 2;
inline constexpr std::int16_t kLinkCodeFactor = 1024;
inline constexpr std::int16_t kFirstOfBlock = 0x100;
inline constexpr std::int16_t kLastOfBlock = 0x200;

struct NodeFileHeader {
    char Tag = kNodeFileTag;                // 0
    std::uint8_t Kind = kNodeWorkFileKind;  // 1
    std::uint8_t Status = 0;                // 2
    std::uint8_t Flags = 0;                 // 3
    std::uint8_t Lines = 0;                 // 4
    std::int16_t Reserved5 = 0;             // 5
    std::int16_t Reserved7 = 0;             // 7
    std::int16_t WrittenYear = 0;           // 9
    std::int16_t WrittenMonthDay = 0;       // 11
    FamilyFileStamp Stamp{};                // 13, 15, 17
    std::int16_t Id1 = 0;                   // 19
    std::int16_t Id2 = 0;                   // 21
    std::int16_t Reserved23 = 0;            // 23
    std::int16_t MaxGL = 0;                 // 25
    std::int16_t HiGL = 0;                  // 27
    std::int16_t BaseId = 0;                // 29
    std::int16_t NodeCount = 0;             // 31: node records minus 1
    std::int16_t HiHalfColumn = 0;          // 33
    std::uint8_t Path1Length = 0;           // 35
    std::uint8_t Path2Length = 0;           // 36

    std::int16_t AlignmentState() const { return Flags & kAlignmentStateBits; }
    bool AncestorFile() const { return (Flags & kAncestorNodeFile) != 0; }
    bool FamilyPathFile() const { return (Flags & kFamilyPathNodeFile) != 0; }
    bool operator==(const NodeFileHeader&) const = default;
};

struct NodeGenLevelRecord {
    std::int16_t GL = 0;                 // 0
    std::int16_t FirstNode = 0;          // 2
    std::int16_t LastNode = 0;           // 4
    std::int16_t LowestHalfColumn = 0;   // 6
    std::int16_t HighestHalfColumn = 0;  // 8
    std::int16_t Reserved = 0;           // 10

    bool operator==(const NodeGenLevelRecord&) const = default;
};

struct NodeRecord {
    std::int16_t ParentNode = 0;  // 0
    std::int16_t Flags = 0;       // 2
    std::int16_t Person = 0;      // 4
    std::int16_t HalfColumn = 0;  // 6
    std::int16_t FirstChild = 0;  // 8: -n for a repeat of node n
    std::int16_t ChildCount = 0;  // 10
    double Ahnentafel = 0;        // 12: ancestor files only

    bool operator==(const NodeRecord&) const = default;
};

std::string EncodeNodeFileHeader(const NodeFileHeader& header);
std::string EncodeNodeGenLevelRecord(const NodeGenLevelRecord& level);
// 12 bytes, or 20 with the Ahnentafel number.
std::string EncodeNodeRecord(const NodeRecord& node, bool withAhnentafel);
// The same bytes into room of the larger size; a view of the bytes written.
using NodeRecordBytes = std::array<char, kAncestorNodeRecordSize>;
std::string_view EncodeNodeRecordInto(const NodeRecord& node, bool withAhnentafel,
                                      NodeRecordBytes& room);
// The same bytes written from at, which has room for them; the end of the bytes written.
char* EncodeNodeRecordAt(const NodeRecord& node, bool withAhnentafel, char* at);

// Each reads the first bytes of its size; RunTimeError 62 when there are fewer.
NodeFileHeader DecodeNodeFileHeader(std::string_view bytes);
NodeGenLevelRecord DecodeNodeGenLevelRecord(std::string_view bytes);
NodeRecord DecodeNodeRecord(std::string_view bytes, bool withAhnentafel);

// 1-based positions in a file of this header's max GL and type.
std::int64_t NodeGenLevelPosition(std::int16_t level);
std::int64_t NodeRecordPosition(const NodeFileHeader& header, std::int32_t number);
std::size_t NodeRecordLength(const NodeFileHeader& header);

}  // namespace jqv
