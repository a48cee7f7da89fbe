#pragma once
// The walks that rule evaluation and secondary selections make from a person: the children of
// a parent and the families of a spouse. Each walk is bounded by the dataset's record count, so
// a damaged chain ends where it stands; ids outside the family file are never read.

#include <cstdint>
#include <functional>

#include "store/MiscRecords.h"
#include "store/PersonRecord.h"

namespace jqv {

// The person id a link names when it lies within 1 to the person count, else 0.
std::int32_t LinkedPersonId(RecordNumber link);

// LinkedPersonId of a link the file holds: a link past the persons is damage of the file,
// reported by the store as a read out of range would be, and names no one.
std::int32_t FollowedPersonId(RecordNumber link);
// The same within a person count already decoded, for a walk that follows many links.
std::int32_t FollowedPersonId(RecordNumber link, std::int32_t personCount);

// Reads a person named by a link; false (and nothing read) for a link outside the family file.
bool ReadLinkedPerson(RecordNumber link);

// Reads the family of a misc record number into CurrentFamily; false when it is no family.
bool ReadLinkedFamily(RecordNumber link);

// The other spouse of a family, seen from the person (0 for none).
RecordNumber OtherSpouseOf(const FamilyRecord& family, std::int32_t personId);

// Calls visit with each child id in the parent's child chain, first child first; each child's
// record is in CurrentPerson during the call. The chain goes on through the parent's side.
void ForEachChild(std::int32_t parentId, const std::function<void(std::int32_t childId)>& visit);

// Calls visit with each family in the person's family chain, latest first; visit returns false
// to stop. The family record is a copy, so visit may read other records.
void ForEachFamily(const PersonRecord& person,
                   const std::function<bool(const FamilyRecord& family)>& visit);

}  // namespace jqv
