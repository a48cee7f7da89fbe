#pragma once
// Walking the open relationship work file and reading its records by position.
//
// A walk is one "BASE" request followed by "NEXT" or "WRKREC" requests until the kind is 0 or 9.
// Kinds: 1 an ancestor record that begins a generation, 2 a further one of the same generation,
// 3 a descendant record that begins a depth on the current path, 4 a further one at a depth
// already on the path, 0 no further record, 9 a failure (or an unknown request). The records are
// left in CurrentAncestorRecord, CurrentAncestorLevel, CurrentDescendantLevel and
// CurrentDescendantRecord; for ancestor records the descendant view is filled too. Files with
// descendant records are walked depth first (orders 0 and 2) or level by level (order 1).
//
// "BASE" and "NEXT" read the person of the record into CurrentPerson when the family file is
// open (a repeat always, any other record unless CurrentPerson already holds it); "WRKREC" never
// touches CurrentPerson. "RELREC" reads the descendant record at the position with its level
// and its block's ancestor record (in a file without descendant records: the ancestor record
// with its generation's level); "PTRREC" reads only the descendant record. Both return kind 0
// and leave the position as it is.
//
// A position outside the file, a depth outside the path arrays, a person id outside 1 to the
// family file's person count, or a walk longer than the file can hold reports XXXXM031, naming
// the work file whatever file [FILENAME] named meanwhile, gives kind 9 with LastStatus 0 and
// sets RelationshipWork.ReadFailed until the next open.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace jqv {

namespace workrecord {
inline constexpr std::int16_t kEnd = 0;
inline constexpr std::int16_t kGenerationStart = 1;
inline constexpr std::int16_t kGenerationMore = 2;
inline constexpr std::int16_t kDepthStart = 3;
inline constexpr std::int16_t kDepthMore = 4;
inline constexpr std::int16_t kFailure = 9;
}  // namespace workrecord

// The requests: Base ("BASE"), Next ("NEXT"), WorkRecord ("WRKREC"), RelationRecord ("RELREC")
// and PointerRecord ("PTRREC").
enum class WorkRecordRequest { Base, Next, WorkRecord, RelationRecord, PointerRecord };

// position is the record's 0-based position: set for "BASE", "NEXT" and "WRKREC", read for
// "RELREC" and "PTRREC".
void ReadRelationshipWorkRecord(WorkRecordRequest request, std::int16_t& kind,
                                std::int32_t& position);

// A walk of at most requests requests: "BASE", then "WRKREC" while each returns a kind of 1 to 8,
// whose kind and position go to visit, made and reported as ReadRelationshipWorkRecord makes
// each. The requests share what each would take anew of the file and the state, so visit
// opens, closes and reads no file.
void WalkRelationshipWorkRecords(
    std::int64_t requests,
    const std::function<void(std::int16_t kind, std::int32_t position)>& visit);

// Reads by position ("RELREC" and "PTRREC"), made and reported as ReadRelationshipWorkRecord
// makes each, that share what each would take anew of the file and the state: for a run of reads
// while the work file stays open as it is. Other reads may come between them, but none that
// opens, closes or writes the work file or changes the family file's person count.
class RelationshipWorkPositionReads {
public:
    RelationshipWorkPositionReads();
    ~RelationshipWorkPositionReads();
    RelationshipWorkPositionReads(const RelationshipWorkPositionReads&) = delete;
    RelationshipWorkPositionReads& operator=(const RelationshipWorkPositionReads&) = delete;

    // request is RelationRecord or PointerRecord; any other gives kind 9 as an unknown request.
    void Read(WorkRecordRequest request, std::int16_t& kind, std::int32_t position);

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

}  // namespace jqv
