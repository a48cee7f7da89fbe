#pragma once
// What the selection and the relation codes need of the relationship work files and the select
// files: reading a work file record by record, and loading a stored selection. The parts that
// own those files install their implementations; until then the selections that need them are
// not offered.

#include <cstdint>
#include <functional>

namespace jqv {

// One record of a walk through a relationship work file.
struct RelationshipWalkStep {
    // The record kind: 1 to 8 a record, 0 the end, 9 a failure.
    std::int16_t RecordKind = 0;
    // The person of the descendant view; negative for a repeat.
    std::int16_t PersonId = 0;
    std::int16_t DescendantDepth = 0;
    // The generation of the common ancestor whose descendants are being walked.
    std::int16_t AncestorGeneration = 0;
    // The record's flag word: bits 0-1 the link code, 4 a line not by blood.
    std::int16_t Flags = 0;
};

struct RelationshipWorkAccess {
    // Opens the work file of the kind (1 ancestors, 2 descendants, 3 relatives) for reading,
    // quietly or with its messages; false when it did not open.
    std::function<bool(std::int16_t kind, bool quiet)> OpenForReading;
    // The first record ("BASE") when first is true, else the next ("WRKREC").
    std::function<RelationshipWalkStep(bool first)> Step;
    // The steps of a whole walk, at most steps of them, as Step(true) and then Step(false) give
    // them until one gives a kind outside 1 to 8, each of 1 to 8 handed to visit; unset, a walk
    // takes its steps one by one.
    std::function<void(std::int64_t steps,
                       const std::function<void(const RelationshipWalkStep&)>& visit)>
        Walk;
    // The persons of the work file last opened, the base person not counted.
    std::function<std::int32_t()> PersonCount;
    // Hands visit, in id order, each person with a record of its own (not a repeat) in the work
    // file just built and opened for reading, as a whole walk of it meets them; false, visiting
    // none, when the build kept no such list and a walk is to find them. Unset, a walk finds them.
    std::function<bool(const std::function<void(std::int32_t id)>& visit)> BuiltPersons;
};

// A stored selection read into SelectionFlags: the last id with a value, and the header counts.
struct LoadedSelection {
    std::int32_t LastId = 0;
    std::int32_t PrimaryCount = 0;
    std::int32_t SecondaryCount = 0;
    std::int32_t TotalCount = 0;
    std::int32_t LowId = 0;
    std::int32_t HighId = 0;
};
// Asks for a select file and reads it into SelectionFlags (sized to the person count first).
using SelectFileLoader = std::function<LoadedSelection()>;

void InstallRelationshipWorkAccess(RelationshipWorkAccess access);
const RelationshipWorkAccess* InstalledRelationshipWorkAccess();
void InstallSelectFileLoader(SelectFileLoader loader);
const SelectFileLoader* InstalledSelectFileLoader();
// Forgets both (for tests).
void ClearSelectionServices();

}  // namespace jqv
