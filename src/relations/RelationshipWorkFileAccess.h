#pragma once
// The selection's and the relation codes' access to the relationship work files, served by the
// work file's open and reader.

namespace jqv {

// Installs the RelationshipWorkAccess: opening reads with "READ" ("READQ" when quiet), a step is
// "BASE" or "WRKREC" and gives the person, depth, ancestor generation and flags of the
// descendant view, a whole walk makes those steps with WalkRelationshipWorkRecords, and the
// person count is the header's.
void InstallRelationshipWorkFileAccess();

}  // namespace jqv
