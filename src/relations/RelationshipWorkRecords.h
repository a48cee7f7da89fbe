#pragma once
// The relationship work file (.WRK): a 34-byte header, then fixed-size records that point to
// each other by 0-based byte position (0 means none). The ancestor part holds the base record
// at 34, generation 0's level record at 70, and then each generation's ancestor records followed
// by its level record; the descendant blocks follow, one per ancestor record, each with a level
// record per depth written just before the first record of that depth.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Bytes.h"
#include "store/DatasetHeaders.h"

namespace jqv {

inline constexpr std::size_t kRelWorkHeaderSize = 34;
inline constexpr std::size_t kRelAncestorRecordSize = 36;
inline constexpr std::size_t kRelGenLevelRecordSize = 20;
inline constexpr std::size_t kRelDescendantRecordSize = 26;

inline constexpr std::int32_t kBaseRecordPosition = 34;
inline constexpr std::int32_t kBaseLevelPosition = 70;

inline constexpr char kWorkFileTag = 'W';
inline constexpr std::uint8_t kRelationshipWorkFileKind = 3;
inline constexpr std::uint8_t kWorkFileComplete = 3;
inline constexpr std::uint8_t kWorkFileBeingBuilt = 255;

// The most generations and depths a file holds: depths fit the header bytes and the relation
// codes (256 times the generation) stay within 16 bits.
inline constexpr std::int16_t kLargestMaxGL = 127;

// Flag bits of ancestor and descendant records.
inline constexpr std::int16_t kLinkCodeBits = 0x03;  // 0 natural, 1 "*" not natural, 2 "?"
inline constexpr std::int16_t kNotNaturalLink = 0x01;
inline constexpr std::int16_t kNotByBlood = 0x04;
inline constexpr std::int16_t kFatherRecord = 0x10;
inline constexpr std::int16_t kMotherRecord = 0x20;

// The options byte: bits 0-1 the order of the descendant records (0 none, 1 "Generations",
// 2 "Family"), bits 2-3 the ancestor line and 4-5 the descendant line (0 "All Lines",
// 1 "Male Only", 2 "Female Only"), bit 6 links marked "*" followed.
struct RelWorkOptions {
    std::int16_t Order = 0;
    std::int16_t AncestorLine = 0;
    std::int16_t DescendantLine = 0;
    bool Adoptions = false;

    bool GenerationOrder() const { return (Order & 1) != 0; }
};
inline constexpr std::int16_t kOrderGenerations = 1;
inline constexpr std::int16_t kOrderFamily = 2;

RelWorkOptions DecodeRelWorkOptions(std::uint8_t options);
std::uint8_t EncodeRelWorkOptions(const RelWorkOptions& options);

struct RelWorkHeader {
    char Tag = kWorkFileTag;                            // 0
    std::uint8_t FileKind = kRelationshipWorkFileKind;  // 1
    std::uint8_t Status = 0;                            // 2: 255 being built, 3 complete
    std::uint8_t Options = 0;                           // 3: RelWorkOptions
    FamilyFileStamp Stamp;                              // 4, 6, 8
    std::int16_t CreatedYear = 0;                       // 10
    std::int16_t CreatedMonthDay = 0;                   // 12
    std::int16_t AncestorMaxGL = 0;                     // 14
    std::int16_t DescendantMaxGL = 0;                   // 16
    std::uint8_t HighestGeneration = 0;                 // 18: highest ancestor generation written
    std::uint8_t HighestDepth = 0;                      // 19: 0 when no descendant records
    std::uint8_t Reserved = 0;                          // 20
    std::uint8_t HighestRelativeGeneration = 0;         // 21
    std::int32_t AncestorCount = 0;                     // 22: distinct ancestors, base not counted
    std::int32_t PersonCount = 0;                       // 26: distinct persons of the last part
    std::int32_t RecordCount = 0;                       // 30: header and base record counted

    bool operator==(const RelWorkHeader&) const = default;
};

// The base record and every ancestor record.
struct RelAncestorRecord {
    std::int32_t Index = 0;               // 0: within its generation, from 1
    double Lineage = 0;                   // 4: the base 1; the father of n is 2n, the mother 2n + 1
    std::int16_t PersonId = 0;            // 12: negative for a repeat
    std::int16_t Flags = 0;               // 14
    std::int32_t DescendantBlock = 0;     // 16: the depth-0 level record of its block
    std::int32_t FirstParent = 0;         // 20: its first parent record in the next generation
    std::int32_t Child = 0;               // 24: the record whose parent it is
    std::int32_t PreviousOccurrence = 0;  // 28
    std::int32_t NextOccurrence = 0;      // 32

    bool operator==(const RelAncestorRecord&) const = default;
};

// One per ancestor generation and one per depth of each descendant block.
struct RelGenLevelRecord {
    std::int32_t First = 0;       // 0: first record of the generation, or the block's ancestor
    std::int16_t Generation = 0;  // 4: g, or minus the block ancestor's generation
    std::int16_t Depth = 0;       // 6: 0, or the depth below the block's ancestor
    std::int32_t Previous = 0;    // 8
    std::int32_t Next = 0;        // 12
    std::int16_t Families = 0;    // 16: records one level nearer the base that got records here
    std::int16_t Records = 0;     // 18

    bool operator==(const RelGenLevelRecord&) const = default;
};

// One per person occurrence in a descendant block.
struct RelDescendantRecord {
    std::int32_t Level = 0;           // 0
    std::int32_t Parent = 0;          // 4: 0 for the root
    std::int32_t SameDepthNext = 0;   // 8
    std::int16_t PersonId = 0;        // 12: negative for a repeat
    std::int16_t Flags = 0;           // 14
    std::int32_t NextOccurrence = 0;  // 16
    std::int32_t FirstChild = 0;      // 20: for a repeat, the previous occurrence
    std::uint8_t Ordinal = 0;         // 24: among the children of its parent, from 1
    std::uint8_t ChildCount = 0;      // 25: for a repeat, its number among the repeats

    bool operator==(const RelDescendantRecord&) const = default;
};

// Field offsets that the builder patches in place.
namespace relfield {
inline constexpr std::size_t kAncestorBlock = 16;
inline constexpr std::size_t kAncestorFirstParent = 20;
inline constexpr std::size_t kAncestorNextOccurrence = 32;
inline constexpr std::size_t kLevelNext = 12;
inline constexpr std::size_t kLevelFamilies = 16;
inline constexpr std::size_t kDescendantSameDepthNext = 8;
inline constexpr std::size_t kDescendantNextOccurrence = 16;
inline constexpr std::size_t kDescendantFirstChild = 20;
inline constexpr std::size_t kDescendantChildCount = 25;
}  // namespace relfield

// Each writes its record's bytes into room of the record's size.
void StoreRelAncestorRecord(const RelAncestorRecord& record,
                            std::span<char, kRelAncestorRecordSize> room);
void StoreRelGenLevelRecord(const RelGenLevelRecord& record,
                            std::span<char, kRelGenLevelRecordSize> room);
void StoreRelDescendantRecord(const RelDescendantRecord& record,
                              std::span<char, kRelDescendantRecordSize> room);

std::string EncodeRelWorkHeader(const RelWorkHeader& header);
std::string EncodeRelAncestorRecord(const RelAncestorRecord& record);
std::string EncodeRelGenLevelRecord(const RelGenLevelRecord& record);
std::string EncodeRelDescendantRecord(const RelDescendantRecord& record);

// Each reads its record from the bytes at p, which hold at least the record's size: the
// decoders below, once they have checked the size, and the reads of a file held in memory, which
// read a record at every step of a walk.
inline RelAncestorRecord LoadRelAncestorRecord(const char* p) {
    return RelAncestorRecord{.Index = LoadI32(p),
                             .Lineage = LoadF64(p + 4),
                             .PersonId = LoadI16(p + 12),
                             .Flags = LoadI16(p + 14),
                             .DescendantBlock = LoadI32(p + 16),
                             .FirstParent = LoadI32(p + 20),
                             .Child = LoadI32(p + 24),
                             .PreviousOccurrence = LoadI32(p + 28),
                             .NextOccurrence = LoadI32(p + 32)};
}
inline RelGenLevelRecord LoadRelGenLevelRecord(const char* p) {
    return RelGenLevelRecord{.First = LoadI32(p),
                             .Generation = LoadI16(p + 4),
                             .Depth = LoadI16(p + 6),
                             .Previous = LoadI32(p + 8),
                             .Next = LoadI32(p + 12),
                             .Families = LoadI16(p + 16),
                             .Records = LoadI16(p + 18)};
}
inline RelDescendantRecord LoadRelDescendantRecord(const char* p) {
    return RelDescendantRecord{.Level = LoadI32(p),
                               .Parent = LoadI32(p + 4),
                               .SameDepthNext = LoadI32(p + 8),
                               .PersonId = LoadI16(p + 12),
                               .Flags = LoadI16(p + 14),
                               .NextOccurrence = LoadI32(p + 16),
                               .FirstChild = LoadI32(p + 20),
                               .Ordinal = static_cast<std::uint8_t>(p[24]),
                               .ChildCount = static_cast<std::uint8_t>(p[25])};
}

// Each reads the first bytes of its size; RunTimeError 62 when there are fewer.
RelWorkHeader DecodeRelWorkHeader(std::string_view bytes);
RelAncestorRecord DecodeRelAncestorRecord(std::string_view bytes);
RelGenLevelRecord DecodeRelGenLevelRecord(std::string_view bytes);
RelDescendantRecord DecodeRelDescendantRecord(std::string_view bytes);

}  // namespace jqv
